/*
 * Leads one chain of waits: the character walks in, input opens, the child drags the clothes, and
 * a drop inside coll sets off the change and the walk out, which ends in Finish. Each part starts
 * from the callback of the one before, so the order lives in the nesting. A drop elsewhere leaves
 * the input open for another try.
 */
#include "activities/bath/game03_stage01_0.h"

#include <algorithm>

#include <fmt/format.h>

#include "activities/bath/bath_common.h"
#include "engine/core/transform.h"
#include "engine/platform/analytics.h"
#include "engine/render/camera.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "game/data/game_data.h"
#include "modules/input/input_manager.h"

namespace Zaridar {

using namespace Bath;
using engine::Ref;
using engine::tween::Ease;
using Morvo::Module::Input::InputManager;
using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;

void Game03Stage01_0::GameStart() {
    GameCommon::GameStart();
    GameData* data = GameData::Instance();
    Play(fmt::format("narr_wonly_{0}", 42 + data->selectAdult));
    // Clamped because it indexes charNameUpper; a selectChar of 7 would be logged under entry 4.
    const int c = std::clamp(data->selectChar, 0, 4);
    engine::analytics::LogEvent(fmt::format("session_start_{0}_{1}_interaction",
                                            data->charNameUpper[static_cast<size_t>(c)], data->gameName[2]));
    ListenFootsteps();
    auto* sk = charManager->Sk();
    Loop(sk, "walk");
    Ref<Game03Stage01_0> self(this);
    engine::tween::Move(charManager->transform(), endPosition->position(), 2.0f)
        .SetEase(Ease::Linear)
        .OnComplete(engine::Guard(self, [this] {
            Loop(charManager->Sk(), "idle");
            Ref<Game03Stage01_0> me(this);
            TidlowCommon::DelayCallback(
                0.5f, engine::Guard(me, [this] {
                    // Input opens after the 2 s walk and a 0.5 s pause, so a press cannot bring up
                    // the clothes while the character is still walking in.
                    TidlowCommon::InitInput(input.get(), true, true, false);
                    guide->SetActive(true);
                    Ref<Game03Stage01_0> s(this);
                    input->onPress.AddListener(engine::Guard(s, [this](UserInput*) { OnPress(); }));
                    input->onDrag.AddListener(engine::Guard(s, [this](UserInput*) { OnDrag(); }));
                    input->onRelease.AddListener(engine::Guard(s, [this](UserInput*) { OnRelease(); }));
                }));
        }));
}

// Returns quietly when there is no skeleton state to listen to. Otherwise events in the animation
// time the sounds, which keeps them in step with the feet.
void Game03Stage01_0::ListenFootsteps() {
    auto* sk = charManager->Sk();
    if (!sk || !sk->state()) return;
    Ref<Game03Stage01_0> self(this);
    sk->state()->Event.AddListener(engine::Guard(
        self,
        [this](engine::skeleton::TrackEntry* entry, const engine::skeleton::Event& e) { HandleEvent(entry, e); }));
}

void Game03Stage01_0::HandleEvent(engine::skeleton::TrackEntry*, const engine::skeleton::Event& e) {
    if (e.name == "footstep") Play("bath_1_footstep");
}

void Game03Stage01_0::OnPress() {
    Play("bath_1_get_off");
    guide->SetActive(false);
    clothes->SetActive(true);
    // A tween left from the previous press is rewound first, so the touch tween starts from the
    // clothes' rest state and quick presses do not add up.
    engine::tween::Tweening::RewindTarget(clothes->transform());
    TidlowCommon::ObjectTouch(clothes->transform(), 0.2f);
    clothes->transform()->SetPosition(InputManager::Instance()->GetInputWorldPosition());
}

void Game03Stage01_0::OnDrag() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    // Viewport point (1, 1) is the top right corner in world units. With the camera centred on the
    // origin and the corner at x = 8, the clothes' x stays within -7 to 7. The min and max order
    // the bounds even for a corner below 1, because std::clamp requires the lower one first.
    screenSize = cam->ViewportToWorldPoint({1, 1, cam->nearClipPlane});
    const engine::Vector3 p = InputManager::Instance()->GetInputWorldPosition();
    // A view wider than 2 units keeps the clothes one unit inside every edge.
    clothPos = {
        std::clamp(p.x, std::min(1 - screenSize.x, screenSize.x - 1), std::max(1 - screenSize.x, screenSize.x - 1)),
        std::clamp(p.y, std::min(1 - screenSize.y, screenSize.y - 1), std::max(1 - screenSize.y, screenSize.y - 1)),
        clothes->transform()->position().z};
    clothes->transform()->SetPosition(clothPos);
}

void Game03Stage01_0::OnRelease() {
    // The test uses the clothes' own position, which a drag has clamped, and not the pointer's.
    const bool hit = InBounds(coll.get(), clothes->transform()->position());
    clothes->SetActive(false);
    if (hit) Changed();
}

void Game03Stage01_0::Changed() {
    auto* sk = charManager->Sk();
    Play("bath_1_change_cloth");
    Effect(0, charManager->transform()->position() + engine::Vector3{0, 1.3f, 0});
    TidlowCommon::ChangeSkeletonSkin(sk, "swim");
    Play(Voice("bath_1_{0}_yeh"));
    // Switched off before the animation starts, so another drag cannot set off the change a second
    // time.
    input->SetEnabled(false);
    goalCloth->SetActive(true);
    Ref<Game03Stage01_0> self(this);
    PlayThen(sk, Ani("cloth_changed"), Ani("idle"), engine::Guard(self, [this] {
                 Ref<Game03Stage01_0> me(this);
                 TidlowCommon::DelayCallback(0.5f, engine::Guard(me, [this] {
                                                 ListenFootsteps();
                                                 Loop(charManager->Sk(), "walk");
                                                 // Stage and character slide for the same 1.5 s at
                                                 // constant speed, so they stop together; the
                                                 // character's tween alone leads on to Finish.
                                                 engine::tween::MoveX(stage.get(), -11.79f, 1.5f).SetEase(Ease::Linear);
                                                 Ref<Game03Stage01_0> s(this);
                                                 engine::tween::MoveX(charManager->transform(),
                                                                      nextPosition->position().x, 1.5f)
                                                     .SetEase(Ease::Linear)
                                                     .OnComplete(engine::Guard(s, [this] {
                                                         Loop(charManager->Sk(), "idle");
                                                         Finish(input.get());
                                                     }));
                                             }));
             }));
}

}  // namespace Zaridar
