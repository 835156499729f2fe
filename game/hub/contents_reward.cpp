// The hub's rewards, round gauge and cut scenes: what runs between the scene start and the
// moment the child may tap again.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/storage/player_prefs.h"
#include "engine/tween/render_shortcuts.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "engine/ui/image.h"
#include "game/common/tidlow_common.h"
#include "game/data/game_data.h"
#include "game/hub/contents.h"
#include "game/sticker/sticker_data_manager.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using engine::Debug;
using engine::GameObject;
using engine::Outcome;
using engine::PlayerPrefs;
using engine::Transform;
using engine::Vector3;
using Top::Common::TidlowCommon;
namespace tw = engine::tween;

namespace {

// A negative int would wrap to a huge index here, so the range has to be checked before the cast.
size_t At(int i) { return static_cast<size_t>(i); }

// Null is accepted, so the result of get() on an unset or dead reference can be passed straight
// in.
void SetActive(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Switches the object that owns the transform, so a child lookup that came back null needs no test
// at the call.
void SetActive(Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}

// Every particle system on the object and below it.
std::vector<engine::ParticleSystem*> Trails(Transform* t) {
    std::vector<engine::ParticleSystem*> out;
    if (t) t->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(out, true);
    return out;
}

// The scale drops to zero at once and not through the tween, so the object is not seen at its old
// size first. It ends at 1 whatever the scale was before.
void ScaleUpFromZero(Transform* t, float duration, tw::Ease ease = tw::Ease::OutQuad) {
    if (!t) return;
    t->SetLocalScale({0, 0, 0});
    tw::Scale(t, 1.0f, duration).SetEase(ease);
}

// Ends at half alpha, so the hub stays visible behind a popup. The reset to 0 makes the fade start
// over when the back is still dimmed from the popup before.
void FadeBack(engine::SpriteRenderer* back, float duration) {
    if (!back) return;
    back->SetAlpha(0);
    tw::Fade(back, 0.5f, duration).SetEase(tw::Ease::Linear);
}

}  // namespace

// The star is child 1 of a goal, as BuildHub adds it. A goal number outside the list gives
// nullptr, so callers may pass clearCountSum - 1 even when that is -1.
Transform* Contents::GoalStar(int goal) const {
    if (goal < 0 || goal >= static_cast<int>(effGoalPos.size()) || !effGoalPos[At(goal)]) return nullptr;
    return Child(effGoalPos[At(goal)].get(), 1, "gauge goal");
}

// Sets each star on or off, so it also hides stars left from a higher count. A count of 2 shows
// goals 0 and 1; 0 or less hides them all.
void Contents::ShowGoalStars(int count) {
    for (int j = 0; j < static_cast<int>(effGoalPos.size()); ++j) SetActive(GoalStar(j), j < count);
}

// Four clears fill the bar, so 3 gives 0.75. The argument is a float because the tween in
// RewardFlight passes values between two whole counts.
void Contents::SetGaugeFill(float clears) {
    if (gaugeStick) gaugeStick->SetFillAmount(clears * 0.25f);
}

// ---- Outfits and gauge ----------------------------------------------------------------------

void Contents::CheckClothesId() {
    GameData* data = GameData::Instance();
    // -1 stands for "no outfit left to win", and it stays that way when the search below finds no
    // 0. SetGaugeImage, GetClothRoutine and NoStickerClothes test for it.
    getClothesId = -1;
    auto it = std::find(data->clothesIsOpen.begin(), data->clothesIsOpen.end(), 0);
    if (it == data->clothesIsOpen.end()) return;
    // The first locked outfit is the next one to be won: flags 1, 1, 0, 0 give id 2.
    getClothesId = static_cast<int>(it - data->clothesIsOpen.begin());
    // The outfit is opened and saved here, before its popup is shown, so leaving the scene halfway
    // through the animation does not lose it. getClothesId keeps the id, which is how
    // GetClothRoutine still knows what to show.
    if (clearCountSum == 4 && data->gameClear) {
        *it = 1;
        data->SaveOpenData();
    }
}

// Relies on getClothesId, so CheckClothesId has to run first. The fourth goal shows child 2, the
// gift, while an outfit is locked, and otherwise child 0 at 0.8 of its size. Child 1, the star, is
// left alone.
void Contents::SetGaugeImage() {
    if (effGoalPos.size() < 4 || !effGoalPos[3]) return;
    Transform* goal = effGoalPos[3].get();
    Transform* plain = Child(goal, 0, "gauge goal 3");
    Transform* gift = Child(goal, 2, "gauge goal 3");
    const bool allOpen = getClothesId == -1;
    const float s = allOpen ? 0.8f : 1.0f;
    goal->SetLocalScale({s, s, s});
    SetActive(plain, allOpen);
    SetActive(gift, !allOpen);
}

// Draws the gauge as it was before a fresh clear, so that RewardFlight can animate the last step.
// With clearCountSum 3 and gameClear set, two stars show and the bar stands at 0.5; without a
// fresh clear the bar is at 0.75 and SetGame adds the third star.
void Contents::InitGauge() {
    ShowGoalStars(clearCountSum - 1);
    SetGaugeFill(static_cast<float>(GameData::Instance()->gameClear ? clearCountSum - 1 : clearCountSum));
}

void Contents::SetGaugeActive() {
    GameData* data = GameData::Instance();
    // The stored value works the other way round: 0 or no entry shows the gauge, and other values
    // hide it. SetEffect later reads the object's active state to choose between the star flight
    // and the short path.
    data->gaugeActive = TidlowCommon::GetPrefsInt("Zaridar_GaugeActive", 0) == 0;
    SetActive(gauge.get(), data->gaugeActive);
}

// ---- After the intro and tutorial -----------------------------------------------------------

void Contents::SetGame() {
    Debug::Log("SetGame");
    Sound("bgm_contents");
    GameData* data = GameData::Instance();

    // The child index of the first active adult, or 0 if none is active. The narrations of the
    // popups and the outro are chosen with it.
    tempAdult = 0;
    if (parentParent)
        for (int k = 0; k < parentParent->childCount(); ++k)
            if (parentParent->GetChild(k)->gameObject()->activeSelf()) {
                tempAdult = k;
                break;
            }

    if (data->gameClear) {
        const int c = data->selectChar;
        const int g = data->selectGame;
        if (c < 0 || c > 4 || g < 0 || g > 4) {
            Debug::LogError(fmt::format("Contents: a clear of character {} in activity {} grants nothing", c, g));
        } else if (stickerManager) {
            // The character's own sticker, ids 0 to 4, comes first. Once that is owned, the one
            // for this character and activity follows: character 2 in activity 3 gives 2 + 15 + 5
            // = 22. If both are owned, getStickerId is not changed here.
            if (!stickerManager->IsOwn(c))
                getStickerId = c;
            else if (!stickerManager->IsOwn(c + 5 * g + 5))
                getStickerId = c + 5 * g + 5;
            // The sticker is acquired before its popup runs, so GetStickerRoutine only has to show
            // it.
            if (getStickerId >= 0) stickerManager->Acquire(getStickerId);
        }
        Debug::Log(fmt::format("sticker clothes  {0}   {1}", getStickerId, getClothesId));
        SetEffect(data->selectIndex);
    } else if (TidlowCommon::GetPrefsInt("Zaridar_Outro", 0) == 1) {
        // The round was filled earlier, but its outro did not get as far as the key reset in
        // IntroAgainRoutine. Input stays locked while the outro is played after two seconds.
        SetInput(false);
        ShowGoalStars(4);
        Later(2, [this] { Outro(); });
    } else {
        ShowGoalStars(clearCountSum);
        for (int k = 0; k < 5; ++k) {
            // The temp list holds the outfits last shown here, so a difference means the child
            // changed clothes since. Characters that are not on screen are skipped by the effect
            // but still brought up to date, so they don't sparkle late.
            if (data->clothesIndexTemp[At(k)] == data->clothesIndex[At(k)]) continue;
            Skeleton* sk = Character(k);
            if (sk && sk->gameObject()->activeInHierarchy()) {
                Sound("con_1_change_particle");
                PlayEffect(5, sk->transform()->position() + Vector3{0, 1, 0});
            }
            data->clothesIndexTemp[At(k)] = data->clothesIndex[At(k)];
        }
        data->SaveClothesData();
        SetInput(true);
    }

    // Stands after the branches above, so the clear that fills the gauge still takes the reward
    // path. A later SetGame without a fresh clear finds the key and takes the outro branch.
    // IntroAgainRoutine sets it back to 0.
    if (clearCountSum == 4) PlayerPrefs::SetInt("Zaridar_Outro", 1);  // reaches storage with the next save
}

// ---- Star burst and gauge fill --------------------------------------------------------------

void Contents::SetEffect(int index) {
    GameData* data = GameData::Instance();
    if (!gauge || !gauge->activeSelf()) {
        // With the gauge retired nothing more is to be won; the clear is consumed here so
        // that a later visit does not take it for a fresh one.
        data->gameClear = false;
        data->selectIndex = -1;
        // This path skips the popups and NoStickerClothes, so it has to end the turn itself:
        // either the outro starts or input is given back.
        Later(2.5f, [this] {
            if (clearCountSum == 4)
                Outro();
            else
                SetInput(true);
        });
        return;
    }

    const int n = effParent ? effParent->childCount() : 0;
    std::vector<int> rand(At(n));
    // Holds 0 to n - 1 once each before the shuffle, so in RewardFlight no two stars leave at the
    // same moment.
    for (int i = 0; i < n; ++i) rand[At(i)] = i;
    TidlowCommon::ShuffleIntArray(rand);

    // The burst starts one unit above the slot that was played. With an index of -1, or one
    // without a touch target, the stars burst from where their parent already is.
    if (effParent && index >= 0 && index < static_cast<int>(inputs.size()) && inputs[At(index)])
        effParent->SetPosition(inputs[At(index)]->transform()->position() + Vector3{0, 1, 0});

    for (int i = 0; i < n; ++i) {
        Transform* star = effParent->GetChild(i);
        star->gameObject()->SetActive(true);
        // The previous flight left the stars at a goal and faded out. Position, alpha and scale
        // are put back before the burst, or the second clear would show nothing.
        star->SetLocalPosition({0, 0, 0});
        if (i < static_cast<int>(effSprite.size()) && effSprite[At(i)]) effSprite[At(i)]->SetAlpha(1);
        const float scale = engine::Random::Range(0.7f, 1.1f);
        star->SetLocalScale({scale, scale, scale});
        // Steps of 36 spread the ten stars that BuildHub makes over a full circle: star 3 goes out
        // at 108. The random radius keeps the ring from looking too even.
        const engine::Vector2 to =
            TidlowCommon::GetAnglePos(engine::Random::Range(1.0f, 1.2f), 36.0f * static_cast<float>(i), 0, 0);
        tw::LocalMove(star, {to.x, to.y, 0}, 0.5f).SetEase(tw::Ease::OutBack);
        TidlowCommon::SetParticleEmission(Trails(star), true);
    }

    // The shuffled order is moved into the coroutine, which owns it from here on, since this
    // method returns before the stars leave.
    StartCoroutine(RewardFlight(std::move(rand)));
}

// The stars fly to the goal of this clear one by one in a shuffled order, then the gauge
// fills its next quarter and the sticker popup follows.
engine::Routine Contents::RewardFlight(std::vector<int> order) {
    // Lets the half-second burst tween of SetEffect finish before the stars are moved again.
    if (co_await Wait(0.5f) != Outcome::Completed) co_return;
    // This timer is made before the stars are sent and awaited after, so it runs beside their
    // delays. With ten stars these go from 0 to 0.9 seconds and a flight takes 0.5. The bar
    // therefore starts as the first star lands and fills for one second while the others arrive.
    engine::Completion fillStarts = Wait(0.5f);
    for (int i = 0; i < static_cast<int>(order.size()); ++i)
        StartCoroutine(StarFlight(i, static_cast<float>(order[At(i)]) * 0.1f));
    if (co_await fillStarts != Outcome::Completed) co_return;

    const int clears = clearCountSum;
    // The getter and the setter of the tween share this number, so it lives on the heap and stays
    // valid for as long as the tween holds them. It starts one clear below the target: 2 rising to
    // 3 moves the bar from 0.5 to 0.75.
    auto value = std::make_shared<float>(static_cast<float>(clears - 1));
    Ref<Contents> self(this);
    tw::Tween fill = tw::Tweening::To<float>([value] { return *value; },
                                             [this, self, value](float v) {
                                                 *value = v;
                                                 // The tween can outlive the component, so the
                                                 // reference is tested before the member call.
                                                 if (self) SetGaugeFill(v);
                                             },
                                             static_cast<float>(clears), 1.0f)
                         .SetEase(tw::Ease::Linear);
    if (co_await fill.Completion() != Outcome::Completed) co_return;

    Sound("con_1_star_02");
    Transform* goal3 = effGoalPos.size() >= 4 && effGoalPos[3] ? effGoalPos[3].get() : nullptr;
    Transform* plain = goal3 ? Child(goal3, 0, "gauge goal 3") : nullptr;
    // SetGaugeImage hides the plain goal when it shows the gift. In that case the fourth clear
    // lights no star, because the gift popup takes its place.
    const bool giftLook = clears == 4 && plain && !plain->gameObject()->activeSelf();
    if (!giftLook) SetActive(GoalStar(clears - 1), true);
    GetSticker();
}

// One star: to the goal, fading on the way, its trail off once it is gone.
engine::Routine Contents::StarFlight(int i, float delay) {
    if (co_await Wait(delay) != Outcome::Completed) co_return;
    // Looked up again after the wait, because the stars or their parent may have changed or gone
    // in the meantime.
    if (!effParent || i >= effParent->childCount()) co_return;
    Transform* star = effParent->GetChild(i);
    // Clear number 1 belongs to goal 0. A count outside the list gives no goal, and the star then
    // moves to its own position, which means it stays put and just fades.
    Transform* goal = clearCountSum >= 1 && clearCountSum <= static_cast<int>(effGoalPos.size())
                          ? effGoalPos[At(clearCountSum - 1)].get()
                          : nullptr;
    const Vector3 to = goal ? goal->position() : star->position();
    TidlowCommon::DoMoveVertical(star, to.x, to.y, 0.5f);
    if (co_await Wait(0.25f) != Outcome::Completed) co_return;
    // The fade starts halfway through the move and ends a quarter second after the star has
    // landed. The wait below matches its length, so the trail stops only when the star is
    // invisible. The object itself stays active.
    if (i < static_cast<int>(effSprite.size()) && effSprite[At(i)]) tw::Fade(effSprite[At(i)].get(), 0, 0.5f);
    if (co_await Wait(0.5f) != Outcome::Completed) co_return;
    if (effParent && i < effParent->childCount())
        TidlowCommon::SetParticleEmission(Trails(effParent->GetChild(i)), false);
}

// ---- Sticker popup --------------------------------------------------------------------------

void Contents::GetSticker() { StartCoroutine(GetStickerRoutine()); }

// The sticker pops up over the dimmed hub, rests three seconds, then shrinks into the sticker
// book button; the outfit gift follows.
engine::Routine Contents::GetStickerRoutine() {
    GameObject* box = !popupObjects.empty() ? popupObjects[0].get() : nullptr;
    if (box) {
        // The last run left the box shrunk to zero at the sticker button, so place and size are
        // restored even if the popup is then skipped.
        box->transform()->SetPosition({0, 0, 0});
        box->transform()->SetLocalScale({1, 1, 1});
    }
    GameData* data = GameData::Instance();
    // Having no sticker to show does not end the chain. GetCloth must still run, because that path
    // consumes the clear and leads to the step that gives input back.
    if (!data->gameClear || getStickerId < 0 || !box) {
        SetActive(popup.get(), false);
        SetActive(box, false);
        GetCloth();
        co_return;
    }
    // SetGame has already acquired the new sticker, so the count tested here includes it.
    if (OwnedStickerCount() == 3) Narration(tempAdult, 8);

    SetActive(popup.get(), true);
    SetActive(box, true);
    FadeBack(popupBack.get(), 0.2f);
    ScaleUpFromZero(Child(box->transform(), 0, "sticker popup"), 0.2f);
    if (popupSticker) {
        ScaleUpFromZero(popupSticker->transform(), 0.2f);
        // The lower bound was settled by the early exit above. With an id past the end of the
        // table the popup still appears, with the picture it had before.
        if (stickerManager && stickerManager->stickerResourceData &&
            getStickerId < static_cast<int>(stickerManager->stickerResourceData->datas.size()))
            popupSticker->SetSprite(stickerManager->stickerResourceData->datas[At(getStickerId)].reward);
    }
    Sound("con_1_reward");
    PlayEffect(2, {0, 0, 0});

    // The box is held through a Ref over the wait, since a raw pointer could not tell whether the
    // object was destroyed in those three seconds.
    Ref<GameObject> boxRef(box);
    if (co_await Wait(3) != Outcome::Completed) co_return;
    StopEffect(2);
    // If the box is gone, the flight is skipped but the chain goes on, or input would stay locked.
    if (!boxRef) {
        GetCloth();
        co_return;
    }
    Transform* t = boxRef->transform();
    tw::Scale(t, 0.0f, 0.5f).SetEase(tw::Ease::Linear);
    Sound("con_1_reward_get");
    Transform* button = ButtonChild(3);
    // Without a button to fly to, the target is the box's own place and it shrinks where it
    // stands.
    const Vector3 to = button ? button->position() : t->position();
    // Turns the end callback of the move into something the coroutine can await. The shrink
    // started above takes the same half second, so both are done when this completes.
    engine::Completion moved = engine::CompletionFromCallback(
        [&](Callback done) { TidlowCommon::DoMoveHorizontal(t, to.x, to.y, 0.5f, std::move(done)); });
    if (co_await moved != Outcome::Completed) co_return;
    if (Transform* b = ButtonChild(3)) TidlowCommon::ObjectCommonAnimationWave(b, 1, 0.15f);
    SetActive(popup.get(), false);
    // Both objects go off before the next step; GetClothRoutine switches the shared popup on again
    // if an outfit is due.
    SetActive(boxRef.get(), false);
    GetCloth();
}

// ---- Outfit gift ----------------------------------------------------------------------------

void Contents::GetCloth() { StartCoroutine(GetClothRoutine()); }

// On the fourth clear with an outfit still locked: the gift box opens on the outfit, which
// rests three seconds and then flies into the dress-up button.
engine::Routine Contents::GetClothRoutine() {
    GameObject* box = popupObjects.size() > 1 ? popupObjects[1].get() : nullptr;
    Transform* item = box ? Child(box->transform(), 1, "outfit popup") : nullptr;
    if (item) {
        // Undoes the shrink and flight of an earlier gift. The outfit stays hidden until the box
        // starts to open.
        item->SetLocalPosition({0, 0, 0});
        item->SetLocalScale({1, 1, 1});
        SetActive(item, false);
    }
    GameData* data = GameData::Instance();
    // The usual way out for clears one to three, and for a fourth with no outfit left.
    // NoStickerClothes then decides between praise, outro and giving input back.
    if (!(data->gameClear && clearCountSum == 4 && getClothesId >= 0) || !box) {
        SetActive(box, false);
        SetActive(popup.get(), false);
        NoStickerClothes();
        data->gameClear = false;
        co_return;
    }

    if (getClothesId == 1) Narration(tempAdult, 10);
    FadeBack(popupBack.get(), 0.5f);
    if (popupHalo) ScaleUpFromZero(popupHalo->transform(), 0.2f);
    if (popupClothes) ScaleUpFromZero(popupClothes->transform(), 0.2f);
    if (popupGift) ScaleUpFromZero(popupGift->transform(), 0.2f);
    if (popupClothes) {
        // Outfit 0 has no picture, so the list starts with outfit 1: id 3 uses clothesArr[2]. An
        // id without a picture is logged and the popup goes on with the old sprite.
        const int pic = getClothesId - 1;
        if (pic >= 0 && pic < static_cast<int>(clothesArr.size()))
            popupClothes->SetSprite(clothesArr[At(pic)]);
        else
            Debug::LogError(fmt::format("Contents: no picture for outfit {}", getClothesId));
    }
    SetActive(popup.get(), true);
    SetActive(box, true);
    if (popupGift) SetActive(popupGift->gameObject(), true);
    Sound("con_1_reward");
    Sound("con_1_box_appear");
    // Consumed before the waits, so leaving during the animation does not count the clear twice.
    // NoStickerClothes works from clearCountSum and getClothesId, which are still set.
    data->gameClear = false;

    Ref<Transform> itemRef(item);
    Ref<GameObject> boxRef(box);
    engine::Completion idle = Animate(popupGift.get(), "idle", false);
    // The gift plays its idle once to the end before it opens, so the length of that animation
    // sets the pause.
    if (co_await idle != Outcome::Completed) co_return;
    Animate(popupGift.get(), "open", false);
    Later(0.1f, [this] {
        PlayEffect(3, {0, 0, 0});
        // Halo and outfit are sent back to zero and grow a second time, now with an overshoot, a
        // tenth of a second after the lid starts to open.
        if (popupHalo) ScaleUpFromZero(popupHalo->transform(), 0.5f, tw::Ease::OutBack);
        if (popupClothes) ScaleUpFromZero(popupClothes->transform(), 0.5f, tw::Ease::OutBack);
    });
    SetActive(itemRef.get(), true);
    if (co_await Wait(3) != Outcome::Completed) co_return;
    StopEffect(3);
    // If the outfit object is gone, only its flight is left out. The popup is still closed and the
    // round still goes on.
    if (itemRef) {
        tw::Scale(itemRef.get(), 0.0f, 0.5f).SetEase(tw::Ease::Linear);
        Sound("con_1_reward_get");
        Transform* button = ButtonChild(2);
        const Vector3 to = button ? button->position() : itemRef->position();
        Transform* t = itemRef.get();
        engine::Completion moved = engine::CompletionFromCallback(
            [&](Callback done) { TidlowCommon::DoMoveHorizontal(t, to.x, to.y, 0.5f, std::move(done)); });
        if (co_await moved != Outcome::Completed) co_return;
    }
    if (Transform* b = ButtonChild(2)) TidlowCommon::ObjectCommonAnimationWave(b, 1, 0.15f);
    SetActive(boxRef.get(), false);
    SetActive(popup.get(), false);
    NoStickerClothes();
}

// ---- Praise or go on ------------------------------------------------------------------------

void Contents::NoStickerClothes() {
    // Praise stands in for a missing gift. Below four clears a sticker gives input back and no
    // sticker brings praise; on the fourth a sticker or outfit leads to the outro, and with
    // neither the praise runs first and then calls the outro itself.
    GameData* data = GameData::Instance();
    const bool sticker = getStickerId >= 0;
    if (clearCountSum < 4) {
        if (sticker)
            SetInput(true);
        else
            Praise();
    } else if (sticker || getClothesId >= 0) {
        Outro();
    } else {
        Praise();
    }
    data->selectIndex = -1;
    data->gameClear = false;
}

void Contents::Praise() { StartCoroutine(PraiseRoutine()); }

// The adult rises into view, praises, and sinks away again.
engine::Routine Contents::PraiseRoutine() {
    // Entries 0 and 1 are the sticker and outfit popups, so the praise panel of adult 1 is entry
    // 3.
    const int p = 2 + nowParent;
    GameObject* panel = p < static_cast<int>(popupObjects.size()) ? popupObjects[At(p)].get() : nullptr;
    Skeleton* sk = panel ? panel->GetComponentInChildren<Skeleton>(true) : nullptr;
    // Shared by the normal end and the early exits where the panel or figure is missing, so those
    // too either start the outro or unlock input.
    auto after = [this] {
        if (clearCountSum == 4)
            Outro();
        else
            SetInput(true);
    };
    if (!sk) {
        Debug::LogError("Contents: no praise panel for adult " + std::to_string(nowParent));
        after();
        co_return;
    }
    SetActive(popup.get(), true);
    SetActive(panel, true);
    FadeBack(popupBack.get(), 0.2f);
    Animate(sk, "idle", true);
    Ref<Skeleton> skRef(sk);
    Ref<GameObject> panelRef(panel);
    // The figure waits at -7.5, below the view, and rises to 0. The sink further down returns it
    // to -7.5, which is where the next praise has to find it.
    tw::Tween rise = tw::LocalMoveY(sk->transform(), 0, 0.5f).SetEase(tw::Ease::OutBack);
    if (co_await rise.Completion() != Outcome::Completed) co_return;
    if (!skRef) {
        after();
        co_return;
    }
    Sound(fmt::format("con_1_{0}_praise", nowParent));
    engine::Completion praised = Animate(skRef.get(), "praise", false);
    if (co_await praised != Outcome::Completed) co_return;
    if (!skRef) {
        after();
        co_return;
    }
    Animate(skRef.get(), "idle", true);
    tw::Tween sink = tw::LocalMoveY(skRef->transform(), -7.5f, 0.5f).SetEase(tw::Ease::InBack);
    if (co_await sink.Completion() != Outcome::Completed) co_return;
    SetActive(popup.get(), false);
    SetActive(panelRef.get(), false);
    after();
}

// ---- Cut scenes -----------------------------------------------------------------------------

void Contents::Outro() { StartCoroutine(OutroRoutine()); }

// At the white peak the buttons go and the characters turn; the adult speaks twice, the
// characters run off laughing with the dust in between, then the next round's intro.
engine::Routine Contents::OutroRoutine() {
    // Nothing in this routine unlocks input again. That is left to the new round, which IntroAgain
    // starts.
    SetInput(false);
    auto fade = TidlowCommon::FadeInWithColor(engine::Color::white(), 0.8f, 1.0f);
    if (co_await fade.peak != Outcome::Completed) co_return;
    SetActive(buttonObject.get(), false);
    for (int k = 0; charParent && k < charParent->childCount(); ++k) {
        // A negative x scale mirrors the figure, here towards the side it will run to. Inactive
        // characters are left as they are.
        Transform* t = charParent->GetChild(k);
        if (t->gameObject()->activeSelf()) t->SetLocalScale({-0.5f, 0.5f, 1});
    }
    Animate(Adult(GameData::Instance()->selectAdult), "done_01", true);
    engine::Completion first = Narration(tempAdult, 12);
    if (co_await first != Outcome::Completed) co_return;

    Sound("con_2_particle");
    PlayEffect(4, {0, 0, 0});
    Animate(Adult(GameData::Instance()->selectAdult), "done_02", true);
    // The second speech is started first and awaited only after the run has been set up, so the
    // characters leave while the adult is still talking.
    engine::Completion second = Narration(tempAdult, 14);
    for (auto& d : dust) {
        if (!d) continue;
        d->gameObject()->SetActive(true);
        Animate(d.get(), "fight", true);
    }
    const GameData* data = GameData::Instance();
    for (int k = 0; charParent && k < charParent->childCount(); ++k) {
        Transform* t = charParent->GetChild(k);
        if (!t->gameObject()->activeSelf()) continue;
        // The child index doubles as the character id, and there are five names, so a further
        // child would run without a laugh.
        if (k < 5) Sound(fmt::format("cut_{0}_laugh", data->charName[At(k)]));
        Animate(t->gameObject()->GetComponent<Skeleton>(), "03_contents/naughty", true);
        // The move is relative, so each character covers 14 units in two seconds from its own
        // slot. The dust gets the same distance and time and keeps its place among them.
        tw::MoveX(t, 14, 2).SetRelative().SetEase(tw::Ease::Linear);
    }
    Sound("con_2_move_fast");
    for (auto& d : dust)
        if (d) tw::MoveX(d->transform(), 14, 2).SetRelative().SetEase(tw::Ease::Linear);
    if (co_await second != Outcome::Completed) co_return;

    Animate(Adult(GameData::Instance()->selectAdult), "idle", true);
    IntroAgain();
}

void Contents::IntroAgain() { StartCoroutine(IntroAgainRoutine()); }

// Behind the white peak: the other adult, an empty gauge and a new round.
engine::Routine Contents::IntroAgainRoutine() {
    auto fade = TidlowCommon::FadeInWithColor(engine::Color::white(), 0.8f, 1.0f);
    if (co_await fade.peak != Outcome::Completed) co_return;
    GameData* data = GameData::Instance();
    PlayerPrefs::SetInt("Zaridar_Outro", 0);
    // The two adults take turns: 0 becomes 1, and anything else becomes 0.
    data->selectAdult = data->selectAdult == 0 ? 1 : 0;
    PlayerPrefs::SetInt("Zaridar_isVela", data->selectAdult);
    SetDatas();  // its saves carry the two keys above
    SetGaugeImage();
    StopEffect(4);
    // The counter and the bar are reset separately, because SetGaugeFill draws the number it is
    // given and doesn't read the counter.
    clearCountSum = 0;
    SetGaugeFill(0);
    Init(true);
}

void Contents::Intro() { StartCoroutine(IntroRoutine()); }

// The adult walks in on the characters fighting in a dust cloud; six seconds later, behind a
// white fade, everyone stands in place and the tutorial check follows.
engine::Routine Contents::IntroRoutine() {
    Sound("bgm_cut");
    SetParent(1);
    static constexpr float kDustX[4] = {-4.603f, -2.773f, 2.071f, 3.905f};
    for (size_t i = 0; i < dust.size() && i < 4; ++i) {
        if (!dust[i]) continue;
        // The outro moved the clouds 14 units to the right. Its tween is killed first, since one
        // still running would push them on after x has been reset. Height and depth are kept.
        tw::Tweening::KillTarget(dust[i]->transform());
        Vector3 p = dust[i]->transform()->position();
        p.x = kDustX[i];
        dust[i]->transform()->SetPosition(p);
    }
    const int adult = GameData::Instance()->selectAdult;
    Later(3, [this, adult] { Narration(adult, 2); });
    Animate(Adult(adult), "tutorial_00", true);
    Sound("cut_crash_bang");
    Sound(fmt::format("cut_start_{0}", adult));
    for (auto& d : dust) {
        if (!d) continue;
        d->gameObject()->SetActive(true);
        Animate(d.get(), "fight", true);
    }
    const GameData* data = GameData::Instance();
    for (int s = 0; s < kSlots; ++s) {
        const int c = charPosIndex[At(s)];
        Skeleton* sk = Character(c);
        if (!sk) continue;
        Sound(fmt::format("cut_{0}_laugh", data->charName[At(c)]));
        Animate(sk, "03_contents/naughty", true);
        Transform* t = sk->transform();
        // The curve goes out and comes back within one loop, so the endless restart shows no jump.
        // Random widths and times keep the fighters from shaking in step.
        tw::LocalMoveX(t, engine::Random::Range(0.1f, 0.2f), engine::Random::Range(0.5f, 1.0f))
            .SetRelative()
            .SetEase(curve)
            .SetLoops(-1, tw::LoopType::Restart);
        tw::LocalMoveY(t, engine::Random::Range(0.05f, 0.1f), engine::Random::Range(0.5f, 1.0f))
            .SetRelative()
            .SetEase(curve)
            .SetLoops(-1, tw::LoopType::Restart);
        // Slots 0 and 2 are mirrored and 1 and 3 are not, so the characters face each other in
        // pairs.
        t->SetLocalScale(s == 0 || s == 2 ? Vector3{-0.6f, 0.6f, 1} : Vector3{0.6f, 0.6f, 0.6f});
    }

    if (co_await Wait(6) != Outcome::Completed) co_return;
    auto fade = TidlowCommon::FadeInWithColor(engine::Color::white(), 0.8f, 1.0f);
    if (co_await fade.peak != Outcome::Completed) co_return;
    SetParent(0);
    for (int s = 0; s < kSlots; ++s) {
        Skeleton* sk = Character(charPosIndex[At(s)]);
        if (!sk) continue;
        Transform* t = sk->transform();
        // Rewinding first takes back the shake, which may have shifted a figure by up to 0.2. A
        // kill alone would leave it there, and after the kill there is nothing left to rewind.
        tw::Tweening::RewindTarget(t);
        tw::Tweening::KillTarget(t);
        // For normal play the two left slots are mirrored and the two right ones are not, at the
        // smaller scale of 0.5.
        t->SetLocalScale(s < 2 ? Vector3{-0.5f, 0.5f, 1} : Vector3{0.5f, 0.5f, 1});
    }
    PlayerPrefs::SetInt("Zaridar_Intro", 1);  // reaches storage with the next save
    for (auto& d : dust)
        if (d) d->gameObject()->SetActive(false);
    Animate(Adult(GameData::Instance()->selectAdult), "idle", true);
    CheckTutorial();
}

}  // namespace Zaridar
