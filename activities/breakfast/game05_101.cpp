/*
 * Plays the cooking step, from one button press to the switch to the next game. GameStart slides
 * the oven in and Arm then enables the button; OnPress starts the cooking and passes a single
 * `cooked` callback to whichever timer is used. That callback opens the door, waits 2 s and fades
 * to white, and the fade's callback selects the next branch and swaps the scenery. The menu
 * choices are read from GameData: slot 0 picks the meat to brown, slot 1 the branch.
 */
#include "activities/breakfast/game05_101.h"

#include "activities/breakfast/breakfast_common.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/render_shortcuts.h"
#include "engine/tween/shortcuts.h"
#include "game/common/tidlow_common.h"
#include "game/data/game_data.h"
#include "game/stage/stage_manager.h"
#include "game/widgets/effect_manager.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using engine::Transform;
using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;

namespace {
constexpr const char* kGuide = "eat_2_oven_guide";
// Empty references are skipped, so optional scene objects need no check at each call.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

// Any stored value other than 1, including the initial one if nothing was picked, leads to the
// vegetable pull.
int Game05_101::NextBranch() {
    return GameData::Instance()->stage05Select[1] == 1 ? Breakfast::kKnifeWork : Breakfast::kVegetablePull;
}

void Game05_101::GameStart() {
    GameCommon::GameStart();
    engine::Ref<Game05_101> self(this);
    // The button is armed only after the oven has reached x = 0; with no oven to slide, it is
    // armed at once so the game can still be played.
    if (!oven) {
        Arm();
        return;
    }
    engine::tween::MoveX(oven.get(), 0, 0.5f).OnComplete(engine::Guard(self, [this] { Arm(); }));
}

void Game05_101::Arm() {
    if (!input) return;
    TidlowCommon::InitInput(input.get(), true, true, true);
    // Guards the listener alone: a repeated call renews the input setup and the hint without
    // making one press call OnPress twice.
    if (!_armed) {
        _armed = true;
        engine::Ref<Game05_101> self(this);
        input->onPress.AddListener(engine::Guard(self, [this](UserInput*) { OnPress(); }));
    }
    tween = TidlowCommon::SetNoneTouch(input->transform(), 1.1f, kGuide);
    TidlowCommon::PlaySound(kGuide);
    TidlowCommon::ObjectNoneTouch(input->transform(), 1.1f, 0.2f);
}

void Game05_101::OnPress() {
    // A button: one press only.
    if (_pressed) return;
    // Set before any effect starts and not cleared in this class, so later presses cannot start a
    // second cooking run.
    _pressed = true;
    TidlowCommon::PlaySound("eat_2_oven");
    TidlowCommon::PlaySound("eat_2_oven_select");
    input->SetEnabled(false);
    if (tween.IsActive()) tween.Kill();
    if (ovenDoor) TidlowCommon::SetSkeletonAnimation(ovenDoor.get(), "cooking", true);
    // Kept in a local and captured by `cooked`, so the cooking effect and the final one play at
    // the same spot.
    const engine::Vector3 at = oven ? oven->position() : engine::Vector3{};
    if (auto* fx = EffectManager::Instance()) fx->PlayEffect(2, at);
    Show(button[0], false);
    Show(button[1], true);
    const int v = GameData::Instance()->stage05Select[0];
    engine::SpriteRenderer* overlay = nullptr;
    // The overlay is the second child of the chosen meat. Both counts are checked before indexing:
    // with v = 1, `meet` needs at least two children, and so does the child at index 1.
    if (meet && v < meet->childCount() && meet->GetChild(v)->childCount() > 1)
        overlay = meet->GetChild(v)->GetChild(1)->gameObject()->GetComponent<engine::SpriteRenderer>();
    engine::Ref<Game05_101> self(this);
    auto cooked = engine::Guard(self, [this, self, at] {
        Show(button[1], false);
        Show(button[0], true);
        if (ovenDoor) TidlowCommon::SetSkeletonAnimation(ovenDoor.get(), "open-idle_open", true);
        TidlowCommon::PlaySound("eat_2_oven_particle");
        if (auto* fx = EffectManager::Instance()) fx->PlayEffect(3, at);
        TidlowCommon::DelayCallback(2, engine::Guard(self, [this, self] {
                                        Breakfast::WhiteFade(engine::Guard(self, [this] {
                                            const int branch = NextBranch();
                                            const int set = GameData::Instance()->stage05Select[1];
                                            // SetGame hands control to the stage manager, which
                                            // may remove this object. The reference is taken
                                            // before the call and tested after it, before any
                                            // member is touched; `branch` and `set` are locals for
                                            // the same reason.
                                            engine::Ref<Game05_101> me(this);
                                            if (stageManager) stageManager->SetGame(branch);
                                            if (!me) return;
                                            Show(vegetable[static_cast<size_t>(set == 1 ? 1 : 0)], true);
                                            if (!changeBackground.empty()) Show(changeBackground[0], false);
                                            if (changeBackground.size() > 1) Show(changeBackground[1], true);
                                            // Ends the cooking effect that OnPress started, which
                                            // has been left running until the scene changes.
                                            if (auto* fx = EffectManager::Instance()) fx->StopEffect(2);
                                            gameObject()->SetActive(false);
                                        }));
                                    }));
    });
    // Both paths take kCookTime, so cooking lasts equally long without an overlay; only the
    // visible browning is lost.
    if (overlay)
        engine::tween::Fade(overlay, 1, kCookTime).OnComplete(cooked);
    else
        TidlowCommon::DelayCallback(kCookTime, cooked);
}

}  // namespace Zaridar
