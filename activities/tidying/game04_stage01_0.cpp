/*
 * Runs a room in which drags and popups fill five job flags, and starts the ending once all are
 * set. GameStart places the objects at shuffled markers and wires their press and release
 * handlers. A press stops the shared hint loop, a release tests for a hit, and the arrival
 * callback either counts the piece through CheckClean or CheckTrach or hands it back to the
 * player. A popup goes from OpenPopup through its finish method, ClosePopupThen and AfterHappy.
 * Both paths meet in CheckFinish, which restarts the hints or leads on to EndInteraction.
 */
#include "activities/tidying/game04_stage01_0.h"

#include <cmath>

#include <fmt/format.h>

#include "activities/tidying/game04_stage01_popup_0.h"
#include "activities/tidying/game04_stage01_popup_1.h"
#include "activities/tidying/game04_stage01_popup_2.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/platform/analytics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/render_shortcuts.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "game/data/game_data.h"
#include "game/stage/character_manager.h"
#include "game/widgets/effect_manager.h"
#include "game/widgets/game_popup_manager.h"
#include "modules/input/user_input.h"
#include "modules/screen_effect/screen_effect_manager.h"
#include "modules/sound/sound_manager.h"

namespace Zaridar {

using engine::Transform;
using engine::Vector3;
using engine::tween::Tweening;
using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;

namespace {
int Selected() { return GameData::Instance()->selectChar; }
std::string Voice(const char* pattern) {
    return fmt::format(fmt::runtime(pattern), GameData::Instance()->GetCharName());
}
std::string Ani(const char* name) { return GameData::Instance()->GetAniName(name); }
UserInput* InputOf(Transform* t) { return t ? t->gameObject()->GetComponent<UserInput>() : nullptr; }
// Brings the angle into 0 up to 360. fmod keeps the sign of its input, so -30 stays -30 and
// becomes 330 by the added turn, while 370 becomes 10.
float PositiveZ(Transform* t) {
    float z = std::fmod(t->eulerAngles().z, 360.0f);
    return z < 0 ? z + 360.0f : z;
}
void Effect(int index, Vector3 at) {
    if (auto* fx = EffectManager::Instance()) fx->PlayEffect(index, at);
}
}  // namespace

// ---- Look-ups -------------------------------------------------------------------------------

Transform* Game04Stage01_0::CleanLook(int i) const {
    // Each clean object has one child per character, and the selected index picks the look. An
    // index with no matching child gives null, which CleanSprite passes on, so callers test the
    // result.
    Transform* o = cleanObject->GetChild(i);
    const int c = Selected();
    return c >= 0 && c < o->childCount() ? o->GetChild(c) : nullptr;
}

engine::SpriteRenderer* Game04Stage01_0::CleanSprite(int i) const {
    Transform* look = CleanLook(i);
    return look ? look->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
}

// Slot k is not a child index: the shuffled list translates it. If the list starts 3, 0, then slot
// 0 is child 3 and slot 1 is child 0. k must be below the list's size.
Transform* Game04Stage01_0::Piece(int k) const {
    return trashObject->GetChild(randTrashStartPos[static_cast<size_t>(k)]);
}

// The reverse of Piece, searching the slots in play only; a piece that was not drawn for this
// round gives -1.
int Game04Stage01_0::trashSlotOf(Transform* piece) const {
    for (int k = 0; k < kTrashNeeded && k < static_cast<int>(randTrashStartPos.size()); ++k)
        if (Piece(k) == piece) return k;
    return -1;
}

engine::skeleton::SkeletonAnimation* Game04Stage01_0::Character() const {
    return charManager ? charManager->Sk() : nullptr;
}

void Game04Stage01_0::CharacterOnce(const std::string& name) {
    // The two names are joined with a dash, the same form as "open-idle_open" and "close-idle" on
    // the basket.
    if (auto* sk = Character()) TidlowCommon::SetSkeletonAnimation(sk, Ani(name.c_str()) + "-" + Ani("idle"), true);
}

// The three popups are components on this same game object. GetComponent can find none, so each
// use checks for null.
Game04Stage01_Popup_0* Game04Stage01_0::Desk() const { return gameObject()->GetComponent<Game04Stage01_Popup_0>(); }
Game04Stage01_Popup_1* Game04Stage01_0::Shelf() const { return gameObject()->GetComponent<Game04Stage01_Popup_1>(); }
Game04Stage01_Popup_2* Game04Stage01_0::Closet() const { return gameObject()->GetComponent<Game04Stage01_Popup_2>(); }

// ---- Start ----------------------------------------------------------------------------------

void Game04Stage01_0::GameStart() {
    GameCommon::GameStart();
    GameData* data = GameData::Instance();
    engine::analytics::LogEvent(fmt::format("session_start_{0}_{1}_interaction",
                                            data->charNameUpper[static_cast<size_t>(Selected())], data->gameName[3]));
    engine::Ref<Game04Stage01_0> self(this);
    // Each popup is initialised before its act hook is set. The hook is how a finished popup
    // reports back here, where the room changes and the panel is closed.
    if (auto* d = Desk()) {
        d->init();
        d->act = engine::Guard(self, [this] { DeskFinish(); });
    }
    if (auto* b = Shelf()) {
        b->init();
        b->act = engine::Guard(self, [this] { BookCaseFinish(); });
    }
    if (auto* c = Closet()) {
        c->init();
        c->act =
            engine::Guard(self, [this](const std::array<std::shared_ptr<engine::Sprite>, 3>& s) { ClosetFinish(s); });
    }
    TidlowCommon::PlaySound(fmt::format("narr_wonly_{0}", data->selectAdult + 51));

    ckechFinish.fill(false);
    _hint.list.clear();
    for (auto& t : nonTouchTransforms) _hint.Add(t.get());

    // The first object keeps marker 0 and the rest share out markers 1 to n - 1. With seven
    // objects the list is 1 to 6 shuffled; if it begins 4, 1, object 1 goes to marker 4 and object
    // 2 to marker 1. There must be at least as many markers as objects.
    const int n = cleanObject->childCount();
    cleanStartPos.assign(static_cast<size_t>(cleanStartPosParent->childCount()), Vector3{});
    randCleanStartPos.resize(static_cast<size_t>(n > 0 ? n - 1 : 0));
    for (int i = 0; i < n - 1; ++i) randCleanStartPos[static_cast<size_t>(i)] = i + 1;
    TidlowCommon::ShuffleIntArray(randCleanStartPos);
    for (int i = 0; i < n; ++i) {
        Transform* o = cleanObject->GetChild(i);
        Transform* marker = cleanStartPosParent->GetChild(i == 0 ? 0 : randCleanStartPos[static_cast<size_t>(i - 1)]);
        o->SetPosition(marker->position());
        o->SetRotation(marker->rotation());
        // The position is remembered per object, since the shuffled marker no longer follows from
        // the object's index; a missed drop returns here.
        if (i < static_cast<int>(cleanStartPos.size())) cleanStartPos[static_cast<size_t>(i)] = o->position();
        _hint.Add(o);
        for (int c = 0; c < o->childCount(); ++c) o->GetChild(c)->gameObject()->SetActive(c == Selected());
        UserInput* input = InputOf(o);
        // An object without input is still placed and hinted at, but gets no drag handlers.
        if (!input) continue;
        TidlowCommon::InitInput(input, true, true, true);
        // The index i is bound into both handlers. It is the child index under cleanObject and
        // also picks the outline under cleanEndPos, so the two parents must list their children in
        // the same order.
        input->onPress.AddListener(engine::Guard(self, [this, i](UserInput*) { OnCleanPress(i); }));
        input->onRelease.AddListener(engine::Guard(self, [this, i](UserInput*) { OnCleanRelease(i); }));
    }

    // The closet's two pieces of the character's room go under the closet, so its hint scales them too.
    if (background && Selected() < background->childCount() && nonTouchTransforms.size() > 2) {
        // Child 2 is taken twice on purpose: once it moves to the closet, the former child 3
        // slides down to index 2. The size check stops the loop when a room has fewer pieces.
        Transform* room = background->GetChild(Selected());
        for (int twice = 0; twice < 2 && room->childCount() > 2; ++twice)
            room->GetChild(2)->SetParent(nonTouchTransforms[2].get(), true);
    }

    // Here the pieces are shuffled and the markers stay in order: slot k takes marker k and
    // whichever piece was drawn for it. Pieces beyond the first five are left as they are and join
    // neither the hints nor the count.
    const int m = trashObject->childCount();
    randTrashStartPos.resize(static_cast<size_t>(m));
    for (int i = 0; i < m; ++i) randTrashStartPos[static_cast<size_t>(i)] = i;
    TidlowCommon::ShuffleIntArray(randTrashStartPos);
    for (int k = 0; k < kTrashNeeded && k < m && k < trashStartPos->childCount(); ++k) {
        Transform* piece = Piece(k);
        _hint.Add(piece);
        piece->gameObject()->SetActive(true);
        UserInput* input = InputOf(piece);
        if (input) TidlowCommon::InitInput(input, true, true, true);
        piece->SetPosition(trashStartPos->GetChild(k)->position());
        piece->SetRotation(trashStartPos->GetChild(k)->rotation());
        if (!input) continue;
        input->onPress.AddListener(engine::Guard(self, [this, k](UserInput*) { OnTrashPress(k); }));
        input->onRelease.AddListener(engine::Guard(self, [this, k](UserInput*) { OnTrashRelease(k); }));
    }
    // Shuffled only after furniture, clean objects and trash have all been added, so the hint
    // order mixes the three kinds.
    TidlowCommon::ShuffleList(_hint.list);
    SetTween();
}

// ---- Hint rotation --------------------------------------------------------------------------

void Game04Stage01_0::SetTween() {
    // This guard lets arrival callbacks call SetTween freely: a piece that lands while a popup is
    // open or the ending runs does not wake the hints.
    if (_isOpenPopup || _ending) return;
    // The old loop is killed before a new one starts, so repeated calls never leave two running.
    KillTween();
    engine::Debug::Log("top SetTween");
    _hint.Start("tidyig_1_object_guide", [](Transform* t) {
        const std::string& n = t->gameObject()->name;
        // The search is case-sensitive: "Closet" has a capital while "desk" and "bookcase" do not,
        // and an object with another spelling gets 1.4.
        const bool furniture = n.find("Closet") != std::string::npos || n.find("desk") != std::string::npos ||
                               n.find("bookcase") != std::string::npos;
        return furniture ? 1.1f : 1.4f;
    });
}

void Game04Stage01_0::KillTween() {
    engine::Debug::Log("top KillTween");
    _hint.Kill();
}

void Game04Stage01_0::RemoveNonTouchList(Transform* t) { _hint.Remove(t); }

// ---- Clean objects --------------------------------------------------------------------------

void Game04Stage01_0::OnCleanPress(int i) {
    Transform* o = cleanObject->GetChild(i);
    // The angle must be read before the rotation to zero begins, because a missed drop turns the
    // object back to it. The field is shared with the trash handlers.
    tempZ = PositiveZ(o);
    // Rewinding has to precede the new rotation, or that tween would be rewound along with the old
    // ones.
    Tweening::RewindTarget(o);
    engine::tween::Rotate(o, {0, 0, 0}, 0.2f);
    KillTween();
    TidlowCommon::PlaySound("tidyig_1_object_select");
    TidlowCommon::ObjectTouch(o, 0.2f);
    // While held, the object sorts at 15, above the 4 of a placed object, the 5 of a returned one
    // and the 6 of returned trash.
    if (auto* r = CleanSprite(i)) r->SetSortingOrder(15);
    if (auto* outline = cleanEndPos->GetChild(i)->gameObject()->GetComponent<engine::SpriteRenderer>()) {
        // The outline starts invisible and pulses without end, so the release has to stop it.
        outline->SetAlpha(0);
        engine::tween::Fade(outline, 1, 0.5f)
            .SetEase(engine::tween::Ease::Linear)
            .SetLoops(-1, engine::tween::LoopType::Yoyo);
    }
}

void Game04Stage01_0::OnCleanRelease(int i) {
    Transform* o = cleanObject->GetChild(i);
    Transform* target = cleanEndPos->GetChild(i);
    KillTween();
    // Input goes off before the flight so the object can't be grabbed in mid-air. A miss turns it
    // on again at home; a hit leaves it off, so the object can't be counted twice.
    if (UserInput* input = InputOf(o)) input->SetEnabled(false);
    if (auto* outline = target->gameObject()->GetComponent<engine::SpriteRenderer>()) {
        // The endless pulse is killed before alpha is cleared, otherwise its next step would show
        // the outline again.
        Tweening::KillTarget(outline);
        outline->SetAlpha(0);
    }
    engine::Ref<Game04Stage01_0> self(this);
    engine::Ref<Transform> ref(o);
    // The distance includes z. At equal depth, an offset of 0.6 in both x and y is about 0.85 and
    // hits, while 0.8 in both is about 1.13 and misses.
    const bool hit = (o->position() - target->position()).magnitude() < 1.0f;
    if (hit) {
        RemoveNonTouchList(o);
        TidlowCommon::PlaySound(Voice("tidyig_1_{0}_praise"));
        CharacterOnce("happy");
        engine::tween::Rotate(o, {0, 0, 0}, aniTime);
        const Vector3 at = target->position();
        TidlowCommon::DoMoveHorizontal(
            o, at.x, at.y, aniTime, engine::Guard(self, [this, i, ref, at] {
                if (!ref) return;
                TidlowCommon::ObjectCommonAnimationWave(ref.get(), 1, 0.15f);
                TidlowCommon::PlaySound("tidyig_1_object_stick");
                Effect(1, at);
                Transform* look = CleanLook(i);
                // The dirty bedding changes its look on arrival: its own renderer goes off and the
                // first child of the look takes over. Other objects only drop to order 4.
                if (ref->gameObject()->name.find("bedding_dirty") != std::string::npos && look) {
                    if (auto* r = look->gameObject()->GetComponent<engine::SpriteRenderer>()) r->SetEnabled(false);
                    if (look->childCount() > 0) look->GetChild(0)->gameObject()->SetActive(true);
                } else if (auto* r = CleanSprite(i)) {
                    r->SetSortingOrder(4);
                }
                // Counted on arrival, not on release, so the room can't finish while the last
                // object is still moving.
                CheckClean();
            }));
        return;
    }
    engine::tween::Rotate(o, {0, 0, tempZ}, 0.2f);
    TidlowCommon::PlaySound("tidyig_1_object_put");
    TidlowCommon::PlaySound(Voice("tidyig_1_{0}_wrong"));
    CharacterOnce("nope");
    const Vector3 home = cleanStartPos[static_cast<size_t>(i)];
    TidlowCommon::DoMoveHorizontal(o, home.x, home.y, aniTime, engine::Guard(self, [this, i, ref] {
                                       if (!ref) return;
                                       TidlowCommon::ObjectCommonAnimationWave(ref.get(), 1, 0.15f);
                                       // Hints stay stopped during the whole return flight and
                                       // resume only once the object is home.
                                       SetTween();
                                       if (UserInput* input = InputOf(ref.get())) input->SetEnabled(true);
                                       if (auto* r = CleanSprite(i)) r->SetSortingOrder(5);
                                   }));
}

// ---- Trash ----------------------------------------------------------------------------------

void Game04Stage01_0::OnTrashPress(int k) {
    Transform* piece = Piece(k);
    tempZ = PositiveZ(piece);
    Tweening::RewindTarget(piece);
    engine::tween::Rotate(piece, {0, 0, 0}, 0.2f);
    KillTween();
    TidlowCommon::PlaySound("tidyig_1_object_select");
    // Tells the callback of an earlier throw, which may still be playing, that the lid must stay
    // open for this piece.
    isTrash = true;
    TidlowCommon::ObjectTouch(piece, 0.2f);
    if (auto* r = piece->gameObject()->GetComponent<engine::SpriteRenderer>()) r->SetSortingOrder(15);
    if (!wasteBasket) return;
    engine::tween::Scale(wasteBasket->transform(), 1.1f, 0.5f)
        .SetEase(engine::tween::Ease::Linear)
        .SetLoops(-1, engine::tween::LoopType::Yoyo);
    const std::string now = wasteBasket->AnimationName();
    // The lid opens only from a closed state. During "throw" or "idle_open" it is already open, so
    // a second piece picked up quickly does not replay the opening.
    if (now == "idle" || now == "close") {
        TidlowCommon::PlaySound("tidyig_1_can_lid");
        TidlowCommon::SetSkeletonAnimation(wasteBasket.get(), "open-idle_open", true);
    }
}

void Game04Stage01_0::OnTrashRelease(int k) {
    Transform* piece = Piece(k);
    KillTween();
    isTrash = false;
    if (UserInput* input = InputOf(piece)) input->SetEnabled(false);
    if (wasteBasket) {
        // Rewinding brings the basket back from its pulse to its normal scale before the endless
        // tween is killed.
        Tweening::RewindTarget(wasteBasket->transform());
        Tweening::KillTarget(wasteBasket->transform());
    }
    auto* basketColl = wasteBasket ? wasteBasket->gameObject()->GetComponent<engine::Collider2D>() : nullptr;
    const Vector3 p = piece->position();
    // The basket's own centre z is put into the tested point, so depth always matches and only x
    // and y decide.
    const bool hit = basketColl && basketColl->bounds().Contains({p.x, p.y, basketColl->bounds().center.z});
    engine::Ref<Game04Stage01_0> self(this);
    engine::Ref<Transform> ref(piece);
    if (hit) {
        RemoveNonTouchList(piece);
        TidlowCommon::PlaySound(Voice("tidyig_1_{0}_praise"));
        CharacterOnce("happy");
        // The curve starts where the piece was let go. The three points are then copied into a, b
        // and c, so a later throw that moves bezier[0] does not bend a flight already under way.
        bezier[0]->SetPosition(p);
        TidlowCommon::PlaySound("tidyig_1_throw_away");
        const engine::Vector2 a(bezier[0]->position()), b(bezier[1]->position()), c(bezier[2]->position());
        engine::tween::Tweening::To<float>([] { return 0.0f; },
                                           [ref, a, b, c](float t) {
                                               if (!ref) return;
                                               // The piece shrinks as it flies: at t = 0.25 its
                                               // scale is 0.75, and at t = 1 it has vanished at the
                                               // end of the curve.
                                               ref->SetLocalScale({1 - t, 1 - t, 1 - t});
                                               engine::Vector2 q = TidlowCommon::GetCurve(a, b, c, t);
                                               ref->SetPosition({q.x, q.y, 0});
                                           },
                                           1.0f, aniTime)
            .SetTarget(piece)
            .OnComplete(engine::Guard(self, [this, self, ref] {
                // The piece is switched off and counted when the flight ends; the basket's "throw"
                // animation runs on by itself and only decides how the lid rests afterwards.
                if (ref) ref->gameObject()->SetActive(false);
                TidlowCommon::PlaySound("tidyig_1_object_stick");
                Effect(0, bezier[2]->position());
                if (wasteBasket) {
                    TidlowCommon::SetSkeletonAnimation(
                        wasteBasket.get(), "throw", false, false, engine::Guard(self, [this] {
                            // Another piece held keeps the lid open.
                            if (!wasteBasket) return;
                            if (isTrash) {
                                TidlowCommon::SetSkeletonAnimation(wasteBasket.get(), "idle_open", true);
                            } else {
                                TidlowCommon::PlaySound("tidyig_1_can_lid");
                                TidlowCommon::SetSkeletonAnimation(wasteBasket.get(), "idle", true);
                            }
                        }));
                }
                CheckTrach();
            }));
        return;
    }
    engine::tween::Rotate(piece, {0, 0, tempZ}, 0.2f);
    TidlowCommon::PlaySound("tidyig_1_object_put");
    CharacterOnce("nope");
    TidlowCommon::PlaySound("tidyig_1_can_lid");
    if (wasteBasket) TidlowCommon::SetSkeletonAnimation(wasteBasket.get(), "close-idle", true);
    // Slot k was given marker k at the start, so home can be read from the marker and needs no
    // saved copy.
    const Vector3 home = trashStartPos->GetChild(k)->position();
    TidlowCommon::DoMoveHorizontal(piece, home.x, home.y, aniTime, engine::Guard(self, [this, ref] {
                                       if (!ref) return;
                                       TidlowCommon::ObjectCommonAnimationWave(ref.get(), 1, 0.15f);
                                       SetTween();
                                       if (UserInput* input = InputOf(ref.get())) input->SetEnabled(true);
                                       if (auto* r = ref->gameObject()->GetComponent<engine::SpriteRenderer>())
                                           r->SetSortingOrder(6);
                                   }));
}

// ---- Popups ---------------------------------------------------------------------------------

void Game04Stage01_0::OpenPopup(int index) {
    // The popup index is also its job flag: 0 desk, 1 bookcase, 2 closet. A finished popup does
    // not open again.
    if (index < 0 || index > 2 || ckechFinish[static_cast<size_t>(index)]) return;
    // One popup at a time: a second open while one is open or closing would stack panels.
    if (_isOpenPopup || _ending) return;
    // Set before anything else starts, because from here on it makes SetTween refuse and blocks a
    // second popup until the close callback clears it.
    _isOpenPopup = true;
    KillTween();
    engine::Ref<Game04Stage01_0> self(this);
    if (popupManager) popupManager->OpenPopup(index, engine::Guard(self, [this] { KillTween(); }));
    if (index == 0) {
        if (auto* d = Desk()) d->SetTween();
    } else if (index == 1) {
        if (auto* b = Shelf()) b->SetTween();
    } else if (auto* c = Closet()) {
        c->SetTween();
    }
}

void Game04Stage01_0::ClosePopupThen(int job, bool removeFirst, Transform* removed, bool effectInClose,
                                     Transform* effectAt) {
    // The job counts as done at once, while the popup flag stays set until the panel has closed.
    // Hints and further popups therefore wait for the closing animation.
    ckechFinish[static_cast<size_t>(job)] = true;
    engine::Ref<Game04Stage01_0> self(this);
    engine::Ref<Transform> removedRef(removed), fxRef(effectAt);
    auto close = engine::Guard(self, [this, self, removeFirst, removedRef, effectInClose, fxRef] {
        if (removeFirst && removedRef) RemoveNonTouchList(removedRef.get());
        _isOpenPopup = false;
        TidlowCommon::PlaySound(Voice("tidyig_1_{0}_praise"));
        if (effectInClose) {
            TidlowCommon::PlaySound("popup_particle_02");
            if (fxRef) Effect(4, fxRef->position());
        }
        if (auto* sk = Character()) {
            // CheckFinish waits for the cheer to end; with no character AfterHappy runs directly,
            // so the job still reaches it.
            TidlowCommon::SetSkeletonAnimation(sk, Ani("happy"), false, false,
                                               engine::Guard(self, [this] { AfterHappy(); }));
        } else {
            AfterHappy();
        }
    });
    // With no manager there is no panel to wait for, so the same steps run immediately.
    if (popupManager)
        popupManager->ClosePopup(close);
    else
        close();
}

void Game04Stage01_0::AfterHappy() {
    // The cheer does not loop, so the character is put back to its looping idle before the jobs
    // are checked.
    if (auto* sk = Character()) TidlowCommon::SetSkeletonAnimation(sk, Ani("idle"), true);
    CheckFinish();
}

void Game04Stage01_0::DeskFinish() {
    if (!dirtys.empty() && dirtys[0]) dirtys[0]->gameObject()->SetActive(false);
    engine::Ref<Game04Stage01_0> self(this);
    TidlowCommon::DelayCallback(2, engine::Guard(self, [this] {
                                    // The hint list is ordered differently from the popups: entry
                                    // 0 is the bookcase, 1 the desk and 2 the closet. The desk is
                                    // removed here, hence the false passed for removeFirst. Its
                                    // job flag is set only now, after the delay.
                                    if (nonTouchTransforms.size() > 1) RemoveNonTouchList(nonTouchTransforms[1].get());
                                    ClosePopupThen(0, false, nullptr, true,
                                                   dirtys.empty()    ? nullptr
                                                   : dirtys[0].get() ? dirtys[0]->transform()
                                                                     : nullptr);
                                }));
}

void Game04Stage01_0::BookCaseFinish() {
    ClosePopupThen(1, true, nonTouchTransforms.empty() ? nullptr : nonTouchTransforms[0].get(), true, bookCase.get());
}

void Game04Stage01_0::ClosetFinish(const std::array<std::shared_ptr<engine::Sprite>, 3>& sprites) {
    // The closet's sound and effect play as soon as the clothes are in place, so ClosePopupThen is
    // told to leave its own out; otherwise they would play twice.
    if (dirtys.size() > 1 && dirtys[1]) {
        dirtys[1]->gameObject()->SetActive(false);
        TidlowCommon::PlaySound("popup_particle_02");
        Effect(4, dirtys[1]->transform()->position());
    }
    // A null sprite leaves that garment's present picture unchanged.
    for (size_t j = 0; j < closetCloth.size(); ++j)
        if (closetCloth[j] && sprites[j]) closetCloth[j]->SetSprite(sprites[j]);
    for (auto& h : hangers)
        if (h) h->gameObject()->SetActive(true);
    ClosePopupThen(2, true, nonTouchTransforms.size() > 2 ? nonTouchTransforms[2].get() : nullptr, false, nullptr);
}

// ---- Bookkeeping ----------------------------------------------------------------------------

void Game04Stage01_0::CheckClean() {
    // The comparison is for equality, so the job is marked exactly once, on the seventh object;
    // after the sixth only the hints resume.
    if (++cleanFinishCount == kCleanNeeded) {
        ckechFinish[kCleanJob] = true;
        CheckFinish();
    } else {
        SetTween();
    }
}

void Game04Stage01_0::CheckTrach() {
    if (++trashFinishCount == kTrashNeeded) {
        ckechFinish[kTrashJob] = true;
        CheckFinish();
    } else {
        SetTween();
    }
}

void Game04Stage01_0::CheckFinish() {
    // Hints are restarted first, so the early return below leaves them running for the remaining
    // jobs. When everything is done they are killed again further down.
    SetTween();
    for (bool done : ckechFinish)
        if (!done) return;
    // The last room job can complete while a popup's cheer is still pending: end once.
    if (_ending) return;
    // Set before the sounds and callbacks start; from now on SetTween and OpenPopup do nothing.
    _ending = true;
    KillTween();
    TidlowCommon::PlaySound("tidyig_1_particle");
    Effect(5, {0, 0, 0});
    engine::Ref<Game04Stage01_0> self(this);
    // The narration paces the ending: its end callback starts a further delay, and only then does
    // EndInteraction run.
    TidlowCommon::PlaySound(fmt::format("narr_wonly_{0}", GameData::Instance()->selectAdult + 53), 0,
                            engine::Guard(self, [this] {
                                TidlowCommon::DelayCallback(
                                    1, engine::Guard(engine::Ref<Game04Stage01_0>(this), [this] { EndInteraction(); }));
                            }));
    TidlowCommon::PlaySound(Voice("tidyig_1_{0}_joy"));
    if (auto* sk = Character()) TidlowCommon::SetSkeletonAnimation(sk, Ani("happy_done"), true);
}

void Game04Stage01_0::EndInteraction() {
    // The listener volume is static and so affects all sound. It must go back to 1 before Finish,
    // or what follows would be silent.
    engine::AudioListener::volume = 0;
    Morvo::Module::Sound::SoundManager::Instance()->StopAll();
    auto* screen = Morvo::Module::ScreenEffect::ScreenEffectManager::Instance()->Extension.get();
    if (screen) screen->ShowLoadingSprite(10, true);
    engine::Ref<Game04Stage01_0> self(this);
    TidlowCommon::DelayCallback(
        1, engine::Guard(self, [this] {
            if (auto* s = Morvo::Module::ScreenEffect::ScreenEffectManager::Instance()->Extension.get())
                s->HideLoadingSprite();
            engine::AudioListener::volume = 1;
            // Effect 5 was started by CheckFinish and is stopped here, before the scenery changes.
            if (auto* fx = EffectManager::Instance()) fx->StopEffect(5);
            if (!changeBackground.empty() && changeBackground[0]) changeBackground[0]->SetActive(false);
            if (changeBackground.size() > 1 && changeBackground[1]) changeBackground[1]->SetActive(true);
            Finish(nullptr);
        }));
}

}  // namespace Zaridar
