#pragma once
// The test harness: every test of the project drives the engine through it.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"

namespace engine::testing {

class Harness {
public:
    // Resets every engine service and singleton, fakes the device clock, uses a fresh
    // temporary data folder, captures the log.
    Harness();
    ~Harness();

    // One frame of the fixed frame time (default 1/60 s).
    void Step(int frames = 1);
    void RunFor(double seconds);
    // Steps until pred() holds; false when timeout seconds pass first.
    bool RunUntil(const std::function<bool()>& pred, double timeoutSeconds = 10.0);
    void SetFrameTime(double seconds);
    double frameTime() const;

    void LoadScene(const std::string& name);  // loads at once (steps one frame)

    // Log capture.
    std::vector<std::string> Logs(LogType type) const;
    bool HasLog(const std::string& text, LogType type) const;
    bool HasLogContaining(const std::string& part) const;
    int CountLog(const std::string& text) const;
    void ClearLog();

    const std::string& dataDir() const { return dataDir_; }

    // Hooks for later layers (input, network, platform scripting): run on construction and
    // teardown of every harness.
    static void AddSetupHook(const std::string& name, std::function<void(Harness&)> fn);
    static void AddTeardownHook(const std::string& name, std::function<void(Harness&)> fn);

private:
    std::string dataDir_;
};

// gtest fixture owning a harness.
class EngineTest : public ::testing::Test {
protected:
    Harness h;
};

}  // namespace engine::testing
