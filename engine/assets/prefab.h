#pragma once
// Object templates registered in code by resource path, built anew by Instantiate.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {

class GameObject;
class Transform;

class Prefab {
public:
    // Builds one new object tree under parent (nullptr: a root of the active scene).
    using Builder = std::function<GameObject*(Transform* parent)>;
    Prefab(std::string path, Builder builder) : path_(std::move(path)), builder_(std::move(builder)) {}
    const std::string& path() const { return path_; }
    // The last segment of the path.
    std::string name() const;
    GameObject* Build(Transform* parent) const;

private:
    std::string path_;
    Builder builder_;
};

// A new object tree from the template. A null template logs an error and gives nullptr.
GameObject* Instantiate(const std::shared_ptr<Prefab>& original, Transform* parent = nullptr);
// The same, placed at a world position and rotation.
GameObject* Instantiate(const std::shared_ptr<Prefab>& original, Transform* parent, Vector3 position,
                        Quaternion rotation);

}  // namespace engine
