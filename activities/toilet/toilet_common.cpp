/*
 * Small helpers that forward to the shared managers, so that stages need neither look them up nor
 * repeat the null checks. They keep no state of their own. Sfx, Effect, Show and InBounds tolerate
 * a missing target and then do nothing, apart from the error that Effect logs.
 */
#include "activities/toilet/toilet_common.h"

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/common/tidlow_common.h"
#include "game/data/game_data.h"
#include "game/widgets/effect_manager.h"
#include "modules/sound/extension.h"
#include "modules/sound/sound_manager.h"

namespace Zaridar::Toilet {

std::string Voice(const std::string& pattern) {
    // The pattern is known only at run time, so fmt checks it here instead of at compile time, and
    // a malformed pattern throws.
    return fmt::format(fmt::runtime(pattern), GameData::Instance()->GetCharName());
}

std::string Narr(int number) { return fmt::format("narr_wonly_{0}", number); }

std::string Ani(const std::string& name) { return GameData::Instance()->GetAniName(name); }

void Sfx(const std::string& key) {
    if (auto* x = Morvo::Module::Sound::SoundManager::Instance()->Extension()) x->Play(key);
}

void StopSfx(const std::string& key) { Top::Common::TidlowCommon::StopSound(key); }

void Effect(int index, engine::Vector3 pos) {
    EffectManager* fx = EffectManager::Instance();
    if (!fx) {
        engine::Debug::LogError(fmt::format("Toilet: no effect manager for effect {0}", index));
        return;
    }
    fx->PlayEffect(index, pos, -1);
}

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

void SwapBackground(const std::vector<engine::Ref<engine::GameObject>>& backgrounds) {
    // Both views must be given; hiding the first without a second to show would leave an empty
    // screen.
    if (backgrounds.size() < 2) return;
    Show(backgrounds[0], false);
    Show(backgrounds[1], true);
}

void CharAnim(engine::skeleton::SkeletonAnimation* sk, const std::string& name, bool loop) {
    Top::Common::TidlowCommon::SetAnimation(sk, Ani(name), loop);
}

bool InBounds(const engine::Collider2D* collider, engine::Vector3 point) {
    if (!collider) return false;
    const engine::Bounds b = collider->bounds();
    const engine::Vector3 mn = b.min(), mx = b.max();
    // A box without size is rejected explicitly, because the inclusive comparisons below would
    // otherwise accept a point lying exactly on it.
    if (b.extents.x <= 0 && b.extents.y <= 0) return false;
    return point.x >= mn.x && point.x <= mx.x && point.y >= mn.y && point.y <= mx.y;
}

}  // namespace Zaridar::Toilet
