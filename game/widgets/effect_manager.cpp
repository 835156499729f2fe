/*
 * Pools copies of effect templates: child i of this object holds the copies of effects[i], and
 * sounds[i] names its sound. Awake makes the containers and stocks each with one idle copy if it
 * has a template; later calls use Container to reach the child and then pick a copy. An inactive
 * copy is free and an active one busy, so switching a copy off is what returns it to the pool.
 */
#include "game/widgets/effect_manager.h"

#include "engine/assets/prefab.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "game/common/tidlow_common.h"
#include "modules/sound/extension.h"
#include "modules/sound/sound_manager.h"

namespace Zaridar {

using engine::Debug;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

void EffectManager::Awake() {
    Singleton<EffectManager>::Awake();
    if (Instance() != this) return;  // a duplicate builds no pool of its own
    Transform* self = transform();
    for (size_t i = 0; i < effects.size(); ++i) {
        const auto& tpl = effects[i];
        // A missing template still gets a container, as skipping it would shift the index of every
        // later effect. Children already on this object would shift them too.
        auto* container = GameObject::Create(tpl ? tpl->name() : "Effect" + std::to_string(i), self);
        if (GameObject* copy = MakeCopy(static_cast<int>(i), container->transform())) copy->SetActive(false);
    }
}

Transform* EffectManager::Container(int index, const char* op) const {
    Transform* self = transform();
    if (index < 0 || index >= self->childCount()) {
        Debug::LogError(std::string("EffectManager.") + op + ": no effect " + std::to_string(index));
        return nullptr;
    }
    return self->GetChild(index);
}

GameObject* EffectManager::MakeCopy(int index, Transform* container) {
    const auto& tpl = static_cast<size_t>(index) < effects.size() ? effects[static_cast<size_t>(index)] : nullptr;
    if (!tpl) {
        Debug::LogError("EffectManager: effect " + std::to_string(index) + " has no template");
        return nullptr;
    }
    GameObject* copy = engine::Instantiate(tpl, nullptr, Vector3{0, 0, 0}, engine::Quaternion::identity());
    if (!copy) return nullptr;
    copy->transform()->SetParent(container, true);
    return copy;
}

GameObject* EffectManager::FindEffect(int index, int max) {
    Transform* container = Container(index, "FindEffect");
    if (!container) return nullptr;
    const int count = container->childCount();
    // With a limit the pool is never extended: max = 2 looks at copies 0 and 1 and gives null if
    // both are busy, even with five copies present. Zero or below, such as the -1 from
    // PlayEffectTimer, means no limit.
    if (max > 0) {
        const int n = max < count ? max : count;
        for (int k = 0; k < n; ++k)
            if (GameObject* go = container->GetChild(k)->gameObject(); !go->activeSelf()) return go;
        return nullptr;
    }
    for (int k = 0; k < count; ++k)
        if (GameObject* go = container->GetChild(k)->gameObject(); !go->activeSelf()) return go;
    // Every copy is busy: the pool grows by one, active at once as its template is.
    return MakeCopy(index, container);
}

void EffectManager::StartCopy(int index, GameObject* copy, Vector3 pos) {
    // Placed before activation, so whatever starts on activation starts at the new position.
    copy->transform()->SetPosition(pos);
    copy->SetActive(true);
    PlaySound(index);
}

GameObject* EffectManager::PlayEffect(int index, Vector3 pos, int max) {
    GameObject* copy = FindEffect(index, max);
    if (copy) StartCopy(index, copy, pos);
    return copy;
}

void EffectManager::PlayEffectTimer(int index, Vector3 pos, float timer) {
    GameObject* copy = FindEffect(index, -1);
    if (!copy) return;
    StartCopy(index, copy, pos);
    engine::Ref<GameObject> ref(copy);
    Top::Common::TidlowCommon::DelayCallback(timer, engine::Guard(ref, [ref] { ref->SetActive(false); }));
}

void EffectManager::PlayEffectId(int index, Vector3 pos, int id) {
    Transform* container = Container(index, "PlayEffectId");
    if (!container) return;
    if (id < 0) {
        Debug::LogError("EffectManager.PlayEffectId: no copy " + std::to_string(id));
        return;
    }
    while (container->childCount() < id + 1) {
        GameObject* made = MakeCopy(index, container);
        // Without this return a failing template would loop forever, since the child count would
        // not rise.
        if (!made) return;
        // A new copy left active would be taken for busy by the check below and not started. With
        // one copy in stock, id = 3 makes copies 1 to 3 and plays only the last.
        made->SetActive(false);
    }
    GameObject* copy = container->GetChild(id)->gameObject();
    // A copy that is already playing stays where it is, with no second sound.
    if (copy->activeSelf()) return;
    StartCopy(index, copy, pos);
}

void EffectManager::StopEffect(int index) {
    Transform* container = Container(index, "StopEffect");
    if (!container) return;
    for (int k = 0; k < container->childCount(); ++k) container->GetChild(k)->gameObject()->SetActive(false);
}

// An id without a copy is ignored silently, while a bad effect index is logged by Container.
void EffectManager::StopEffectId(int index, int id) {
    Transform* container = Container(index, "StopEffectId");
    if (!container || id < 0 || id >= container->childCount()) return;
    container->GetChild(id)->gameObject()->SetActive(false);
}

void EffectManager::StopLoopEffect(int index) {
    Transform* container = Container(index, "StopLoopEffect");
    if (!container) return;
    // Acts on the first active copy only. That copy stays active, so it can play out its current
    // run.
    for (int k = 0; k < container->childCount(); ++k) {
        Transform* copy = container->GetChild(k);
        if (!copy->gameObject()->activeSelf()) continue;
        engine::ParticleSystem* ps =
            copy->childCount() > 0 ? copy->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>() : nullptr;
        if (!ps) {
            Debug::LogError("EffectManager.StopLoopEffect: effect " + std::to_string(index) +
                            " has no particle system on its first child");
            return;
        }
        ps->main.loop = false;
        return;
    }
}

void EffectManager::PlaySound(int index) {
    // `sounds` may be shorter than `effects`: an index past its end, like an empty key, means a
    // silent effect.
    if (index < 0 || static_cast<size_t>(index) >= sounds.size()) return;
    const std::string& key = sounds[static_cast<size_t>(index)];
    if (key.empty()) return;
    if (auto* ext = Morvo::Module::Sound::SoundManager::Instance()->Extension()) ext->Play(key);
}

}  // namespace Zaridar
