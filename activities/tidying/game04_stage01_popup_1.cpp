/*
 * Puts four colour sets on shuffled shelves, takes five books out and has the player drag loose
 * copies back. init sets up the popup and the room together, using randPos as the map from colour
 * to shelf, and OnRelease uses the same map to find the right collider. A placed book is hidden
 * and a gap in the set is shown again in both bookcases. CheckClear counts the books and, at the
 * fifth, slides the scene and later calls act.
 */
#include "activities/tidying/game04_stage01_popup_1.h"

#include "activities/tidying/tidying_common.h"
#include "engine/core/debug.h"
#include "engine/core/random.h"
#include "engine/physics/collider_2d.h"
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
// A null set or an index past its end counts as not shown, so the search in init simply tries
// another book.
bool Shown(Transform* set, int j) {
    return set && j < set->childCount() && set->GetChild(j)->gameObject()->activeSelf();
}
// Does nothing for a null set or an index past its end, so a room set that is absent or shorter
// than the popup's is skipped.
void Show(Transform* set, int j, bool on) {
    if (set && j < set->childCount()) set->GetChild(j)->gameObject()->SetActive(on);
}
}  // namespace

void Game04Stage01_Popup_1::init() {
    _hint.list.clear();
    Tidying::ShowSelectedChild(background.get());
    finishCount = 0;
    // The three arrays start as permutations and are shuffled in place, so they stay permutations:
    // no shelf, colour or start position is repeated within one.
    TidlowCommon::SuffleIntArr(randStartPos);
    TidlowCommon::SuffleIntArr(randBook);
    TidlowCommon::SuffleIntArr(randPos);
    // The popup and the room show the same arrangement of colours on shelves.
    for (size_t i = 0; i < 4; ++i) {
        // randPos is indexed by colour and gives a shelf. With {2, 0, 3, 1}, colour 0 goes to
        // shelf 2 and colour 1 to shelf 0.
        const size_t shelf = static_cast<size_t>(randPos[i]);
        if (popoupColorSet[i] && popoupCasePos[shelf]) {
            // The reparenting keeps the world position, so the local position has to be zeroed
            // afterwards to bring the set onto its shelf.
            popoupColorSet[i]->SetParent(popoupCasePos[shelf].get(), true);
            popoupColorSet[i]->SetLocalPosition({0, 0, 0});
        }
        if (stageColorSet[i] && stageCasePos[shelf]) {
            stageColorSet[i]->SetParent(stageCasePos[shelf].get(), true);
            stageColorSet[i]->SetLocalPosition({0, 0, 0});
        }
    }
    engine::Ref<Game04Stage01_Popup_1> self(this);
    for (int i = 0; i < 5; ++i) {
        // Five books over four colours means that the first colour in randBook comes round twice.
        // With {2, 0, 3, 1} the colours are 2, 0, 3, 1, 2, so colour 2 gets two gaps.
        const int c = randBook[static_cast<size_t>(i % 4)];
        Transform* set = popoupColorSet[static_cast<size_t>(c)].get();
        if (!set || set->childCount() == 0) continue;
        // Each set has five books and loses at most two, so a shown one is always found.
        int s = engine::Random::Range(0, 5);
        // The limit on tries keeps init from hanging on a set that has nothing left to show.
        for (int tries = 0; !Shown(set, s) && tries < 100; ++tries) s = engine::Random::Range(0, 5);
        Show(set, s, false);
        // The same index is hidden in the room, which keeps its gaps equal to the popup's.
        Show(stageColorSet[static_cast<size_t>(c)].get(), s, false);

        Transform* loose = objectParent && c < objectParent->childCount() ? objectParent->GetChild(c) : nullptr;
        Transform* book = nullptr;
        for (int j = 0; loose && j < loose->childCount(); ++j) {
            // An inactive loose book is one not yet dealt. When a colour comes round again, its
            // first book is already active and the next one is taken.
            if (!loose->GetChild(j)->gameObject()->activeSelf()) {
                book = loose->GetChild(j);
                break;
            }
        }
        if (!book) continue;
        const int home = randStartPos[static_cast<size_t>(i)];
        book->gameObject()->SetActive(true);
        book->SetPosition(startPos->GetChild(home)->position());
        book->SetRotation(startPos->GetChild(home)->rotation());
        _hint.Add(book);
        TidlowCommon::ShuffleList(_hint.list);
        engine::Ref<Transform> ref(book);
        // The handler carries the colour c and not the shelf; OnRelease turns one into the other
        // through randPos.
        Tidying::ArmDraggable(InputOf(book),
                              engine::Guard(self,
                                            [this, ref] {
                                                if (ref) OnPress(ref.get());
                                            }),
                              engine::Guard(self, [this, ref, c, home] {
                                  if (ref) OnRelease(ref.get(), c, home);
                              }));
    }
}

void Game04Stage01_Popup_1::SetTween() {
    KillTween();
    engine::Debug::Log("SetTween");
    _hint.Start("tidyig_1_object_guide", [](Transform*) { return 1.2f; });
}

void Game04Stage01_Popup_1::KillTween() {
    engine::Debug::Log("KillTween");
    _hint.Kill();
}

void Game04Stage01_Popup_1::OnPress(Transform* book) {
    KillTween();
    Tidying::PressFeedback(book);
}

void Game04Stage01_Popup_1::OnRelease(Transform* book, int c, int home) {
    if (UserInput* input = InputOf(book)) input->SetEnabled(false);
    // The colliders belong to shelves, not colours, so the colour is mapped first. With randPos
    // {2, 0, 3, 1}, a book of colour 3 is tested against goalColl[1].
    engine::Collider2D* zone = goalColl[static_cast<size_t>(randPos[static_cast<size_t>(c)])].get();
    if (Tidying::BoundsHold(zone, book->position())) {
        RemoveNonTouchList(book);
        TidlowCommon::PlaySound("tidyig_1_book");
        TidlowCommon::PlaySound("tidyig_1_object_stick");
        // The loose book is not moved onto the shelf. It vanishes, and a hidden book of the set is
        // switched on in its stead.
        book->gameObject()->SetActive(false);
        // The first gap of the colour fills, whichever gap was made for this book.
        Transform* set = popoupColorSet[static_cast<size_t>(c)].get();
        for (int j = 0; set && j < set->childCount(); ++j) {
            if (Shown(set, j)) continue;
            // The effect is placed at the gap being filled, which may be some way from where the
            // book was dropped.
            if (auto* fx = EffectManager::Instance()) fx->PlayEffect(2, set->GetChild(j)->position());
            Show(set, j, true);
            Show(stageColorSet[static_cast<size_t>(c)].get(), j, true);
            break;
        }
        CheckClear();
        return;
    }
    // The press tween is rewound while it still exists and then killed, so it can't run on during
    // the glide home.
    Tweening::RewindTarget(book);
    Tweening::KillTarget(book);
    TidlowCommon::PlaySound("tidyig_1_object_put");
    engine::Ref<Game04Stage01_Popup_1> self(this);
    engine::Ref<Transform> ref(book);
    const Vector3 h = startPos->GetChild(home)->position();
    TidlowCommon::DoMoveHorizontal(book, h.x, h.y, aniTime, engine::Guard(self, [this, ref] {
                                       if (!ref) return;
                                       SetTween();
                                       Tidying::Settle(ref.get());
                                   }));
}

void Game04Stage01_Popup_1::CheckClear() {
    // The count goes up here and not in the caller, so this must be called exactly once for each
    // placed book.
    if (++finishCount < 5) {
        SetTween();
        return;
    }
    // The ending below therefore runs at exactly five and is not repeated by a further call.
    if (finishCount > 5) return;
    KillTween();
    TidlowCommon::PlaySound("popup_particle");
    if (auto* fx = EffectManager::Instance()) fx->PlayEffect(3, {0, 0, 0});
    // kFinalY is an absolute height: all three transforms end at the same y, wherever they
    // started.
    for (auto* t : {background.get(), objectParent.get(), bookCaseParent.get()})
        if (t) engine::tween::MoveY(t, kFinalY, 0.5f);
    engine::Ref<Game04Stage01_Popup_1> self(this);
    // The wait is counted from now, so act comes about 1.5 seconds after the half-second slide has
    // ended.
    TidlowCommon::DelayCallback(2, engine::Guard(self, [this] {
                                    if (act) act();
                                }));
}

}  // namespace Zaridar
