// The hub's round: scene start, deal, layout, tutorial, input switch, idle hints and the
// launching of activities and reward scenes.
#include "game/hub/contents.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/platform/analytics.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/storage/player_prefs.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "engine/ui/event_system.h"
#include "game/common/tidlow_common.h"
#include "game/data/game_data.h"
#include "game/scene_move/ui_setter.h"
#include "game/sticker/sticker_data_manager.h"
#include "game/widgets/effect_manager.h"
#include "modules/input/user_input.h"
#include "modules/sound/sound_manager.h"
#include "services/analytics/analytics_manager.h"

namespace Zaridar {

using engine::Debug;
using engine::PlayerPrefs;
using engine::Transform;
using engine::Vector3;
using Top::Common::TidlowCommon;
namespace tw = engine::tween;

namespace {

constexpr const char* kContent = "Content";
constexpr const char* kClothesScene = "Zaridar04Clothes";

// Negative values must be ruled out before this cast, which would turn them into huge indices.
size_t At(int i) { return static_cast<size_t>(i); }

// Sorts a copy and compares it with 0 to 4, so a duplicate, a negative or a too large entry fails.
// A round that passes can use its entries as indices.
bool IsPermutation(const std::array<int, Contents::kPairs>& a) {
    std::array<int, Contents::kPairs> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < Contents::kPairs; ++i)
        if (sorted[At(i)] != i) return false;
    return true;
}

// Rotates one place to the right: the last element moves to the front.
void ShiftArrayRight(std::span<int> arr) {
    if (arr.empty()) return;
    // Through reverse iterators a left rotation by one becomes a right one: {0, 1, 2, 3, 4} turns
    // into {4, 0, 1, 2, 3}.
    std::rotate(arr.rbegin(), arr.rbegin() + 1, arr.rend());
}

}  // namespace

// ---- Small helpers --------------------------------------------------------------------------

tw::Tween Contents::Later(float seconds, Callback fn) {
    // The tween is handed back so that the caller can loop or kill it, as the hint timer needs.
    return TidlowCommon::DelayCallback(seconds, engine::Guard(Ref<Contents>(this), std::move(fn)));
}

engine::Completion Contents::Wait(float seconds) {
    return tw::Tweening::DelayedCall(
               seconds, [] {}, true)
        .Completion();
}

engine::Completion Contents::Sound(const std::string& key, Callback then) {
    // Calling an empty std::function throws, so a sound without a follow-up takes the call that
    // has no callback.
    if (then) return TidlowCommon::PlaySound(key, 0, engine::Guard(Ref<Contents>(this), std::move(then)));
    return TidlowCommon::PlaySound(key);
}

engine::Completion Contents::Narration(int adult, int base, Callback then) {
    // The adult's index shifts the clip number: base 4 gives narr_wonly_04 for adult 0 and
    // narr_wonly_05 for adult 1.
    return Sound(fmt::format("narr_wonly_{:02d}", adult + base), std::move(then));
}

engine::Completion Contents::Animate(Skeleton* sk, const std::string& chain, bool loop, Callback done) {
    // Turns the callback into a completion as well. The caller's own step runs before the
    // completion is reached, so a routine waiting on it finds that step already done.
    return engine::CompletionFromCallback([&](Callback reached) {
        Callback both = [done = std::move(done), reached] {
            if (done) done();
            reached();
        };
        // A missing skeleton still completes, through a zero delay, so a chain such as the
        // tutorial goes on without its figure.
        if (!sk) {
            Debug::LogError("Contents: no skeleton for \"" + chain + "\"");
            Later(0, std::move(both));
            return;
        }
        TidlowCommon::SetSkeletonAnimation(sk, chain, loop, true, engine::Guard(Ref<Contents>(this), std::move(both)));
    });
}

// Lookups by index under the scene's parents come through here: a missing parent or child is
// logged and gives null, so callers only have to test the pointer.
Transform* Contents::Child(Transform* parent, int index, const char* what) const {
    if (!parent || index < 0 || index >= parent->childCount()) {
        Debug::LogError(fmt::format("Contents: {} has no child {}", what, index));
        return nullptr;
    }
    return parent->GetChild(index);
}

// Takes a character, not a slot; callers translate a slot through charPosIndex first.
Contents::Skeleton* Contents::Character(int c) const {
    Transform* t = Child(charParent.get(), c, "charParent");
    return t ? t->gameObject()->GetComponent<Skeleton>() : nullptr;
}

Contents::Skeleton* Contents::Adult(int k) const {
    Transform* t = Child(parentParent.get(), k, "parentParent");
    return t ? t->gameObject()->GetComponent<Skeleton>() : nullptr;
}

Transform* Contents::ButtonChild(int index) const { return Child(buttonObject.get(), index, "buttonObject"); }

void Contents::PlayEffect(int index, Vector3 pos) {
    if (EffectManager* m = EffectManager::Instance())
        m->PlayEffect(index, pos);
    else
        Debug::LogError(fmt::format("Contents: no effect manager for effect {}", index));
}

void Contents::StopEffect(int index) {
    if (EffectManager* m = EffectManager::Instance()) m->StopEffect(index);
}

// Without a sticker store the count is 0, so Init's test for a full collection fails.
int Contents::OwnedStickerCount() const {
    return stickerManager ? static_cast<int>(stickerManager->GetOwnStickerIdList().size()) : 0;
}

// ---- Engine entry points --------------------------------------------------------------------

void Contents::Start() {
    GameData* data = GameData::Instance();
    if (soundSourceData) Morvo::Module::Sound::SoundManager::Instance()->InitSoundSourceData(soundSourceData);
    engine::Application::targetFrameRate = 60;
    AnalyticsManager::Instance()->ContentsPlaytimeStart(kContent);

    // HintTick walks the slots in this shuffled order, so the hints do not follow the slot order.
    nonTouch = {0, 1, 2, 3};
    TidlowCommon::ShuffleIntArray(nonTouch);

    if (!stickerManager) {
        Debug::LogError("Contents: no sticker store; stickers are neither granted nor counted");
    } else if (!stickerManager->IsOwn(0)) {
        // The first-run gift.
        stickerManager->Acquire(0);
        stickerManager->Acquire(1);
    }

    charPosIndex.fill(0);
    gameIndex.fill(0);
    gameClear.fill(0);
    getStickerId = -1;

    // Both loads come before Init, whose layout dresses the characters from the game data's
    // clothesIndex.
    data->LoadClothesData();
    data->LoadOpenData();

    // Until the intro flag is stored, each start deals and saves a new round; afterwards the
    // stored one is used.
    if (TidlowCommon::GetPrefsInt("Zaridar_Intro", 0) != 0) {
        LoadIntArray("charPosIndex", charPosIndex);
        LoadIntArray("gameIndex", gameIndex);
        LoadIntArray("gameClear", gameClear);
        if (!ValidRound()) {
            // A damaged round cannot be shown; a fresh one keeps the hub playable.
            Debug::LogError("Contents: the stored round is damaged; dealing a new one");
            SetDatas();
        }
    } else {
        Debug::Log("Contents: no intro seen yet, dealing the first round");
        SetDatas();
    }

    SetInput(false);

    int adult = TidlowCommon::GetPrefsInt("Zaridar_isVela", 0);
    // Any other value would match neither adult in Init's loop and leave the scene without one.
    if (adult != 0 && adult != 1) {
        Debug::LogError(fmt::format("Contents: stored adult {} is not 0 or 1; using 0", adult));
        adult = 0;
    }
    data->selectAdult = adult;

    // The clear brought back by an activity is marked and saved before the sum below, so the count
    // and the layout already include it. An index outside the four slots marks nothing and the
    // clear is taken back.
    if (data->gameClear) {
        if (data->selectIndex >= 0 && data->selectIndex < kSlots) {
            gameClear[At(data->selectIndex)] = 1;
            SaveIntArray("gameClear", gameClear);
        } else {
            Debug::LogError(
                fmt::format("Contents: a clear came back for slot {}; nothing is marked", data->selectIndex));
            data->gameClear = false;
        }
    }

    // The hidden pair's entry stays 0, so the sum runs from 0 to 4.
    clearCountSum = std::accumulate(gameClear.begin(), gameClear.end(), 0);
    Init(false);
}

// Time spent paused is kept out of the play time by closing the measurement and opening a new one.
void Contents::OnApplicationPause(bool paused) {
    if (paused)
        AnalyticsManager::Instance()->ContentsPlaytimeEnd();
    else
        AnalyticsManager::Instance()->ContentsPlaytimeStart(kContent);
}

// The hint timer loops without end and has to be stopped with the hub.
void Contents::OnDestroy() { KillTween(); }

// ---- Stored round ---------------------------------------------------------------------------

void Contents::SaveIntArray(const std::string& key, std::span<const int> arr) {
    // Each element has its own key: entry 2 of charPosIndex is stored as Zaridar_charPosIndex_2.
    // LoadIntArray builds the same keys, so a change to the format here must be made there too and
    // loses rounds already stored.
    for (size_t i = 0; i < arr.size(); ++i) TidlowCommon::SetPrefsInt(fmt::format("Zaridar_{0}_{1}", key, i), arr[i]);
}

void Contents::LoadIntArray(const std::string& key, std::span<int> arr, int defaultInt) {
    // With the default of 0, a round that was never saved loads as all zeros, which ValidRound
    // rejects because it is no permutation.
    for (size_t i = 0; i < arr.size(); ++i)
        arr[i] = TidlowCommon::GetPrefsInt(fmt::format("Zaridar_{0}_{1}", key, i), defaultInt);
}

bool Contents::ValidRound() const {
    if (!IsPermutation(charPosIndex) || !IsPermutation(gameIndex)) return false;
    for (int i = 0; i < kPairs; ++i) {
        const int v = gameClear[At(i)];
        // A slot may be 0 or 1, the hidden fifth entry only 0: {1, 0, 0, 1, 0} passes and {0, 0,
        // 0, 0, 1} does not.
        if (v != 0 && (v != 1 || i == kPairs - 1)) return false;
    }
    return true;
}

// ---- Deal -----------------------------------------------------------------------------------

void Contents::SetDatas() {
    Debug::Log("SetDatas()");
    gameClear.fill(0);
    // Both arrays start as 0 to 4 and are then only shuffled or rotated, so each character and
    // each activity appears exactly once in a round.
    std::iota(charPosIndex.begin(), charPosIndex.end(), 0);
    std::iota(gameIndex.begin(), gameIndex.end(), 0);
    TidlowCommon::SuffleIntArr(charPosIndex);
    TidlowCommon::SuffleIntArr(gameIndex);

    // A missing pair sticker is always on offer in some slot.
    std::vector<int> missing;
    if (stickerManager)
        for (int id = 5; id < 30; ++id)
            if (!stickerManager->IsOwn(id)) missing.push_back(id);
    // -1 stands for no sticker to offer: either the store is absent or ids 5 to 29 are all owned.
    // The shuffled deal then stays as it is.
    const int pick = missing.empty() ? -1 : missing[At(engine::Random::Range(0, static_cast<int>(missing.size())))];
    if (pick >= 5) {
        // A pair sticker's id is 5 * (activity + 1) + character. Id 13 gives character 3 and
        // activity 1; the ends of the range, 5 and 29, give pair 0, 0 and pair 4, 4.
        const int c = pick % 5;
        const int g = pick / 5 - 1;
        const int b = engine::Random::Range(0, kSlots);
        // Rotating until slot b holds the wanted value keeps the array a permutation, and five
        // entries need at most four turns. For character 3 in slot 3, {0, 1, 3, 2, 4} needs one
        // turn and becomes {4, 0, 1, 3, 2}.
        for (int i = 0; i < 5 && charPosIndex[At(b)] != c; ++i) ShiftArrayRight(charPosIndex);
        for (int i = 0; i < 5 && gameIndex[At(b)] != g; ++i) ShiftArrayRight(gameIndex);
    }

    const GameData* data = GameData::Instance();
    for (int s = 0; s < kSlots; ++s)
        engine::analytics::LogEvent(fmt::format("contents_show_{0}_{1}", data->charNameUpper[At(charPosIndex[At(s)])],
                                                data->gameName[At(gameIndex[At(s)])]));

    // The emptied clears are saved along with the deal; clears of the previous round would
    // otherwise be read against the new pairs.
    SaveIntArray("charPosIndex", charPosIndex);
    SaveIntArray("gameIndex", gameIndex);
    SaveIntArray("gameClear", gameClear);
}

// ---- Layout ---------------------------------------------------------------------------------

void Contents::Init(bool value) {
    Debug::Log("Init");
    CheckClothesId();
    SetGaugeImage();
    GameData* data = GameData::Instance();
    nowParent = data->selectAdult;

    // 30 is the whole collection, ids 0 to 29, so the flag waits for the last sticker and for a
    // round without a clear.
    if (clearCountSum == 0 && getClothesId == -1 && OwnedStickerCount() == 30)
        TidlowCommon::SetPrefsInt("Zaridar_GaugeActive", 1);

    InitGauge();

    // Both adults and backgrounds are set on each pass, so the one not chosen is switched off too.
    for (int k = 0; k < 2; ++k) {
        const bool shown = k == nowParent;
        if (Transform* bg = Child(backgroundParent.get(), k, "backgroundParent")) bg->gameObject()->SetActive(shown);
        if (Skeleton* adult = Adult(k)) {
            adult->gameObject()->SetActive(shown);
            if (shown) Animate(adult, "idle", true);
        }
    }
    SetParent(0);
    LayoutSlots();

    // The intro plays while its flag is unset or when the caller asks for it through `value`;
    // otherwise the round is shown at once.
    if (TidlowCommon::GetPrefsInt("Zaridar_Intro", 0) == 0 || value)
        Intro();
    else
        CheckTutorial();
}

void Contents::SetParent(int index) {
    const int adult = GameData::Instance()->selectAdult;
    Skeleton* sk = Adult(adult);
    Transform* anchors = Child(parentPosParent.get(), adult, "parentPosParent");
    Transform* place = anchors ? Child(anchors, 0, "adult anchors") : nullptr;
    if (!sk) return;
    const float s = index != 0 ? 0.6f : 0.5f;
    sk->transform()->SetLocalScale({s, s, s});
    // Without an anchor the adult is still scaled and stays where it is.
    if (place) sk->transform()->SetPosition(place->position());
}

void Contents::LayoutSlots() {
    const GameData* data = GameData::Instance();
    for (int s = 0; s < kSlots; ++s) {
        const int c = charPosIndex[At(s)];
        Skeleton* sk = Character(c);
        Transform* place = Child(posParent.get(), s, "posParent");
        if (!sk) continue;
        // A tween still running on the figure would overwrite the position and scale set below.
        tw::Tweening::KillTarget(sk->transform());
        TidlowCommon::ChangeSkeletonSkin(sk, fmt::format("clothes_{0}", data->clothesIndex[At(c)]));
        sk->gameObject()->SetActive(true);
        if (place) sk->transform()->SetPosition(place->position());
        // The negative x scale mirrors the figures in slots 0 and 1 against those in 2 and 3. The
        // middle slots, 1 and 2, also get a higher sorting order than the outer two.
        sk->transform()->SetLocalScale(s < 2 ? Vector3{-0.5f, 0.5f, 1} : Vector3{0.5f, 0.5f, 1});
        TidlowCommon::ChangeSkeletonOrder(sk, s == 1 || s == 2 ? 6 : 3);
    }
    // Entry 4 has no slot, but its figure may have been shown in an earlier round and has to be
    // switched off.
    if (Skeleton* hidden = Character(charPosIndex[kPairs - 1])) hidden->gameObject()->SetActive(false);
}

// ---- Slots and tutorial ---------------------------------------------------------------------

void Contents::CheckTutorial() {
    Debug::Log("CheckTutorial");
    SetGaugeActive();
    if (buttonObject) buttonObject->gameObject()->SetActive(true);

    GameData* data = GameData::Instance();
    for (int s = 0; s < kSlots; ++s) {
        const int c = charPosIndex[At(s)];
        const int g = gameIndex[At(s)];
        Skeleton* sk = Character(c);
        Transform* icon = Child(iconParent.get(), g, "iconParent");
        if (sk) TidlowCommon::ChangeSkeletonSkin(sk, fmt::format("clothes_{0}", data->clothesIndex[At(c)]));
        engine::analytics::LogEvent(
            fmt::format("session_start_Clothes_{0}_{1}", data->charNameUpper[At(c)], data->clothesIndex[At(c)] + 1));

        if (gameClear[At(s)] <= 0) {
            if (icon && sk) {
                Transform* anchor = Child(sk->transform(), 0, "character");
                // The old endless float must end before the icon is placed again, or it would go
                // on moving the icon away from its new anchor.
                tw::Tweening::KillTarget(icon);
                icon->gameObject()->SetActive(true);
                if (anchor) icon->SetPosition(anchor->position());
                // The move is relative, so it starts from the anchor position set just before.
                // Random height and duration keep the icons from floating in step.
                tw::MoveY(icon, engine::Random::Range(0.07f, 0.09f), engine::Random::Range(3.0f, 3.5f))
                    .SetRelative()
                    .SetEase(curve)
                    .SetLoops(-1, tw::LoopType::Restart);
            }
            Animate(sk, fmt::format("03_contents/bad_{0}_00", charAni[At(g)]), true);
        } else {
            if (icon) {
                tw::Tweening::KillTarget(icon);
                icon->gameObject()->SetActive(false);
            }
            // Only the slot launched last gets the star and its sound; slots cleared earlier just
            // show the good animation.
            if (s == data->selectIndex && sk) {
                Sound("con_1_star_01");
                PlayEffect(1, sk->transform()->position() + Vector3{0, 1, 0});
            }
            Animate(sk, "03_contents/good_01-03_contents/good_00", true);
        }
    }
    if (Transform* hidden = Child(iconParent.get(), gameIndex[kPairs - 1], "iconParent")) {
        tw::Tweening::KillTarget(hidden);
        hidden->gameObject()->SetActive(false);
    }

    // Both ways lead to SetGame: directly when the tutorial has been seen, otherwise through
    // EndTutorial.
    if (TidlowCommon::GetPrefsInt("Zaridar_Tutorial", 0) != 0) {
        SetGame();
        return;
    }
    StartTutorial();
}

void Contents::StartTutorial() {
    Sound("bgm_contents");
    // The two masks are placed on button children 2 and 3. A missing mask or button is skipped and
    // does not hold up the tutorial.
    for (int i = 0; i < 2 && i < static_cast<int>(tutoMask.size()); ++i)
        if (Transform* button = ButtonChild(2 + i); button && tutoMask[At(i)])
            tutoMask[At(i)]->SetPosition(button->position());
    if (tutorial) tutorial->SetActive(true);
    engine::analytics::LogEvent("session_start_Intro_Tutorial");
    Sound("tuto_in");
    if (!tutoVela) {
        Debug::LogError("Contents: no tutorial adult; the tutorial is skipped");
        EndTutorial();
        return;
    }
    Ref<Contents> self(this);
    // Each step starts the next from its completion: slide in, two narrations with their
    // animations, slide out, EndTutorial. A new step has to keep this chain unbroken, since its
    // end marks the tutorial as seen and goes on to SetGame.
    tw::LocalMoveY(tutoVela->transform(), 0, 0.5f).SetEase(tw::Ease::OutBack).OnComplete(engine::Guard(self, [this] {
        const int adult = GameData::Instance()->selectAdult;
        Animate(tutoVela.get(), "tutorial_01", true);
        Narration(adult, 4, [this, adult] {
            Animate(tutoVela.get(), "tutorial_02", true);
            Narration(adult, 6, [this] {
                Animate(tutoVela.get(), "idle", true);
                Sound("tuto_out");
                // The figure may be gone after the narrations; ending at once keeps the chain from
                // stalling without a tween to wait for.
                if (!tutoVela) return EndTutorial();
                tw::LocalMoveY(tutoVela->transform(), -7.5f, 0.5f)
                    .SetEase(tw::Ease::InBack)
                    .OnComplete(engine::Guard(Ref<Contents>(this), [this] { EndTutorial(); }));
            });
        });
    }));
}

void Contents::EndTutorial() {
    if (tutorial) tutorial->SetActive(false);
    PlayerPrefs::SetInt("Zaridar_Tutorial", 1);  // reaches storage with the next save
    SetGame();
}

// ---- Input and hints ------------------------------------------------------------------------

void Contents::KillTween() { tween.Kill(); }

void Contents::SetInput(bool value) {
    // The old timer goes first in both directions, so switching on twice still leaves one timer
    // and starts its four seconds anew.
    KillTween();
    if (value) {
        tween = Later(4, [this] { HintTick(); });
        tween.SetLoops(-1, tw::LoopType::Restart);
    }
    // The click handlers for slots, outfits and stickers test this flag themselves, so a tap that
    // still reaches them while the input is off does nothing.
    inputOn_ = value;
    if (eventSystem) eventSystem->SetEnabled(value);
    canTouchParent = value;
    for (auto& input : inputs)
        if (input) input->SetEnabled(value);
}

// Takes the next uncleared slot in the shuffled order, trying each slot at most once. With
// nonTouch {2, 0, 3, 1}, index 0 and slot 2 cleared, the index moves to 1 and slot 0 gets the
// hint.
void Contents::HintTick() {
    int slot = -1;
    for (int tries = 0; tries < kSlots; ++tries) {
        const int candidate = nonTouch[At(nonTouchIndex % kSlots)];
        if (gameClear[At(candidate)] < 1) {
            slot = candidate;
            break;
        }
        ++nonTouchIndex;
    }
    if (slot < 0) {
        // Every slot is cleared but the round's end never came: finish the round now rather
        // than leave the child with nothing to pick.
        Debug::LogWarning("Contents: all four slots are cleared; ending the round");
        Outro();
        return;
    }
    const int c = charPosIndex[At(slot)];
    const int g = gameIndex[At(slot)];
    if (Skeleton* sk = Character(c)) TidlowCommon::ObjectNoneTouch(sk->transform(), 1.1f, 0.2f);
    Sound(fmt::format("{0}_guide_{1:02d}", GameData::Instance()->charName[At(c)], g + 1));
    if (g == 4) Sound("con_1_stomach_growl");
    // The chain ends in the same _00 animation that CheckTutorial loops, so the figure falls back
    // to its waiting state after the hint.
    Animate(Character(c), fmt::format("03_contents/bad_{0}_01-03_contents/bad_{0}_00", charAni[At(g)]), true);
    // Moves past the slot just hinted, so the next tick picks another one while more than one is
    // open.
    ++nonTouchIndex;
}

// ---- Taps -----------------------------------------------------------------------------------

void Contents::OnClickButton(int index) {
    // Index 4 is refused as well: it is a valid array entry but names the hidden pair.
    if (index < 0 || index >= kSlots) {
        Debug::LogError(fmt::format("Contents: there is no slot {}", index));
        return;
    }
    if (!inputOn_) return;
    GameData* data = GameData::Instance();
    const int c = charPosIndex[At(index)];
    const int g = gameIndex[At(index)];
    Skeleton* sk = Character(c);

    if (gameClear[At(index)] < 1) {
        // Switched off first, so a second tap during the scaling cannot launch again.
        SetInput(false);
        data->selectChar = c;
        data->selectGame = g;
        // The slot is kept in the game data because it must outlive this scene: on return Start
        // marks it as cleared and CheckTutorial gives it the star. testGame is reset since a test
        // launch may have left it true.
        data->selectIndex = index;
        data->testGame = false;
        AnalyticsManager::Instance()->ContentsPlaytimeEnd();
        AnalyticsManager::Instance()->ContentsClick(
            fmt::format("{0}_{1}", data->charNameUpper[At(c)], data->gameName[At(g)]));
        Sound("con_1_select");
        if (!sk) return LaunchSelected();
        Transform* t = sk->transform();
        const Vector3 scale = t->localScale();
        // Two Yoyo loops scale up and back in 0.4 seconds. The factor keeps the sign, so a
        // mirrored figure goes from -0.5 to -0.6 and back without turning round. Only the y tween
        // carries the callback, so the launch happens once.
        tw::ScaleX(t, scale.x * 1.2f, 0.2f).SetEase(tw::Ease::Linear).SetLoops(2, tw::LoopType::Yoyo);
        tw::ScaleY(t, scale.y * 1.2f, 0.2f)
            .SetEase(tw::Ease::Linear)
            .SetLoops(2, tw::LoopType::Yoyo)
            .OnComplete(engine::Guard(Ref<Contents>(this), [this] { LaunchSelected(); }));
        return;
    }

    // While good_01 is still running a further tap is ignored, so quick taps neither restart the
    // animation nor repeat the sound.
    if (!sk || sk->AnimationName(0) == "03_contents/good_01") return;
    Sound(fmt::format("con_1_{0}_reward", data->charName[At(c)]));
    Animate(sk, "03_contents/good_01-03_contents/good_00", true);
}

void Contents::LaunchSelected() {
    const GameData* data = GameData::Instance();
    const std::string& scene = data->gameSceneScene[At(data->selectGame)];
    if (!engine::SceneManager::HasScene(scene)) return RestoreAfterFailedMove(scene);
    UISetter::OnMoveToScene(scene, UISetter::EffectType::LoadingAnimation);
}

void Contents::RestoreAfterFailedMove(const std::string& sceneName) {
    Debug::LogError("Contents: the scene \"" + sceneName + "\" is not available; staying in the hub");
    // Undoes what OnClickButton did before the launch: the slot is forgotten, the play time runs
    // again and the input, with its hint timer, comes back.
    GameData::Instance()->selectIndex = -1;
    AnalyticsManager::Instance()->ContentsPlaytimeStart(kContent);
    SetInput(true);
}

void Contents::OnClickParent(Skeleton* sk) {
    if (!canTouchParent || !sk) return;
    // The upper bound is exclusive: n is 1 to 3 and selects the sound and the animation together.
    const int n = engine::Random::Range(1, 4);
    // Blocks further touches until the callback below, so one reaction ends before another starts.
    canTouchParent = false;
    Sound(fmt::format("con_1_{0}_touch_{1:02d}", GameData::Instance()->selectAdult, n));
    // The hub's guard does not cover the skeleton, which may be gone by the callback, so it is
    // held by a reference that can be tested.
    Ref<Skeleton> skRef(sk);
    Animate(sk, fmt::format("touch_{0:02d}", n), false, [this, skRef] {
        // The input may have gone off meanwhile (a slot was tapped): the adult stays still then.
        canTouchParent = inputOn_;
        if (skRef) Animate(skRef.get(), "idle", true);
    });
}

void Contents::OnClickClothesButton() {
    if (!inputOn_) return;
    // Tested before the input goes off, so a missing scene leaves the hub as it was, with nothing
    // to restore.
    if (!engine::SceneManager::HasScene(kClothesScene)) {
        Debug::LogError(std::string("Contents: the scene \"") + kClothesScene + "\" is not available");
        return;
    }
    SetInput(false);
    AnalyticsManager::Instance()->ContentsPlaytimeEnd();
    AnalyticsManager::Instance()->ContentsClick("Clothes");
    TidlowCommon::JustFadeInWhite([] { engine::SceneManager::LoadScene(kClothesScene); });
}

void Contents::OnClickStickerButton() {
    if (!inputOn_) return;
    int map = TidlowCommon::GetPrefsInt("Zaridar_Last_StickerMap_index", 0);
    if (map < 0 || map > 3) {
        Debug::LogError(fmt::format("Contents: stored sticker map {} is not 0-3; opening the first", map));
        map = 0;
    }
    // Stored maps count from 0 and scene names from 1: map 2 opens ZaridarStickerMap03.
    const std::string scene = fmt::format("ZaridarStickerMap0{0}", map + 1);
    if (!engine::SceneManager::HasScene(scene)) {
        Debug::LogError("Contents: the scene \"" + scene + "\" is not available");
        return;
    }
    SetInput(false);
    AnalyticsManager::Instance()->ContentsPlaytimeEnd();
    AnalyticsManager::Instance()->ContentsClick("Sticker");
    // The name is captured by value because the local string may be gone when the fade calls back.
    TidlowCommon::JustFadeInWhite([scene] { engine::SceneManager::LoadScene(scene); });
}

void Contents::GetItems() {
    GameData* data = GameData::Instance();
    // Leaves the last entry out. Writing i + 1 < size() also holds for an empty list, where size()
    // - 1 would wrap to a huge number.
    for (size_t i = 0; i + 1 < data->clothesIsOpen.size(); ++i) {
        data->clothesIsOpen[i] = 1;
        data->SaveOpenData();
    }
    if (!stickerManager) return;
    // Owned stickers are skipped and id 10 is left out. By the numbering in SetDatas that is
    // character 0 with activity 1, so if it is still missing the next deal offers that pair.
    for (int id = 0; id < 30; ++id)
        if (id != 10 && !stickerManager->IsOwn(id)) stickerManager->Acquire(id);
}

}  // namespace Zaridar
