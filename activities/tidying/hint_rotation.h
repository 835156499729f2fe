#pragma once
// The idle hint of the tidying room and its popups: every 4 s the next object of a rotation
// plays the guide sound and pulses; objects leave the rotation once they are done.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace Zaridar {

class HintRotation {
public:
    // The pulse factor of an object (the room pulses its furniture less than small things).
    using Factor = std::function<float(engine::Transform*)>;

    std::vector<engine::Ref<engine::Transform>> list;
    int count = 0;

    void Add(engine::Transform* t) { list.emplace_back(t); }
    // Restarts the endless 4 s loop.
    void Start(const std::string& soundKey, Factor factor);
    void Kill();
    bool running() const { return tween_.IsActive(); }
    // Takes t out; when the next index then lies past the end, the rotation starts over.
    void Remove(engine::Transform* t);
    // The object the next beat pulses, or null.
    engine::Transform* Next() const;

private:
    void Beat(const std::string& soundKey, const Factor& factor);
    engine::tween::Tween tween_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

public:
    HintRotation() = default;
    HintRotation(const HintRotation&) = delete;
    HintRotation& operator=(const HintRotation&) = delete;
    ~HintRotation() {
        *alive_ = false;
        Kill();
    }
};

}  // namespace Zaridar
