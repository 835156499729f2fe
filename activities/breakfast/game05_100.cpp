/*
 * Lets the meat picked in the menu be dragged into the oven, with the door opening on press and
 * closing on release. GameStart shows the right meat and sets up input and the hint; OnPress stops
 * the hint, and OnRelease decides between a hit and a miss. A hit snaps the meat to the goal,
 * closes the door, clears the plate away and finishes. A miss sends the meat back and restores
 * input and the hint for another try.
 */
#include "activities/breakfast/game05_100.h"

#include "activities/breakfast/breakfast_common.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "game/data/game_data.h"
#include "game/widgets/effect_manager.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using engine::Transform;
using engine::tween::Tweening;
using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;

namespace {
// Used for the spoken prompt at the start and for the repeated hint, so both play the same clip.
constexpr const char* kGuide = "eat_2_meat_guide";
}

void Game05_100::GameStart() {
    GameCommon::GameStart();
    const int v = GameData::Instance()->stage05Select[0];
    // Turns one object on and the other off according to the choice stored for course 0: a value
    // of 1 hides slot 0 and shows slot 1.
    for (int i = 0; i < 2; ++i)
        if (objets[static_cast<size_t>(i)]) objets[static_cast<size_t>(i)]->SetActive(i == v);
    if (!input) return;
    TidlowCommon::InitInput(input.get(), true, true, true);
    // The flag keeps a second GameStart from adding the listeners again, which would run each
    // handler twice per touch. The input setup and the hint are outside it and are renewed on
    // every start.
    if (!_armed) {
        _armed = true;
        engine::Ref<Game05_100> self(this);
        input->onPress.AddListener(engine::Guard(self, [this](UserInput*) { OnPress(); }));
        input->onRelease.AddListener(engine::Guard(self, [this](UserInput*) { OnRelease(); }));
    }
    tween = TidlowCommon::SetNoneTouch(input->transform(), 1.1f, kGuide);
    TidlowCommon::PlaySound(kGuide);
    TidlowCommon::ObjectNoneTouch(input->transform(), 1.1f, 0.2f);
}

void Game05_100::OnPress() {
    TidlowCommon::PlaySound("eat_2_meat_select");
    TidlowCommon::PlaySound("eat_2_oven_open");
    if (ovenDoor) TidlowCommon::SetSkeletonAnimation(ovenDoor.get(), "open-idle_open", true);
    // Killing the repeating hint stops new pulses, and the rewind undoes one in progress, so the
    // touch effect starts from the meat's resting state.
    if (tween.IsActive()) tween.Kill();
    Tweening::RewindTarget(input->transform());
    TidlowCommon::ObjectTouch(input->transform(), 0.2f);
}

void Game05_100::OnRelease() {
    // Disabled before anything moves, so the meat cannot be grabbed again on its way. Only the
    // miss path turns it back on.
    input->SetEnabled(false);
    Transform* meat = input->transform();
    engine::Ref<Game05_100> self(this);
    // A release counts as a hit only if the meat's position is within the oven's collider and a
    // goal exists; without a goal it is handled as a miss, and the meat returns.
    if (Breakfast::BoundsHold(coll.get(), meat->position()) && goalPos) {
        TidlowCommon::PlaySound("eat_2_meat_stick");
        const engine::Vector3 at = goalPos->position();
        TidlowCommon::DoMoveHorizontal(meat, at.x, at.y, 0.3f, engine::Guard(self, [this, self] {
                                           Transform* m = input->transform();
                                           if (auto* fx = EffectManager::Instance()) fx->PlayEffect(1, m->position());
                                           TidlowCommon::ObjectCommonAnimationWave(m, 1, 0.15f);
                                           // The door is drawn in front of the meat from now on.
                                           if (ovenDoor) ovenDoor->SetSortingOrder(8);
                                           TidlowCommon::PlaySound("eat_2_oven_close");
                                           if (ovenDoor)
                                               TidlowCommon::SetSkeletonAnimation(ovenDoor.get(), "close-idle", true);
                                           // The one-second wait leaves the closing door on view
                                           // before the plate goes.
                                           TidlowCommon::DelayCallback(
                                               1, engine::Guard(self, [this] {
                                                   // Reparented before the plate moves, so meat that
                                                   // hangs below the plate is not carried off with it.
                                                   input->transform()->SetParent(goalPos.get(), true);
                                                   TidlowCommon::PlaySound("eat_2_dish_disappear");
                                                   // Without a plate there is no tween to wait for, so
                                                   // the stage finishes here directly.
                                                   if (!plate) {
                                                       Finish(input.get());
                                                       return;
                                                   }
                                                   engine::Ref<Game05_100> me(this);
                                                   // The move is relative: a plate at y = 1 ends at y =
                                                   // -3. Finish waits for its end so that the plate is
                                                   // gone first.
                                                   engine::tween::MoveY(plate.get(), -4, 0.5f)
                                                       .SetRelative()
                                                       .SetEase(engine::tween::Ease::InBack)
                                                       .OnComplete(engine::Guard(me, [this] { Finish(input.get()); }));
                                               }));
                                       }));
        return;
    }
    TidlowCommon::PlaySound("eat_2_meat_put");
    TidlowCommon::PlaySound("eat_2_oven_close");
    if (ovenDoor) TidlowCommon::SetSkeletonAnimation(ovenDoor.get(), "close-idle", true);
    // Local (0, 0) is the meat's resting place under its parent. Input comes back only after
    // arrival, and the hint is created anew because OnPress killed the old one.
    TidlowCommon::DoLocalMoveHorizontal(meat, 0, 0, 0.3f, engine::Guard(self, [this] {
                                            TidlowCommon::ObjectCommonAnimationWave(input->transform(), 1, 0.15f);
                                            input->SetEnabled(true);
                                            tween = TidlowCommon::SetNoneTouch(input->transform(), 1.1f, kGuide);
                                        }));
}

}  // namespace Zaridar
