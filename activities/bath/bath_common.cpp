/*
 * Helpers the bath stages call for sound, prop movement, outline blinking and character clips.
 * They keep no state: the character choice is read from GameData at each call, and a running blink
 * lives in the Tween the caller holds. Sounds start together with the motion they belong to, while
 * callbacks wait for the tween or clip to end.
 */
#include "activities/bath/bath_common.h"

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/render_shortcuts.h"
#include "engine/tween/shortcuts.h"
#include "game/common/tidlow_common.h"
#include "game/data/game_data.h"
#include "game/widgets/effect_manager.h"

namespace Zaridar::Bath {

using engine::Ref;
using engine::Transform;
using engine::tween::Ease;
using engine::tween::Tween;
using Top::Common::TidlowCommon;

std::string Ani(const std::string& name) { return GameData::Instance()->GetAniName(name); }

std::string Voice(const std::string& pattern) {
    return fmt::format(fmt::runtime(pattern), GameData::Instance()->GetCharName());
}

int SelectedChar() { return GameData::Instance()->selectChar; }

void Play(const std::string& key, Callback afterFirstClip) {
    TidlowCommon::PlaySound(key, 0, std::move(afterFirstClip));
}

void Stop(const std::string& key) { TidlowCommon::StopSound(key); }

void Effect(int index, engine::Vector3 pos) {
    if (!EffectManager::Exist()) {
        engine::Debug::LogError(fmt::format("Bath: no effect manager for effect {0}", index));
        return;
    }
    EffectManager::Instance()->PlayEffect(index, pos);
}

bool InBounds(const engine::Collider2D* coll, engine::Vector3 p) {
    // No collider means no hit; points exactly on an edge count as inside.
    if (!coll) return false;
    const engine::Bounds b = coll->bounds();
    const engine::Vector3 mn = b.min(), mx = b.max();
    return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y;
}

void FlyIn(Transform* prop, Transform* marker, const std::string& key, Callback onArrive) {
    // With either end missing neither sound nor tween starts, and onArrive never runs.
    if (!prop || !marker) {
        engine::Debug::LogError("Bath.FlyIn: no prop or marker");
        return;
    }
    Play(key);
    auto t = engine::tween::Move(prop, marker->position(), 0.5f).SetEase(Ease::OutBack);
    if (onArrive) t.OnComplete(std::move(onArrive));
}

void PutBack(Transform* prop, Transform* marker, const std::string& key, Callback onArrive) {
    Play(key);
    TidlowCommon::MoveObject(prop, marker, 0.5f, std::move(onArrive));
}

Tween Leave(Transform* prop, const std::string& key, Callback onGone) {
    Play(key);
    // Relative move: a prop at y 1.2 ends at y -8.8.
    auto t = engine::tween::MoveY(prop, -10.0f, 0.5f).SetRelative().SetEase(Ease::InBack);
    if (onGone) t.OnComplete(std::move(onGone));
    return t;
}

Tween Blink(engine::SpriteRenderer* outline) {
    if (!outline) return {};
    engine::Color c = outline->color();
    // The fade starts from the current alpha, so it is zeroed first to make the yoyo swing the
    // full 0 to 1.
    c.a = 0;
    outline->SetColor(c);
    return engine::tween::Fade(outline, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, engine::tween::LoopType::Yoyo);
}

void StopBlink(Tween& blink, engine::SpriteRenderer* outline) {
    // Kill comes before the alpha is written, or a live fade could overwrite the zero.
    blink.Kill();
    blink = {};
    if (!outline) return;
    engine::Color c = outline->color();
    c.a = 0;
    outline->SetColor(c);
}

void PlayThen(engine::skeleton::SkeletonAnimation* sk, const std::string& first, const std::string& then,
              Callback done) {
    if (!sk) return;
    // The callback holds a Ref and copies of the strings, since it runs after this call has
    // returned; done still runs when the skeleton is gone.
    Ref<engine::skeleton::SkeletonAnimation> ref(sk);
    TidlowCommon::SetSkeletonAnimation(sk, first, false, false, [ref, then, done] {
        if (ref) TidlowCommon::SetAnimation(ref.get(), then, true);
        if (done) done();
    });
}

void Loop(engine::skeleton::SkeletonAnimation* sk, const std::string& name) {
    if (sk) TidlowCommon::SetAnimation(sk, Ani(name), true);
}

void Joy(engine::skeleton::SkeletonAnimation* sk, const std::string& voicePattern, Callback done) {
    // The end of "happy" triggers done, not the end of the voice, which may run longer.
    Play(Voice(voicePattern));
    PlayThen(sk, Ani("happy"), Ani("idle"), std::move(done));
}

}  // namespace Zaridar::Bath
