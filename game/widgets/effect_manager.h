#pragma once
// The scene's pool of ready-made effects. Under the manager's object sits one container per
// effect (container i is child i); each container holds the copies of its effect in creation
// order. An active copy is busy, an inactive one is free; copies live as long as the scene.
//
// The templates and sound keys are wired before the manager's object first becomes active:
// the pool is built then, with one free copy of every effect.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "modules/core/singleton.h"

namespace engine {
class Prefab;
class GameObject;
class Transform;
}  // namespace engine

namespace Zaridar {

class EffectManager : public Morvo::Module::Core::Singleton<EffectManager> {
public:
    std::vector<std::shared_ptr<engine::Prefab>> effects;
    // Sound key of each effect; may be shorter than `effects`, an empty key plays nothing.
    std::vector<std::string> sounds;

    // The copy that was started, or null when none could be had.
    engine::GameObject* PlayEffect(int index, engine::Vector3 pos, int max = -1);
    // The copy started here is stopped after `timer` real seconds, whatever else used it since.
    void PlayEffectTimer(int index, engine::Vector3 pos, float timer);
    // Works on copy `id` only, growing the pool up to it; a busy copy is left alone.
    void PlayEffectId(int index, engine::Vector3 pos, int id);
    void StopEffect(int index);
    void StopEffectId(int index, int id);
    // The first busy copy stops looping its particles, so it ends after the current cycle.
    void StopLoopEffect(int index);
    // A free copy; with max <= 0 one is made when all are busy, else only the first `max`
    // copies are searched.
    engine::GameObject* FindEffect(int index, int max = -1);
    void PlaySound(int index);

protected:
    void Awake() override;

private:
    // Null, with an error, when `index` names no container.
    engine::Transform* Container(int index, const char* op) const;
    // A new copy under the container, at the world origin; null when the template is missing.
    engine::GameObject* MakeCopy(int index, engine::Transform* container);
    void StartCopy(int index, engine::GameObject* copy, engine::Vector3 pos);
};

}  // namespace Zaridar
