#pragma once
// An element the views copy at run time: the template object laid out in the scene and the
// builder that makes one copy of it under a parent.
#include <functional>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"

namespace MoreApp {

struct TemplateElement {
    engine::Ref<engine::GameObject> object;
    std::function<engine::GameObject*(engine::Transform* parent)> build;

    engine::Transform* parent() const {
        return object && object->parentObject() ? object->parentObject()->transform() : nullptr;
    }
    void Hide() const {
        if (object) object->SetActive(false);
    }
    // An active copy under parent; null (and a logged error) without a builder.
    engine::GameObject* Instantiate(engine::Transform* parent) const {
        if (!build) {
            engine::Debug::LogError("MoreApp: template without a builder");
            return nullptr;
        }
        engine::GameObject* go = build(parent);
        if (go) go->SetActive(true);
        return go;
    }
};

}  // namespace MoreApp
