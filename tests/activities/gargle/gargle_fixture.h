#pragma once
// The washing routine's scene driven headless: built from any stage on, with the game data
// preset, the sound trace on, and scripted pointer moves at world points.
#include <string>

#include <gtest/gtest.h>

#include "activities/gargle/gargle_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/testing/analytics_recorder.h"
#include "engine/testing/harness.h"
#include "engine/testing/input_driver.h"
#include "game/data/game_data.h"
#include "game/stage/stage_managers.h"
#include "modules/input/user_input.h"
#include "modules/sound/sound_trace.h"

namespace gargle_test {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using Morvo::Module::Sound::SoundTrace;
using Zaridar::GameData;

class GargleTest : public engine::testing::EngineTest {
protected:
    engine::testing::InputDriver input{h};

    void SetUp() override {
        SoundTrace::Enable();
        GameData::Instance()->selectChar = 0;
        GameData::Instance()->selectAdult = 0;
        GameData::Instance()->selectGame = 1;
    }
    void TearDown() override { SoundTrace::Enable(false); }

    // Builds the scene with stage `first` as the first one run; the frame after, it runs.
    void Open(int first = 0, int character = 0) {
        GameData::Instance()->selectChar = character;
        static int built = 0;
        const std::string name = "GargleTest" + std::to_string(++built);
        engine::SceneManager::RegisterScene(name, [first](engine::Scene&) { Zaridar::BuildGargleScene(first); });
        h.LoadScene(name);
        h.Step();
    }

    template <typename T>
    T* Stage(const std::string& name) const {
        GameObject* go = GameObject::Find("StageManager/" + name);
        return go ? go->GetComponent<T>() : nullptr;
    }
    bool Started(int index) const { return h.HasLogContaining("NextStage  " + std::to_string(index)); }
    static bool Armed(const Morvo::Module::Input::UserInput* u) { return u && u->enabled() && (u->useClick || u->useDrag); }
    bool WaitArmed(const Morvo::Module::Input::UserInput* u, double timeout = 15) {
        return h.RunUntil([u] { return Armed(u); }, timeout);
    }
    static Vector3 Pos(const Transform* t) { return t->position(); }
    static Vector3 Pos(const GameObject* g) { return g->transform()->position(); }
    static int Played(const std::string& key) { return SoundTrace::Count(key); }
    static int Events(const std::string& name) { return engine::testing::AnalyticsRecorder::Current().Count(name); }
    void ExpectNoErrors() const {
        for (auto& e : h.Logs(engine::LogType::Error)) ADD_FAILURE() << e;
    }
    // Press at `from`, move in `frames` steps to `to`, and keep holding.
    void Grab(Vector3 from, Vector3 to, int frames = 10) { input.DragWorld(from, to, frames, engine::testing::InputDriver::kMouse, false); }
};

}  // namespace gargle_test
