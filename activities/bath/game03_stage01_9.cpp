/*
 * Shows the pajamas that fit the selected character and lets the child drag them onto the figure.
 * GameStart waits a second, flies them in and then calls Arm to connect press and release.
 * OnRelease decides the outcome: a miss sends them back for another try, a hit swaps the
 * character's skin and ends the step after the joy reaction.
 */
#include "activities/bath/game03_stage01_9.h"

#include "activities/bath/bath_common.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using namespace Bath;
using engine::Ref;
using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;

void Game03Stage01_9::GameStart() {
    GameCommon::GameStart();
    const int c = SelectedChar();
    engine::Transform* looks = input->transform();
    // The child index is the character index, so one look stays visible and its siblings are
    // hidden.
    for (int i = 0; i < looks->childCount(); ++i) looks->GetChild(i)->gameObject()->SetActive(i == c);
    Ref<Game03Stage01_9> self(this);
    TidlowCommon::DelayCallback(1.0f, engine::Guard(self, [this] {
                                    Ref<Game03Stage01_9> s(this);
                                    FlyIn(input->transform(), startPos.get(), "bath_9_cloth_appear",
                                          engine::Guard(s, [this] { Arm(); }));
                                }));
}

void Game03Stage01_9::Arm() {
    TidlowCommon::InitInput(input.get(), true, true, true);
    Ref<Game03Stage01_9> self(this);
    input->onPress.AddListener(engine::Guard(self, [this](UserInput*) { OnPress(); }));
    input->onRelease.AddListener(engine::Guard(self, [this](UserInput*) { OnRelease(); }));
}

void Game03Stage01_9::OnPress() {
    engine::tween::Tweening::RewindTarget(input->transform());
    Play("bath_9_cloth_select");
    TidlowCommon::ObjectTouch(input->transform(), 0.2f);
}

void Game03Stage01_9::OnRelease() {
    // Input goes off before the outcome is known. Only a miss turns it on again, once the pajamas
    // are back; after a hit it stays off, so the drop cannot happen twice.
    input->SetEnabled(false);
    Ref<Game03Stage01_9> self(this);
    // The test uses the position of the pajamas object itself, not that of the pointer.
    if (!InBounds(coll.get(), input->transform()->position())) {
        PutBack(input->transform(), startPos.get(), "bath_9_cloth_put",
                engine::Guard(self, [this] { input->SetEnabled(true); }));
        return;
    }
    // Hiding the dragged object and changing the skin in the same call makes the garment seem to
    // pass onto the figure.
    input->gameObject()->SetActive(false);
    TidlowCommon::ChangeSkeletonSkin(charManager->Sk(), "sleep");
    Effect(6, {0, 0, 0});
    Play("bath_9_cloth");
    Joy(charManager->Sk(), "bath_9_{0}_joy", engine::Guard(self, [this] { Finish(input.get()); }));
}

}  // namespace Zaridar
