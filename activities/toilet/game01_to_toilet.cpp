/*
 * Runs a one-tap stage as a chain of callbacks, where each step starts when the one before it
 * reports completion. GameStart plays a narration, whose end starts the hints and arms the tap.
 * The tap then leads through a walk, a short pause and a zoom to Finish. The input object is both
 * the tap target and the thing that moves.
 */
#include "activities/toilet/game01_to_toilet.h"

#include <fmt/format.h>

#include "activities/toilet/toilet_common.h"
#include "engine/platform/analytics.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/shortcuts.h"
#include "game/common/tidlow_common.h"
#include "game/data/game_data.h"

namespace Zaridar {

using Top::Common::TidlowCommon;
using namespace Toilet;

void Game01ToToilet::GameStart() {
    TidlowCommon::InitInput(input.get(), true, false, false);
    GameCommon::GameStart();
    GameData* d = GameData::Instance();
    // An index outside 0 to 4 falls back to 0, so -1 and 5 both log the first character's name.
    const size_t c = static_cast<size_t>(d->selectChar >= 0 && d->selectChar < 5 ? d->selectChar : 0);
    engine::analytics::LogEvent(fmt::format("session_start_{0}_{1}_interaction", d->charNameUpper[c], d->gameName[0]));

    TidlowCommon::ChangeSkeletonSkin(charManager->Sk(), "basic");
    CharAnim(charManager->Sk(), "peedance_1");
    // Taps before the narration ends find no listener.
    TidlowCommon::PlaySound(
        Narr(18 + d->selectAdult), 0, Safe(this, [this] {
            engine::Transform* t = input->transform();
            // Kept in the member so that OnPress can stop the hint before the walk begins.
            tween = TidlowCommon::SetNoneTouch(t, 1.05f, "toilet_1_guide");
            TidlowCommon::ObjectNoneTouch(t, 1.05f, 0.2f);
            Sfx("toilet_1_guide");
            input->onPress.AddListener(Safe(this, [this](Morvo::Module::Input::UserInput*) { OnPress(); }));
        }));
}

void Game01ToToilet::OnPress() {
    auto* sk = charManager->Sk();
    // Stays for the rest of the scene: every later footstep is heard.
    sk->state()->Event.AddListener(
        Safe(this, [this](engine::skeleton::TrackEntry* t, const engine::skeleton::Event& e) { HandleEvent(t, e); }));
    Sfx("toilet_1_select");
    // Disabled before the walk so that a second tap can't start another move or add a second
    // footstep listener.
    input->SetEnabled(false);
    tween.Kill();
    Effect(0, {2.9f, -0.39f, 0});
    CharAnim(sk, "peedance_2");
    Sfx(Voice("toilet_1_{0}_nervous"));
    engine::tween::Move(input->transform(), endPosition->position(), 1)
        .SetEase(engine::tween::Ease::Linear)
        .OnComplete(Safe(this, [this] {
            CharAnim(charManager->Sk(), "peedance_1");
            TidlowCommon::DelayCallback(
                0.5f, Safe(this, [this] {
                    // Slide and zoom start together and both last 0.5 s, so the scale's completion
                    // alone can end the stage.
                    engine::tween::MoveX(stage.get(), -3.36f, 0.5f).SetEase(engine::tween::Ease::Linear);
                    engine::tween::Scale(stage.get(), 1.43f, 0.5f)
                        .SetEase(engine::tween::Ease::Linear)
                        .OnComplete(Safe(this, [this] { Finish(input.get()); }));
                }));
        }));
}

void Game01ToToilet::HandleEvent(engine::skeleton::TrackEntry*, const engine::skeleton::Event& e) {
    if (e.name == "footstep") Sfx("toilet_1_footstep");
}

}  // namespace Zaridar
