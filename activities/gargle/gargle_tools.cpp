/*
 * Small building blocks for dragged tools: sound keys filled with the character's name, short move
 * and scale tweens, skeleton fades and a point-in-bounds test. They keep no state of their own; a
 * running hint lives in the tween its caller holds, which StopToolHint empties. Where two axes
 * move at once, each axis gets its own tween and the y tween alone carries the completion
 * callback. A null tool or skeleton, where it is checked for, ends the call without running that
 * callback.
 */
#include "activities/gargle/gargle_tools.h"

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/analytics.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "game/data/game_data.h"
#include "game/widgets/effect_manager.h"
#include "modules/sound/extension.h"
#include "modules/sound/sound_manager.h"

namespace Zaridar::Gargle {

using engine::Transform;
using engine::tween::Ease;
using engine::tween::LoopType;
using engine::tween::Tweening;
using Top::Common::TidlowCommon;
namespace tw = engine::tween;

// A pattern without "{0}" is returned untouched and never reaches the formatter, so a plain key
// needs no character look-up.
std::string CharKey(const std::string& pattern) {
    if (pattern.find("{0}") == std::string::npos) return pattern;
    return fmt::format(fmt::runtime(pattern), GameData::Instance()->GetCharName());
}

void Play(const std::string& key, Callback onEnded) {
    auto* ext = Morvo::Module::Sound::SoundManager::Instance()->Extension();
    // Without the extension the key is only logged, and onEnded is not called.
    if (!ext) {
        engine::Debug::LogError("Gargle: no sound front end for " + key);
        return;
    }
    ext->Play(CharKey(key), std::move(onEnded));
}

void Stop(const std::string& key) {
    if (auto* ext = Morvo::Module::Sound::SoundManager::Instance()->Extension()) ext->Stop(CharKey(key));
}

tw::Tween ToolHint(Transform* tool, const std::string& hintKey) {
    TidlowCommon::ObjectCommonAnimationIdle(tool, 0.2f, 1);
    return TidlowCommon::SetNoneTouch(tool, 1.1f, hintKey);
}

// The handle is emptied after the kill so that the caller's variable no longer refers to a dead
// tween.
void StopToolHint(tw::Tween& hint, Transform* tool) {
    hint.Kill();
    hint = {};
    RewindAndKill(tool);
}

void RewindAndKill(Transform* tool) {
    if (!tool) return;
    // Rewinding must come first: once killed, a tween can no longer put the tool back to its start
    // values.
    Tweening::RewindTarget(tool);
    Tweening::KillTarget(tool);
}

void Squash(Transform* tool, Callback done) {
    if (!tool) return;
    // Two yoyo loops make one trip out and one back: a scale of 1 goes to 0.97 and returns to 1 in
    // 0.3 s altogether. Both axes take equally long, so the callback on y marks the end of both.
    tw::ScaleX(tool, -0.03f, 0.15f).SetRelative().SetLoops(2, LoopType::Yoyo);
    tw::ScaleY(tool, -0.03f, 0.15f).SetRelative().SetLoops(2, LoopType::Yoyo).OnComplete(std::move(done));
}

void ToolEnterX(Transform* tool, float x, const std::string& key, Callback done) {
    Play(key);
    tw::MoveX(tool, x, 0.5f).SetEase(Ease::OutBack).OnComplete(std::move(done));
}

void ToolEnterY(Transform* tool, float y, const std::string& key, Callback done) {
    Play(key);
    tw::MoveY(tool, y, 0.5f).SetEase(Ease::OutBack).OnComplete(std::move(done));
}

void ToolExit(Transform* tool, float dy, const std::string& key, Callback done) {
    Play(key);
    tw::MoveY(tool, dy, 0.5f).SetRelative().SetEase(Ease::InBack).OnComplete(std::move(done));
}

void MoveXInYOut(Transform* tool, engine::Vector3 to, float time, Callback done) {
    tw::MoveX(tool, to.x, time).SetEase(Ease::InQuad);
    tw::MoveY(tool, to.y, time).SetEase(Ease::OutQuad).OnComplete(std::move(done));
}

void MoveXOutYIn(Transform* tool, engine::Vector3 to, float time, Callback done) {
    tw::MoveX(tool, to.x, time).SetEase(Ease::OutQuad);
    tw::MoveY(tool, to.y, time).SetEase(Ease::InQuad).OnComplete(std::move(done));
}

void SetSkeletonAlpha(engine::skeleton::SkeletonAnimation* sk, float alpha) {
    if (!sk || !sk->skeleton()) return;
    sk->skeleton()->color.a = alpha;
}

tw::Tween FadeSkeleton(engine::skeleton::SkeletonAnimation* sk, float from, float to, float time, Callback done) {
    if (!sk || !sk->skeleton()) {
        engine::Debug::LogError("Gargle: no skeleton to fade");
        return {};
    }
    // The fade can outlast the skeleton, so both lambdas go through a Ref and check it on each
    // step; once it is gone the getter reports 0 and the setter does nothing.
    engine::Ref<engine::skeleton::SkeletonAnimation> ref(sk);
    SetSkeletonAlpha(sk, from);
    return Tweening::To<float>([ref] { return ref && ref->skeleton() ? ref->skeleton()->color.a : 0.0f; },
                               [ref](float a) { SetSkeletonAlpha(ref.get(), a); }, to, time)
        .SetEase(Ease::Linear)
        .SetTarget(sk->transform())
        .OnComplete(std::move(done));
}

void Animate(engine::skeleton::SkeletonAnimation* sk, const std::string& name, bool loop, Callback onComplete) {
    if (!sk) return;
    TidlowCommon::SetSkeletonAnimation(sk, name, loop, false, std::move(onComplete));
}

std::string CurrentAnimation(engine::skeleton::SkeletonAnimation* sk) {
    return sk ? sk->AnimationName(0) : std::string();
}

void Effect(int index, engine::Vector3 pos) {
    if (!EffectManager::Exist()) {
        engine::Debug::LogError(fmt::format("Gargle: no effect manager for effect {0}", index));
        return;
    }
    EffectManager::Instance()->PlayEffect(index, pos, -1);
}

void LogSession(const std::string& part) {
    GameData* d = GameData::Instance();
    const int c = d->selectChar;
    // An index outside 0 to 4 gives an empty name, which leaves two underscores in a row in the
    // event instead of reading past the names.
    const std::string who = c >= 0 && c < 5 ? d->charNameUpper[static_cast<size_t>(c)] : std::string();
    engine::analytics::LogEvent(fmt::format("session_start_{0}_{1}_{2}", who, d->gameName[1], part));
}

}  // namespace Zaridar::Gargle

#include "engine/physics/collider_2d.h"

namespace Zaridar::Gargle {

bool BoundsContain(const engine::Collider2D* c, engine::Vector3 p) {
    if (!c || !c->isActiveAndEnabled()) return false;
    const engine::Bounds b = c->bounds();
    const engine::Vector3 mn = b.min(), mx = b.max();
    // Points on the edge count as inside, and z is ignored, so a tool at another depth can still
    // hit.
    return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y;
}

}  // namespace Zaridar::Gargle
