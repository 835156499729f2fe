#pragma once
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/testing/harness.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"

namespace tween_test {

using namespace engine;
using namespace engine::tween;

// Steps of a fixed frame time; a log of callback events with the scaled time they ran at.
class TweenTest : public engine::testing::EngineTest {
protected:
    void SetUp() override { h.SetFrameTime(0.25); }
    std::function<void()> Mark(const std::string& what) {
        return [this, what] {
            events.push_back(what);
            times.push_back(Time::time);
        };
    }
    std::vector<std::string> events;
    std::vector<float> times;
    float value = 0;
    Tween FloatTo(float end, float duration) {
        return Tweening::To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
};

}  // namespace tween_test
