#pragma once
// The module's demo: scene moves with each screen effect ("SampleScene1" to "SampleScene3")
// and two spotlight playgrounds ("ScreenEffectFocusTest1", "ScreenEffectFocusTest2").
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/render/texture2d.h"
#include "engine/tween/animation_curve.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"

namespace Morvo::Module::ScreenEffect {

// Moves between the sample scenes with the effect chosen in the drop-down.
class SampleTest : public engine::Behaviour {
public:
    std::vector<std::string> sceneNames{"SampleScene1", "SampleScene2", "SampleScene3"};
    engine::Ref<engine::ui::Button> prevButton;
    engine::Ref<engine::ui::Button> nextButton;
    engine::Ref<engine::ui::Dropdown> dropdown;

    void MoveTo(const std::string& sceneName);

protected:
    void Awake() override;
    void Start() override;

private:
    int place_ = 0;
};

// Primary button after a focus-out: focus in at the pointer; secondary after a focus-in:
// focus out there.
class FocusTest1 : public engine::Behaviour {
public:
    engine::AnimationCurve inCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    std::shared_ptr<engine::Texture2D> texture;
    enum class Last { FocusOut, FocusIn };
    Last last() const { return last_; }
    bool running() const { return running_; }

protected:
    void Update() override;

private:
    bool running_ = false;
    Last last_ = Last::FocusOut;
};

// The wheel sizes the spotlight, which follows the pointer.
class FocusTest2 : public engine::Behaviour {
public:
    float wheelSpeed = 10;
    std::shared_ptr<engine::Texture2D> texture;
    float scale() const { return scale_; }

protected:
    void Start() override;
    void Update() override;

private:
    float scale_ = 0.3f;
};

void RegisterScreenEffectScenes();

}  // namespace Morvo::Module::ScreenEffect
