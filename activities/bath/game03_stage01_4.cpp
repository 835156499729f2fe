/*
 * Lets a cap be dragged onto the head zone of the selected character. GameStart shows that
 * character's cap and zone and keeps the outline in guide, then FlyIn leads to Arm, which starts
 * the idle hint and attaches the handlers. A release inside the zone goes through MoveObject to
 * Stick and on to Finish; one outside goes through PutBack, which restores the hint and the input.
 * charIndex is set once and read again when the cap is put on.
 */
#include "activities/bath/game03_stage01_4.h"

#include "activities/bath/bath_common.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "game/common/tidlow_common.h"
#include "game/data/game_data.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using namespace Bath;
using engine::Ref;
using engine::Transform;
using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;

namespace {
// An index outside the children, such as -1, matches none of them and hides them all.
void ShowOnly(Transform* parent, int index) {
    for (int i = 0; i < parent->childCount(); ++i) parent->GetChild(i)->gameObject()->SetActive(i == index);
}
}  // namespace

void Game03Stage01_4::GameStart() {
    GameCommon::GameStart();
    charIndex = SelectedChar();
    ShowOnly(capGuideParent.get(), charIndex);
    if (charIndex >= 0 && charIndex < capGuideParent->childCount())
        guide = Ref<engine::SpriteRenderer>(
            capGuideParent->GetChild(charIndex)->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>());
    ShowOnly(input->transform(), charIndex);
    Ref<Game03Stage01_4> self(this);
    TidlowCommon::DelayCallback(1.0f, engine::Guard(self, [this] {
                                    Ref<Game03Stage01_4> s(this);
                                    FlyIn(input->transform(), startPos.get(), "bath_4_cap_appear",
                                          engine::Guard(s, [this] { Arm(); }));
                                }));
}

// Runs once, after the flight in. The callback of PutBack repeats just the hint and the enabling,
// since going through Arm again would add the handlers a second time.
void Game03Stage01_4::Arm() {
    tween = TidlowCommon::SetNoneTouch(input->transform(), 1.1f, "bath_4_cap_guide");
    TidlowCommon::InitInput(input.get(), true, true, true);
    Ref<Game03Stage01_4> self(this);
    input->onPress.AddListener(engine::Guard(self, [this](UserInput*) { OnPress(); }));
    input->onRelease.AddListener(engine::Guard(self, [this](UserInput*) { OnRelease(); }));
}

void Game03Stage01_4::OnPress() {
    Play("bath_4_cap_select");
    tween.Kill();
    TidlowCommon::ObjectTouch(input->transform(), 0.2f);
    blink_ = Blink(guide.get());
}

void Game03Stage01_4::OnRelease() {
    StopBlink(blink_, guide.get());
    input->SetEnabled(false);
    Transform* zone = guide ? guide->transform()->parent() : nullptr;
    auto* coll = zone ? zone->gameObject()->GetComponent<engine::Collider2D>() : nullptr;
    Ref<Game03Stage01_4> self(this);
    // Tests the cap's own position, not the finger's. No hint needs stopping here, because OnPress
    // has killed it and a hit does not start a new one.
    if (InBounds(coll, input->transform()->position())) {
        TidlowCommon::MoveObject(input->transform(), guide->transform(), 0.3f,
                                 engine::Guard(self, [this] { Stick(); }));
        return;
    }
    PutBack(input->transform(), startPos.get(), "bath_4_cap_put", engine::Guard(self, [this] {
                tween = TidlowCommon::SetNoneTouch(input->transform(), 1.1f, "bath_4_cap_guide");
                input->SetEnabled(true);
            }));
}

void Game03Stage01_4::Stick() {
    Play("bath_4_cap_stick");
    Effect(0, guide->transform()->position());
    // From here the skeleton's "cap" slot shows the cap, so leaving the dragged one active would
    // show it twice.
    input->gameObject()->SetActive(false);
    const auto& names = GameData::Instance()->charName;
    if (charIndex >= 0 && charIndex < static_cast<int>(names.size()))
        TidlowCommon::SetSkeletonSlot(charManager->Sk(), "cap", "cap_" + names[static_cast<size_t>(charIndex)]);
    Ref<Game03Stage01_4> self(this);
    Joy(charManager->Sk(), "bath_4_{0}_joy", engine::Guard(self, [this] { Finish(input.get()); }));
}

}  // namespace Zaridar
