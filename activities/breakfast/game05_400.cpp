/*
 * Drives a drag-to-pour step shared by two subclasses, followed by the oil's own version of the
 * pour. The item arrives, Arm enables it, and a press starts the highlight blinking while a
 * release stops it and tests the drop. A miss returns the item to local (0, 0) and arms the guide
 * again; a hit runs Hit, which moves it to the pouring place and then awaits the subclass's Pour.
 * Each Pour must end by awaiting Leave, because that is where Finish is called.
 */
#include "activities/breakfast/game05_400.h"

#include "activities/breakfast/breakfast_common.h"
#include "engine/core/coroutine.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/render_shortcuts.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "game/widgets/effect_manager.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using engine::Transform;
using engine::tween::Ease;
using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;

// Looked up through Item on each call, so it serves either subclass; null means there is no item
// or no skeleton under it.
engine::skeleton::SkeletonAnimation* FriedRicePour::Skeleton() const {
    UserInput* item = Item();
    return item ? item->gameObject()->GetComponentInChildren<engine::skeleton::SkeletonAnimation>() : nullptr;
}

void FriedRicePour::GameStart() {
    GameCommon::GameStart();
    // The later methods use Item() without a check, so the step must not start without one.
    if (!Item()) {
        engine::Debug::LogError("Breakfast: a fried-rice pour has nothing to pour");
        return;
    }
    StartCoroutine(Arrive());
}

engine::Routine FriedRicePour::Arrive() {
    if (_startDelay > 0) co_await engine::WaitForSeconds{_startDelay};
    TidlowCommon::PlaySound(_key + "_appear");
    co_await engine::tween::LocalMoveY(Item()->transform(), 0, 0.5f).SetEase(Ease::OutBack).Completion();
    Arm();
}

void FriedRicePour::Arm() {
    UserInput* item = Item();
    tween = TidlowCommon::SetNoneTouch(item->transform(), 1.1f, _key + "_guide");
    TidlowCommon::InitInput(item, true, true, true);
    // The guide and input are set up on each arrival, but the listeners are added only once.
    if (_listening) return;
    _listening = true;
    engine::Ref<FriedRicePour> self(this);
    item->onPress.AddListener(engine::Guard(self, [this](UserInput*) { OnPress(); }));
    item->onRelease.AddListener(engine::Guard(self, [this](UserInput*) { OnRelease(); }));
}

void FriedRicePour::OnPress() {
    TidlowCommon::PlaySound(_key + "_select");
    if (tween.IsActive()) tween.Kill();
    // The item's own tweens are not rewound here.
    TidlowCommon::ObjectTouch(Item()->transform(), 0.2f);
    // This blink loops without end, so its handle is kept for OnRelease to stop.
    if (box)
        _blink =
            engine::tween::Fade(box.get(), 1, 0.5f).SetEase(Ease::Linear).SetLoops(-1, engine::tween::LoopType::Yoyo);
}

void FriedRicePour::OnRelease() {
    if (_blink.IsActive()) {
        // Rewinding before the kill restores the highlight's alpha from before the press; a kill
        // alone would leave it at whatever point the blink had reached.
        _blink.Rewind();
        _blink.Kill();
    }
    UserInput* item = Item();
    item->SetEnabled(false);
    const auto* target = box ? box->gameObject()->GetComponent<engine::Collider2D>() : nullptr;
    if (Breakfast::Overlaps(target, item->transform()->position())) {
        StartCoroutine(Hit());
        return;
    }
    TidlowCommon::PlaySound(_key + "_put");
    engine::Ref<FriedRicePour> self(this);
    // The guide and the input come back only after the slide ends, so neither interferes with the
    // move home.
    TidlowCommon::DoLocalMoveHorizontal(item->transform(), 0, 0, 0.5f, engine::Guard(self, [this] {
                                            tween =
                                                TidlowCommon::SetNoneTouch(Item()->transform(), 1.1f, _key + "_guide");
                                            Item()->SetEnabled(true);
                                        }));
}

engine::Routine FriedRicePour::Hit() {
    UserInput* item = Item();
    TidlowCommon::PlaySound(_key + "_particle");
    if (auto* fx = EffectManager::Instance()) fx->PlayEffect(14, item->transform()->position());
    // Without `endPos` the target is the item's own position: it stays put, but the move still
    // completes and the pour follows.
    const engine::Vector3 to = endPos ? endPos->localPosition() : item->transform()->localPosition();
    // Turns the move's end callback into something the coroutine can await; the completion is
    // taken before the move starts.
    engine::CompletionSource arrived;
    auto done = arrived.completion();
    TidlowCommon::DoLocalMoveHorizontal(item->transform(), to.x, to.y, 0.5f, [arrived] { arrived.Complete(); });
    co_await done;
    co_await Pour();
}

engine::Routine FriedRicePour::Leave() {
    TidlowCommon::PlaySound(_key + "_disappear");
    // The exit is relative, so it drops 8 units from wherever the pour left the item.
    co_await engine::tween::LocalMoveY(Item()->transform(), -8, 0.5f).SetRelative().SetEase(Ease::InBack).Completion();
    Finish(Item());
}

engine::Routine Game05_400::Pour() {
    TidlowCommon::PlaySound("eat_13_oil_pour");
    auto* sk = Skeleton();
    auto entry = sk ? sk->state()->SetAnimation(0, "pour", false) : nullptr;
    // Not awaited: with its delay the oil finishes spreading 1.8 s after the pour starts, whatever
    // the length of the animation.
    if (oilPour) engine::tween::Scale(oilPour.get(), 1, 1.3f).SetEase(Ease::Linear).SetDelay(0.5f);
    if (entry) co_await entry->Completion();
    if (sk) sk->state()->SetAnimation(0, "out", true);
    co_await engine::WaitForSeconds{1};
    co_await Leave();
}

}  // namespace Zaridar
