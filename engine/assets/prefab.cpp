/*
 * Runs the builder held by a template and hands back the tree it made, logging an error when the
 * template is null, has no builder or builds nothing.
 */
#include "engine/assets/prefab.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"

namespace engine {

std::string Prefab::name() const {
    auto slash = path_.rfind('/');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

GameObject* Prefab::Build(Transform* parent) const {
    GameObject* go = builder_ ? builder_(parent) : nullptr;
    if (!go) Debug::LogError("Instantiate: the template \"" + path_ + "\" built nothing");
    return go;
}

GameObject* Instantiate(const std::shared_ptr<Prefab>& original, Transform* parent) {
    if (!original) {
        Debug::LogError("Instantiate: the template is null");
        return nullptr;
    }
    return original->Build(parent);
}

// The placement is applied after the build, so it replaces any position or rotation the builder
// gave the root. A failed build passes through as nullptr.
GameObject* Instantiate(const std::shared_ptr<Prefab>& original, Transform* parent, Vector3 position,
                        Quaternion rotation) {
    GameObject* go = Instantiate(original, parent);
    if (go) {
        go->transform()->SetPosition(position);
        go->transform()->SetRotation(rotation);
    }
    return go;
}

}  // namespace engine
