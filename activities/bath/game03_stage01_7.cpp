/*
 * Rinses foam off by dragging a shower over it, with the head and body foams open in either order.
 * count starts each foam at countMax seconds, and OnDrag has RinseGroup take time off a group
 * while the water reaches one of its foams. Rinse fades and lowers a foam, and calls CheckFinish
 * when its time runs out. With all times at zero, CheckFinish stops the shower, fades in the water
 * drops, lets the cap fall and leads through Leave to Finish.
 */
#include "activities/bath/game03_stage01_7.h"

#include <fmt/format.h>

#include "activities/bath/bath_common.h"
#include "engine/core/time.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using namespace Bath;
using engine::Ref;
using engine::Transform;
using engine::tween::Ease;
using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;

namespace {

// Gives null for a missing transform or component, so callers test the result before setting a
// colour.
engine::skeleton::Skeleton* SkeletonOf(Transform* t) {
    auto* sk = t ? t->gameObject()->GetComponent<engine::skeleton::SkeletonAnimation>() : nullptr;
    return sk ? sk->skeleton() : nullptr;
}

}  // namespace

Transform* Game03Stage01_7::Foam(size_t i) const {
    return formParent->GetChild(SelectedChar())->GetChild(static_cast<int>(i));
}

void Game03Stage01_7::GameStart() {
    GameCommon::GameStart();
    const int c = SelectedChar();
    const int n = c >= 0 && c < formParent->childCount() ? formParent->GetChild(c)->childCount() : 0;
    count.assign(static_cast<size_t>(n), countMax);
    Ref<Game03Stage01_7> self(this);
    FlyIn(input->transform(), startPos.get(), "bath_7_shower_appear", engine::Guard(self, [this] { Arm(); }));
}

void Game03Stage01_7::Arm() {
    tween = TidlowCommon::SetNoneTouch(input->transform(), 1.1f, "bath_7_shower_guide");
    TidlowCommon::InitInput(input.get(), true, true, true);
    Ref<Game03Stage01_7> self(this);
    input->onPress.AddListener(engine::Guard(self, [this](UserInput*) { OnPress(); }));
    input->onDrag.AddListener(engine::Guard(self, [this](UserInput*) { OnDrag(); }));
    input->onRelease.AddListener(engine::Guard(self, [this](UserInput*) { OnRelease(); }));
}

void Game03Stage01_7::OnPress() {
    Play("bath_7_shower_select");
    effect->SetActive(true);
    TidlowCommon::ObjectTouch(input->transform(), 0.2f);
    Play("bath_7_shower");
    Play(Voice("bath_7_{0}_humming"));
    Loop(charManager->Sk(), "close_eye");
    tween.Kill();
}

void Game03Stage01_7::OnDrag() {
    const int c = SelectedChar();
    // Limited to count.size() so that both ranges stay inside the list. They meet at h, so no foam
    // is rinsed twice in one call.
    const size_t h = std::min(count.size(), static_cast<size_t>(c >= 0 && c < 5 ? upCount[static_cast<size_t>(c)] : 0));
    RinseGroup(0, h);
    RinseGroup(h, count.size());
}

// One foam under the water is enough to rinse the whole group. Foams already at zero do not count
// as a hit, so water over a finished group has no effect.
void Game03Stage01_7::RinseGroup(size_t from, size_t to) {
    bool under = false;
    for (size_t i = from; i < to && !under; ++i) under = count[i] > 0 && InBounds(water.get(), Foam(i)->position());
    if (!under) return;
    for (size_t i = from; i < to; ++i)
        if (count[i] > 0) Rinse(i);
}

void Game03Stage01_7::Rinse(size_t i) {
    const float dt = engine::Time::deltaTime;
    Transform* foam = Foam(i);
    count[i] -= dt;
    if (count[i] <= 0) {
        count[i] = 0;
        CheckFinish();
        Ref<Transform> ref(foam);
        // Takes over at 0.5, the alpha that the countdown branch below approaches as the time runs
        // out, so the fade to 0 starts without a jump.
        engine::tween::Tweening::To<float>([] { return 0.5f; },
                                           [ref](float a) {
                                               if (auto* s = SkeletonOf(ref.get()))
                                                   s->color = engine::Color{1, 1, 1, a};
                                           },
                                           0.0f, 0.5f)
            .SetTarget(foam);
    } else if (auto* s = SkeletonOf(foam)) {
        // Maps the time left to an alpha from 1 down to 0.5: with half the time left it is 0.75.
        s->color = engine::Color{1, 1, 1, count[i] / countMax * 0.5f + 0.5f};
    }
    engine::Vector3 p = foam->localPosition();
    // Scaled by the frame time, so a foam slides 0.2 units per second of rinsing at any frame
    // rate.
    p.y -= 0.2f * dt;
    foam->SetLocalPosition(p);
}

// The times in count stay as they are, so the next drag goes on from there.
void Game03Stage01_7::OnRelease() {
    Stop(Voice("bath_7_{0}_humming"));
    Loop(charManager->Sk(), "idle");
    Stop("bath_7_shower");
    effect->SetActive(false);
    input->SetEnabled(false);
    tween = TidlowCommon::SetNoneTouch(input->transform(), 1.1f, "bath_7_shower_guide");
    Ref<Game03Stage01_7> self(this);
    PutBack(input->transform(), startPos.get(), "bath_7_shower_put",
            engine::Guard(self, [this] { input->SetEnabled(true); }));
}

void Game03Stage01_7::CheckFinish() {
    for (float v : count)
        if (v > 0) return;
    if (done_) return;
    // Set before the closing sequence, so that it cannot be started twice.
    done_ = true;
    auto* character = charManager->Sk();
    Loop(character, "idle");
    Stop(Voice("bath_7_{0}_humming"));
    Stop("bath_7_shower");
    effect->SetActive(false);
    Ref<engine::skeleton::SkeletonAnimation> skRef(character);
    // Brings in the nine slots waterdrop_0 to waterdrop_8 together over half a second.
    engine::tween::Tweening::To<float>([] { return 0.0f; },
                                       [skRef](float a) {
                                           for (int d = 0; d <= 8; ++d)
                                               TidlowCommon::SetSkeletonSlotColor(skRef.get(),
                                                                                  fmt::format("waterdrop_{0}", d),
                                                                                  engine::Color{1, 1, 1, a});
                                       },
                                       1.0f, 0.5f)
        .SetTarget(character);
    Play("bath_7_shower_particle");
    Effect(0, {0, 0, 0});
    Joy(character, "bath_7_{0}_joy");
    input->SetEnabled(false);
    tween.Kill();
    Ref<Game03Stage01_7> self(this);
    TidlowCommon::DelayCallback(2.0f, engine::Guard(self, [this] {
                                    TidlowCommon::SetSkeletonSlot(charManager->Sk(), "cap", "");
                                    capParent->SetActive(true);
                                    Ref<engine::GameObject> cap(capParent);
                                    // Relative, so the cap falls 11 units from wherever it sits.
                                    // InBack first lifts it a little, and it is hidden once the
                                    // fall is over.
                                    engine::tween::MoveY(capParent->transform(), -11.0f, 0.7f)
                                        .SetRelative()
                                        .SetEase(Ease::InBack)
                                        .OnComplete([cap] {
                                            if (cap) cap->SetActive(false);
                                        });
                                    Ref<Game03Stage01_7> s(this);
                                    // The fall and the exit start together, and the exit alone
                                    // leads on to Finish, one second after its callback.
                                    Leave(input->transform(), "bath_7_shower_disappear", engine::Guard(s, [this] {
                                              Ref<Game03Stage01_7> me(this);
                                              TidlowCommon::DelayCallback(
                                                  1.0f, engine::Guard(me, [this] { Finish(input.get()); }));
                                          }));
                                }));
}

}  // namespace Zaridar
