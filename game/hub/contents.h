#pragma once
// The content-select hub: deals rounds of character-and-activity pairs over four slots,
// launches the chosen activity, rewards a clear when the hub comes back (stars into the round
// gauge, a sticker, an outfit on the fourth clear, or the adult's praise) and plays the intro
// and outro cut scenes of a round. Every step after the scene start waits for a delay, a tween
// or animation completion or the end of a narration; the cut scenes and the reward flight are
// routines of the hub, so they stop with it. The input stays off until a chain ends.
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/completion.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
class Transform;
class SpriteRenderer;
namespace ui {
class EventSystem;
class Image;
}  // namespace ui
namespace skeleton {
class SkeletonAnimation;
}
}  // namespace engine

namespace Morvo::Module::Input {
class UserInput;
}
namespace Morvo::Module::Sound {
class SoundSourceData;
}

namespace Zaridar {

class StickerDataManager;

class Contents : public engine::Behaviour {
public:
    template <typename T>
    using Ref = engine::Ref<T>;
    using Skeleton = engine::skeleton::SkeletonAnimation;

    static constexpr int kSlots = 4;
    static constexpr int kPairs = 5;

    // ---- Round state (entries 0-3 are the slots, entry 4 the hidden pair) ----
    std::array<int, kPairs> charPosIndex{};
    std::array<int, kPairs> gameIndex{};
    std::array<int, kPairs> gameClear{};
    int clearCountSum = 0;

    std::array<std::string, 5> charAni{"toilet", "teeth", "shower", "clean", "meal"};
    std::array<int, kSlots> nonTouch{0, 1, 2, 3};
    int nonTouchIndex = 0;
    int nowParent = 0;
    int tempAdult = 0;
    bool canTouchParent = false;
    int getStickerId = -1;
    int getClothesId = -1;
    engine::tween::Tween tween;  // the repeating hint timer

    // ---- Scene references ----
    std::shared_ptr<Morvo::Module::Sound::SoundSourceData> soundSourceData;
    Ref<engine::ui::EventSystem> eventSystem;
    Ref<engine::Transform> backgroundParent;
    Ref<engine::Transform> parentParent;
    Ref<engine::Transform> parentPosParent;
    Ref<engine::Transform> posParent;
    Ref<engine::Transform> charParent;
    Ref<engine::Transform> iconParent;
    engine::AnimationCurve curve;
    std::vector<Ref<Skeleton>> dust;
    std::vector<std::shared_ptr<engine::Sprite>> clothesArr;
    Ref<StickerDataManager> stickerManager;
    Ref<engine::Transform> buttonObject;
    std::vector<Ref<Morvo::Module::Input::UserInput>> inputs;

    Ref<engine::GameObject> popup;
    Ref<engine::SpriteRenderer> popupBack;
    std::vector<Ref<engine::GameObject>> popupObjects;
    Ref<engine::SpriteRenderer> popupSticker;
    Ref<engine::SpriteRenderer> popupClothes;
    Ref<engine::GameObject> popupHalo;
    Ref<Skeleton> popupGift;

    Ref<engine::GameObject> tutorial;
    Ref<Skeleton> tutoVela;
    std::vector<Ref<engine::Transform>> tutoMask;

    Ref<engine::Transform> effParent;
    std::vector<Ref<engine::SpriteRenderer>> effSprite;
    std::vector<Ref<engine::Transform>> effGoalPos;
    Ref<engine::GameObject> gauge;
    Ref<engine::ui::Image> gaugeStick;

    // ---- Bound in the scene ----
    void OnClickButton(int index);
    void OnClickParent(Skeleton* sk);
    void OnClickClothesButton();
    void OnClickStickerButton();
    void GetItems();
    void KillTween();

    // ---- Round, layout and input ----
    void SetInput(bool value);
    void SetDatas();
    void Init(bool value = false);
    void SetParent(int index);
    void CheckTutorial();
    void SaveIntArray(const std::string& key, std::span<const int> arr);
    void LoadIntArray(const std::string& key, std::span<int> arr, int defaultInt = 0);

    // ---- Rewards, gauge and cut scenes ----
    void CheckClothesId();
    void SetGaugeImage();
    void InitGauge();
    void SetGaugeActive();
    void SetGame();
    void SetEffect(int index);
    void GetSticker();
    void GetCloth();
    void NoStickerClothes();
    void Outro();
    void IntroAgain();
    void Intro();

    // Whether the slots, the adult and the UI buttons take touches now.
    bool inputOn() const { return inputOn_; }

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    using Callback = std::function<void()>;

    // Runs `fn` after `seconds` of real time, only while the hub lives.
    engine::tween::Tween Later(float seconds, Callback fn);
    // `seconds` of real time, for the routines.
    static engine::Completion Wait(float seconds);
    // Plays a sheet key; `then` follows its first clip, only while the hub lives, and so does
    // the returned completion.
    engine::Completion Sound(const std::string& key, Callback then = {});
    // Narration "narr_wonly_{adult + base:D2}".
    engine::Completion Narration(int adult, int base, Callback then = {});
    // The animation chain ("a-b"), its callback guarded by the hub; the completion follows the
    // callback's moment (the last animation's start).
    engine::Completion Animate(Skeleton* sk, const std::string& chain, bool loop, Callback done = {});

    engine::Routine OutroRoutine();
    engine::Routine IntroAgainRoutine();
    engine::Routine IntroRoutine();
    engine::Routine GetStickerRoutine();
    engine::Routine GetClothRoutine();
    engine::Routine PraiseRoutine();
    engine::Routine RewardFlight(std::vector<int> order);
    engine::Routine StarFlight(int star, float delay);

    engine::Transform* Child(engine::Transform* parent, int index, const char* what) const;
    Skeleton* Character(int c) const;
    Skeleton* Adult(int k) const;
    engine::Transform* GoalStar(int goal) const;
    engine::Transform* ButtonChild(int index) const;
    void ShowGoalStars(int count);
    void SetGaugeFill(float clears);
    void PlayEffect(int index, engine::Vector3 pos);
    void StopEffect(int index);

    void HintTick();
    void LayoutSlots();
    void StartTutorial();
    void EndTutorial();
    void Praise();
    void LaunchSelected();
    void RestoreAfterFailedMove(const std::string& sceneName);
    bool ValidRound() const;
    int OwnedStickerCount() const;

    bool inputOn_ = false;
};

}  // namespace Zaridar
