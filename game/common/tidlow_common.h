#pragma once
// The product's helpers used by every activity: one class of static operations. Every running
// effect belongs to the tweening library; operations that start a long or repeating effect
// return its handle so that the caller can stop it. Callbacks handed in run from the tweening
// library's update (never inside the call), and only while the objects they were made for live.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/completion.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"

namespace engine {
class Transform;
class GameObject;
class Component;
class Camera;
class SpriteRenderer;
class Texture2D;
class Sprite;
namespace skeleton {
class SkeletonRig;
class SkeletonAnimation;
class SkeletonGraphic;
class Skeleton;
class Bone;
}  // namespace skeleton
}  // namespace engine

namespace Morvo::Module::Input {
class UserInput;
}

namespace Top::Common {

class TidlowCommon {
public:
    using Callback = std::function<void()>;
    using Tween = engine::tween::Tween;
    using Sequence = engine::tween::Sequence;

    TidlowCommon() = delete;

    // ---- Static fields ------------------------------------------------------------------
    // Prefix of SaveString's file names.
    static inline std::string Fullpth = "Assets/Resources/Json/";
    static inline engine::Vector3 eyeLocalPos{0, 0, 0};
    static inline std::string aniName;
    static inline std::string stageName;

    // ---- Stored values (tidlow_common_prefs.cpp) ------------------------------------------
    // Int and text writes are saved at once, so a value survives the process ending right
    // after the call.
    static void SetPrefsInt(const std::string& key, int value);
    static int GetPrefsInt(const std::string& key, int def);
    static void SetPrefsString(const std::string& key, const std::string& value);
    static std::string GetPrefsString(const std::string& key);
    static bool PrefsStringHasKey(const std::string& key);
    // Not saved here: the engine's next flush persists the deletion.
    static void PrefsDelete(const std::string& key);

    // ---- Screen fades (tidlow_common_fades.cpp) -------------------------------------------
    // The peak is the moment the overlay is fully covering; the touch block is on until then.
    // Every fade returns its two awaitable moments: `peak` (completed once endCallback ran at
    // the peak) and `end` (completed once the fade is over, after fadeCallback). A one-way
    // fade's peak is its end. Both read as killed when the fade's tween is killed first.
    struct FadeSteps {
        engine::Completion peak;
        engine::Completion end;
    };
    static FadeSteps JustFadeInWhite(Callback endCallback = {});
    static FadeSteps JustFadeOutWhite(Callback endCallback = {});
    static FadeSteps FadeInWithWhite(Callback endCallback = {}, float duration = 0.8f, Callback fadeCallback = {});
    static FadeSteps AdFadeInWithWhite(Callback endCallback = {}, float duration = 0.8f, Callback fadeCallback = {});
    static FadeSteps FadeInWithColor(engine::Color color, float duration = 0.8f, float duration2 = 1.0f,
                                     Callback endCallback = {}, Callback fadeCallback = {});
    static FadeSteps FadeAction(Callback callback = {});

    // ---- Delayed calls and sounds (tidlow_common_fades.cpp) -------------------------------
    // Real time (the time scale does not stretch it); runs from a later tween update, never
    // inside this call. Killing the returned tween cancels it. An empty callback is refused
    // with an error and an inactive handle.
    static Tween DelayCallback(float time, Callback callback);
    // Plays after `time`; `act` follows once the first clip of the key's row has had time to
    // play, or at once when the play started no clip (UI sound, nothing started).
    // The returned completion is that same moment (killed when the wait is killed first).
    static engine::Completion PlaySound(const std::string& str, float time = 0, Callback act = {});
    static void StopSound(const std::string& str);
    static Sequence SequenceSound(const std::string& str, float delay = 4, int loop = -1);

    // ---- Tween patterns (tidlow_common_tweens.cpp) ----------------------------------------
    static void ObjectTouch(engine::Transform* tr, float value = 0.2f);
    static void ObjectNoneTouch(engine::Transform* tr, float size = 1.1f, float value = 0.2f);
    static void ObjectCommonAnimationWave(engine::Transform* tr, float ratio = 1, float dur = 0.15f, float delay = 0,
                                          Callback endCallback = {});
    static void ObjectCommonAnimationIdle(engine::Transform* tr, float value = 0.2f, float duration = 1);
    // Endless hint loop of 5 s cycles; end it with StopSequence.
    static Sequence ObjectCommonAnimationNoneTouch(engine::Transform* tr, const std::string& soundKey);
    // Back to where the sequence began, then killed without completing.
    static void StopSequence(Sequence seq);
    static void ObjectCommonAnimationAlpha(engine::SpriteRenderer* sp, float duration = 1, int loop = -1,
                                           Callback callback = {});
    static void ObjectWave(engine::Transform* tr, float interval = 0.2f, float size = 1, Callback callback = {});
    static void ObjectWave(const std::vector<engine::Transform*>& tr, float interval = 0.2f, float size = 1,
                           Callback callback = {});
    static Tween ObjectFloatingY(engine::Transform* tr, float intervalY, float duration);
    static void ObjectBounce(engine::Transform* tr, Callback callback = {});
    static void ObjectMove(engine::Transform* tr, bool bounce = true, Callback callback = {},
                           Callback bounceEndCallback = {});
    static void ScreenShake(engine::Transform* tr);

    // ---- Moves (tidlow_common_tweens.cpp); the callback follows the y tween ----------------
    static void MoveObject(engine::Transform* tr, float xx, float yy, float time, Callback callback = {});
    static void MoveObject(engine::Transform* tr, engine::Transform* pos, float time = 0.5f, Callback callback = {});
    static void DoMoveVertical(engine::Transform* tr, float xx, float yy, float time, Callback callback = {});
    static void DoMoveHorizontal(engine::Transform* tr, float xx, float yy, float time, Callback callback = {});
    static void DoLocalMoveVertical(engine::Transform* tr, float xx, float yy, float time, Callback callback = {});
    static void DoLocalMoveHorizontal(engine::Transform* tr, float xx, float yy, float time, Callback callback = {});
    // dir 0: y = distance, 1: x = distance, 2: y = -distance, 3: x = -distance; else stays.
    static void GoToOutSide(engine::Transform* trans, int dir, float distance, float time = 0.8f,
                            Callback callback = {});
    static void GoToOutSide2(engine::Transform* trans, engine::Vector3 pos, float time = 0.8f, Callback callback = {});

    // ---- Idle hints and touch guides (tidlow_common_guides.cpp) ---------------------------
    // A hint every 4 s counted from the call; kill the returned tween when the object is touched.
    static Tween SetNoneTouch(engine::Transform* tr, float size = 1.1f, const std::string& soundId = "");
    static Sequence ObjectTouchGuideRandom(engine::Transform* trans, const std::string& soundId,
                                           Callback endCallback = {}, float delay = 4, int loop = -1);
    static Sequence ObjectTouchGuideRandom(const std::vector<engine::Transform*>& trans, const std::string& soundId,
                                           Callback endCallback = {}, float delay = 4, int loop = -1);
    static Sequence SetTouchGuide(bool isGroup, const std::string& soundId, engine::Transform* trans,
                                  float interval = 4, Callback startCallback = {}, Callback endCallback = {});
    static Sequence SetTouchGuide(const std::vector<engine::Transform*>& trans, const std::string& soundId,
                                  float interval = 4, Callback startCallback = {}, Callback endCallback = {});
    static Sequence ObjectTouchGuideWaitScaleWave(engine::Transform* trans, const std::string& soundId,
                                                  float interval = 4, bool isGroup = false, float delay = 4,
                                                  int loop = -1, Callback startCallback = {},
                                                  Callback endCallback = {});
    static Sequence ObjectTouchGuideWaitScaleWave(const std::vector<engine::Transform*>& trans,
                                                  const std::string& soundId, float interval = 4, float delay = 4,
                                                  int loop = -1, Callback startCallback = {},
                                                  Callback endCallback = {});
    static Sequence ObjectTouchGuideWaitScaleWaveOneTime(engine::Transform* trans, const std::string& soundId,
                                                         bool isGroup = true, float interval = 4,
                                                         Callback startCallback = {}, Callback endCallback = {});
    static Sequence ObjectTouchGuideWaitScaleWaveOneTime(const std::vector<engine::Transform*>& trans,
                                                         const std::string& soundId, float interval = 4,
                                                         Callback startCallback = {}, Callback endCallback = {});
    static Sequence ObjectTouchGuideSound(const std::string& soundId, float delay = 4, int loop = -1);

    // ---- Skeletal animation (tidlow_common_skeleton.cpp) ----------------------------------
    // `ani` is a chain "a-b-c": all but the last play once, the last with `loop`. With `first`
    // the callback runs when the last one starts, else at the end of each of its loops.
    // Works for the world and the UI skeleton alike.
    static void SetSkeletonAnimation(engine::skeleton::SkeletonRig* sk, const std::string& ani, bool loop,
                                     bool first = true, Callback callback = {});
    // "" ends what track 0 plays; an animation already playing is not restarted.
    static void SetAnimation(engine::skeleton::SkeletonAnimation* sk, const std::string& str, bool loop = true);
    static void StopAnimation(engine::skeleton::SkeletonAnimation* sk);
    // Freezes the skeleton on one frame of `name` at duration x ratio.
    static void SetSkeletonAnimationTime(engine::skeleton::SkeletonAnimation* sk, const std::string& name, float ratio);
    static void ChangeSkeletonSkin(engine::skeleton::SkeletonRig* sk, const std::string& skinName);
    static void ChangeSkeletonOrder(engine::skeleton::SkeletonAnimation* sk, int order);
    static void ChangeSkeletonOrder(engine::GameObject* obj, int order);
    // "" removes the attachment; a slot the skeleton lacks is left alone.
    static void SetSkeletonSlot(engine::skeleton::SkeletonAnimation* sk, const std::string& slotName,
                                const std::string& att);
    static void SetSkeletonSlotColor(engine::skeleton::SkeletonAnimation* sk, const std::string& slotName,
                                     engine::Color color);
    static engine::skeleton::Bone* FindBone(engine::skeleton::SkeletonAnimation* sk, const std::string& name);
    static engine::skeleton::Bone* FindEye(engine::skeleton::SkeletonAnimation* sk);
    static void SetEyeLocalPos(engine::skeleton::Bone* bone);
    static void SetEyePos(engine::skeleton::Bone* bone, engine::Transform* sk, engine::Vector3 vec3);
    static std::string GetAniName(const std::string& str);
    static void SetStageName(const std::string& str);
    // Greatest height over the animation sampled `sampleRate` times a second, in canvas scale.
    static float CalculateAnimationMaxHeight(engine::skeleton::SkeletonGraphic* graphic,
                                             const std::string& animationName, float sampleRate);
    // Vertical extent of the visible attachments; negative infinity when nothing is shown.
    static float CalculateSkeletonHeight(engine::skeleton::Skeleton* skeleton);

    // ---- Touch input and pointer (tidlow_common_input.cpp) --------------------------------
    static void InitInput(Morvo::Module::Input::UserInput* input, bool value00, bool value01, bool value02);
    // Leaves the input enabled but inert: InitInput arms it again.
    static void InputRelease(Morvo::Module::Input::UserInput* input);
    static void SetUserTouch(engine::GameObject* obj, bool value);
    static engine::Vector3 GetMouseWorldPosition(engine::Camera* cam);
    static engine::Vector3 GetMouseWorldPosition();
    static engine::Vector3 GetCanvasWorldPosition(engine::Camera* cam, engine::Vector3 temp);
    static engine::Vector3 GetTouchLocalPosition(engine::Transform* parent);
    static engine::Vector3 GetTouchLocalPosition(engine::Transform* parent, engine::Vector3 addPosition);

    // ---- Sorting order (tidlow_common_input.cpp) ------------------------------------------
    static void SetOrder(engine::GameObject* gameObject, int order);
    // -1 when the object has no sorting group, sprite or mesh renderer in itself or below.
    static int GetZOrder(engine::GameObject* obj);

    // ---- Geometry (tidlow_common_geometry.cpp) --------------------------------------------
    static engine::Vector2 GetCurve(engine::Vector2 startPos, engine::Vector2 centerPos, engine::Vector2 endPos,
                                    float time);
    // Degrees in [0, 360) turning up (0, 1, 0) onto to - from.
    static float GetAngle(engine::Vector3 from, engine::Vector3 to);
    static engine::Vector2 GetAnglePos(float pow, float angle, float xx, float yy);
    static void SetScale(engine::Transform* tr, float scale);
    static engine::Vector2 GetViewportPoint(engine::Camera* cam, engine::Vector3 pos);
    static engine::Vector2 ViewportToWorldPoint(engine::Camera* cam, engine::Vector3 pos);
    static engine::Vector2 GetRealGameSize(engine::Camera* cam);
    static engine::Vector3 GetPaddingPosition(float left, float right, float top, float bottom, engine::Vector3 tempPos,
                                              bool useAdPadding = true);
    static engine::Vector2 GetDesignSize();
    static engine::Color GetColor(const std::string& str);

    // ---- Random draws (tidlow_common_random.cpp); the engine's shared generator -----------
    static void SuffleIntArr(std::span<int> arr);
    static void ShuffleIntArray(std::span<int> arr);
    static void SetRandIntArray(std::span<int> arr);
    template <typename T>
    static void ShuffleList(std::vector<T>& list) {
        const int n = static_cast<int>(list.size());
        for (int i = 0; i < n; ++i) {
            int j = engine::Random::Range(i, n);
            using std::swap;
            swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
    }
    static engine::Vector2 RnadomVec(float xx, float yy);
    // `probability` in percent, resolved to 1/100 of a percent.
    static bool GetProbability(float probability);

    // ---- Particles (tidlow_common_particles.cpp) ------------------------------------------
    // Null, with an error, when the object has no particle system.
    static engine::ParticleSystem::MainModule* GetMainModule(engine::Transform* tr);
    static engine::ParticleSystem::EmissionModule* GetEmissionModule(engine::Transform* tr);
    static void SetParticleEmission(engine::ParticleSystem* module, bool value);
    static void SetParticleEmission(const std::vector<engine::ParticleSystem*>& modules, bool value);

    // ---- Textures and files (tidlow_common_textures.cpp) ----------------------------------
    // Copies visible pixels, clears the rest. Always applied.
    static std::shared_ptr<engine::Texture2D> GetClone(const engine::Texture2D* t, bool applyImmediately = true);
    static std::shared_ptr<engine::Texture2D> GetCloneRemove(const engine::Texture2D* t, bool applyImmediately = true);
    static std::shared_ptr<engine::Texture2D> CopyTexture2D(const engine::Sprite* sprite);
    static void CopyTexture(const engine::Texture2D* source, engine::Rect sourceRect, engine::Texture2D* destination);
    static std::shared_ptr<engine::Sprite> ToSprite(std::shared_ptr<engine::Texture2D> t, int pixelsPerUnit);
    static std::shared_ptr<engine::Texture2D> ResizeTexture(const engine::Texture2D* source, engine::Vector2 size);
    static std::string PathForDocumentsFile(const std::string& filename);
    static void SaveString(const std::string& fileName, const std::string& str);
};

}  // namespace Top::Common
