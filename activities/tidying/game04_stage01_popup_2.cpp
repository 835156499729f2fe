/*
 * Deals random tops and bottoms onto a strip and has the player hang each on a free hanger of its
 * kind. Kind 0 is a top and kind 1 a bottom, and that number indexes objects, endPos and
 * finishCount alike. objectList keeps the strip's order, and SortObject turns an index in it into
 * a position, moving the holder and not the clothing. OnPress decides whether a piece may be
 * dragged, and OnRelease relies on that decision. When both kinds are hung, act receives the
 * sprites noted in viewCloth.
 */
#include "activities/tidying/game04_stage01_popup_2.h"

#include <algorithm>

#include "activities/tidying/tidying_common.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "game/widgets/effect_manager.h"

namespace Zaridar {

using engine::Transform;
using engine::Vector3;
using engine::tween::Tweening;
using Morvo::Module::Input::UserInput;
using Tidying::InputOf;
using Tidying::SetOrder;
using Top::Common::TidlowCommon;

namespace {
// Returns null for a null transform as well as for an object without a sprite renderer, so callers
// need just one test.
engine::SpriteRenderer* Sprite(Transform* t) {
    return t ? t->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
}
void InsideMask(Transform* t, bool inside) {
    if (auto* r = Sprite(t))
        r->maskInteraction =
            inside ? engine::SpriteMaskInteraction::VisibleInsideMask : engine::SpriteMaskInteraction::None;
}
}  // namespace

// Gives the pieces still on the strip, in strip order; ones already hung have been taken out of
// objectList.
std::vector<Transform*> Game04Stage01_Popup_2::strip() const {
    std::vector<Transform*> out;
    for (auto& r : objectList)
        if (r) out.push_back(r.get());
    return out;
}

void Game04Stage01_Popup_2::init() {
    _hint.list.clear();
    objectList.clear();
    Tidying::ShowSelectedChild(background.get());
    finishCount = {0, 0};
    // A null group gives an empty array, which keeps the arm loops below from touching it.
    randTop.resize(objects[0] ? static_cast<size_t>(objects[0]->childCount()) : 0);
    randBottom.resize(objects[1] ? static_cast<size_t>(objects[1]->childCount()) : 0);
    for (size_t i = 0; i < randTop.size(); ++i) randTop[i] = static_cast<int>(i);
    for (size_t i = 0; i < randBottom.size(); ++i) randBottom[i] = static_cast<int>(i);
    TidlowCommon::SuffleIntArr(randTop);
    TidlowCommon::SuffleIntArr(randBottom);
    engine::Ref<Game04Stage01_Popup_2> self(this);
    // Captures by reference, which holds because it is called only within init. The handlers it
    // creates outlive init, so they copy ref and kind instead.
    auto arm = [&](int kind, int k) {
        Transform* item = objects[static_cast<size_t>(kind)]->GetChild(kind == 0 ? randTop[static_cast<size_t>(k)]
                                                                                 : randBottom[static_cast<size_t>(k)]);
        item->gameObject()->SetActive(true);
        InsideMask(item, true);
        _hint.Add(item);
        // Bottoms are added after all the tops, so the reshuffle here is what mixes the two kinds
        // in the hint order.
        if (kind == 1) TidlowCommon::ShuffleList(_hint.list);
        objectList.emplace_back(item);
        engine::Ref<Transform> ref(item);
        Tidying::ArmDraggable(InputOf(item),
                              engine::Guard(self,
                                            [this, ref, kind] {
                                                if (ref) OnPress(ref.get(), kind);
                                            }),
                              engine::Guard(self, [this, ref, kind] {
                                  if (ref) OnRelease(ref.get(), kind);
                              }));
    };
    // Just the first kTops entries of the shuffled array are used, so a group with more children
    // gives a random choice from them. A smaller group gives all it has.
    for (int k = 0; k < kTops && k < static_cast<int>(randTop.size()); ++k) arm(0, k);
    for (int k = 0; k < kBottoms && k < static_cast<int>(randBottom.size()); ++k) arm(1, k);
    for (size_t i = 0; i < objectList.size() && static_cast<int>(i) < objectsPos->childCount(); ++i) {
        // Each piece is tied to its own holder and centred in it. From then on the strip is moved
        // by its holders, and local zero is a piece's home.
        objectList[i]->SetParent(objectsPos->GetChild(static_cast<int>(i)), true);
        objectList[i]->SetLocalPosition({0, 0, 0});
    }
    // Shuffled after the parenting, so strip order no longer follows holder order. SortObject then
    // moves the holders to match, with no item to remove and no animation.
    TidlowCommon::ShuffleList(objectList);
    SortObject(nullptr, 0);
}

void Game04Stage01_Popup_2::SortObject(Transform* item, float duration) {
    // Taking the piece out shifts the later indexes down by one, and that closes the gap: the
    // piece at index 4 (x0 + 6.312) slides to index 3 (x0 + 4.734).
    if (item)
        objectList.erase(std::remove_if(objectList.begin(), objectList.end(),
                                        [item](const engine::Ref<Transform>& r) { return r.get() == item; }),
                         objectList.end());
    const float x0 = startPos->position().x;
    for (size_t i = 0; i < objectList.size(); ++i) {
        Transform* holder = objectList[i] ? objectList[i]->parent() : nullptr;
        if (!holder) continue;
        // Stops a slide still running from an earlier removal, which would otherwise pull the
        // holder towards an outdated x.
        Tweening::KillTarget(holder);
        const float x = x0 + kPitch * static_cast<float>(i);
        if (duration <= 0) {
            Vector3 p = holder->position();
            holder->SetPosition({x, p.y, p.z});
        } else {
            engine::tween::MoveX(holder, x, duration);
        }
    }
}

// Stores the sprite by the hanger's object name: "0", "1" and "3" fill entries 0, 1 and 2. Other
// names change nothing, so renaming a hanger in the scene alters what act receives.
void Game04Stage01_Popup_2::GetSprite(Transform* hanger, const std::shared_ptr<engine::Sprite>& sprite) {
    const std::string& n = hanger->gameObject()->name;
    if (n == "0")
        viewCloth[0] = sprite;
    else if (n == "1")
        viewCloth[1] = sprite;
    else if (n == "3")
        viewCloth[2] = sprite;
}

void Game04Stage01_Popup_2::SetTween() {
    _hint.Start("tidyig_1_object_guide", [](Transform*) { return 1.2f; });
}

void Game04Stage01_Popup_2::OnPress(Transform* item, int kind) {
    UserInput* input = InputOf(item);
    Transform* holder = item->parent();
    // Only the slots near the start of the strip can be picked up.
    if (!holder || holder->localPosition().x >= kDragWindow) {
        // OnRelease reads this flag too, so a refused press is also ignored when it is let go. The
        // hint keeps running in that case.
        if (input) input->useDrag = false;
        return;
    }
    // Has to be set again on each accepted press, since the same piece may have been refused
    // earlier while it was further along the strip.
    if (input) input->useDrag = true;
    KillTween();
    Tidying::PressFeedback(item, kind == 0);
    // The piece is about to leave the strip, and would disappear outside the mask if it still
    // obeyed it.
    InsideMask(item, false);
}

void Game04Stage01_Popup_2::OnRelease(Transform* item, int kind) {
    UserInput* input = InputOf(item);
    if (!input || !input->useDrag) return;
    input->SetEnabled(false);
    // The press tween is undone before the drop is judged, so both outcomes start from the piece's
    // normal look.
    Tweening::RewindTarget(item);
    Tweening::KillTarget(item);
    Transform* hangers = endPos && kind < endPos->childCount() ? endPos->GetChild(kind) : nullptr;
    Transform* target = nullptr;
    for (int h = 0; hangers && h < hangers->childCount(); ++h) {
        auto* coll = hangers->GetChild(h)->gameObject()->GetComponent<engine::Collider2D>();
        // A hanger in use has its collider switched off, so this test passes over it and a second
        // piece can't be hung there.
        if (coll && coll->enabled() && Tidying::BoundsHold(coll, item->position())) {
            target = hangers->GetChild(h);
            break;
        }
    }
    engine::Ref<Game04Stage01_Popup_2> self(this);
    engine::Ref<Transform> ref(item);
    if (target) {
        if (kind == 0) {
            RemoveNonTouchList(item);
            if (auto* r = Sprite(item)) GetSprite(target, r->sprite());
        }
        // Marks the hanger as taken at once, before the glide ends, so a quick second drop can't
        // claim it.
        target->gameObject()->GetComponent<engine::Collider2D>()->SetEnabled(false);
        // The hung piece leaves the list here, so its holder is given no new place while the
        // others close up.
        SortObject(item, 0.5f);
        if (kind == 1) RemoveNonTouchList(item);
        const Vector3 at = target->position();
        engine::Ref<Transform> hangerRef(target);
        TidlowCommon::DoMoveHorizontal(item, at.x, at.y, aniTime, [ref, hangerRef, kind] {
            if (!ref) return;
            if (kind == 0) TidlowCommon::ObjectCommonAnimationWave(ref.get(), 1, 0.15f);
            TidlowCommon::PlaySound("tidyig_1_object_stick");
            TidlowCommon::PlaySound("tidyig_1_object_select");
            if (auto* fx = EffectManager::Instance(); fx && hangerRef) fx->PlayEffect(2, hangerRef->position());
            SetOrder(ref.get(), 29);
        });
        ++finishCount[static_cast<size_t>(kind)];
        CheckClear();
        return;
    }
    TidlowCommon::PlaySound("tidyig_1_object_put");
    // The way home is a local move to zero, because the holder may itself be sliding and a fixed
    // world position could be out of date.
    TidlowCommon::DoLocalMoveHorizontal(item, 0, 0, aniTime, engine::Guard(self, [this, ref, kind] {
                                            if (!ref) return;
                                            SetTween();
                                            Tidying::Settle(ref.get(), kind == 0);
                                            // The mask returns after the glide; earlier, the piece
                                            // would be cut off on its way back to the strip. A
                                            // hung piece stays unmasked.
                                            InsideMask(ref.get(), true);
                                        }));
}

void Game04Stage01_Popup_2::CheckClear() {
    if (finishCount[0] < kTops || finishCount[1] < kBottoms) {
        SetTween();
        return;
    }
    if (_done) return;
    // Keeps the two delayed steps below from being scheduled twice.
    _done = true;
    KillTween();
    engine::Ref<Game04Stage01_Popup_2> self(this);
    TidlowCommon::DelayCallback(0.5f, engine::Guard(self, [this] {
                                    TidlowCommon::PlaySound("popup_particle");
                                    if (auto* fx = EffectManager::Instance()) fx->PlayEffect(3, {0, 0, 0});
                                    // SetRelative makes this a shift of 0.483 downwards from
                                    // wherever each object stands, not a move to a fixed height.
                                    for (auto& t : moveObject)
                                        if (t) engine::tween::MoveY(t.get(), -0.483f, 0.5f).SetRelative();
                                }));
    // Both delays count from the same moment: the shift runs from 0.5 to 1.0 seconds, and act
    // follows at 2.5.
    TidlowCommon::DelayCallback(2.5f, engine::Guard(self, [this] {
                                    if (act) act(viewCloth);
                                }));
}

}  // namespace Zaridar
