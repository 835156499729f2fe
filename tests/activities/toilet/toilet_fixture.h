#pragma once
// The toilet scene driven headless: the scene built from a chosen stage, touches at world
// points of the scene's objects, and what the stages, the sound trace and analytics show.
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "activities/toilet/toilet_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/testing/analytics_recorder.h"
#include "engine/testing/harness.h"
#include "engine/testing/input_driver.h"
#include "game/data/game_data.h"
#include "game/stage/stage_managers.h"
#include "modules/input/user_input.h"
#include "modules/sound/sound_trace.h"

namespace Zaridar {
class GamePipe;
}

namespace toilettest {

using Morvo::Module::Sound::SoundTrace;
using Zaridar::GameData;

class ToiletTest : public engine::testing::EngineTest {
protected:
    engine::testing::InputDriver input{h};

    void SetUp() override {
        SoundTrace::Enable();
        Zaridar::RegisterToiletScenes();
    }

    // Builds the scene with the manager starting at `stage` (0-based) and runs its start.
    Zaridar::StageManager01* Load(int stage = 0, int character = 0) {
        GameData::Instance()->selectChar = character;
        GameData::Instance()->selectGame = 0;
        const std::string name = fmt::format("ToiletFrom{0}", stage);
        engine::SceneManager::RegisterScene(name,
                                            [stage](engine::Scene&) { Zaridar::Toilet::BuildToiletScene(stage); });
        h.LoadScene(name);
        h.Step();
        return Manager();
    }
    static Zaridar::StageManager01* Manager() {
        engine::GameObject* go = engine::GameObject::Find("StageManager");
        return go ? go->GetComponent<Zaridar::StageManager01>() : nullptr;
    }
    template <typename T>
    static T* Stage(int index) {
        auto* m = Manager();
        return m ? dynamic_cast<T*>(m->games[static_cast<size_t>(index)].get()) : nullptr;
    }
    // Stage `index` (0-based) has started.
    static bool Started(int index) { return Manager() && Manager()->stageIndex > index; }
    bool RunUntilStarted(int index, double timeout = 30) {
        return h.RunUntil([index] { return Started(index); }, timeout);
    }
    static engine::skeleton::SkeletonAnimation* Char() { return Manager()->charManager->Sk(); }
    static std::string CharAnimation() { return Char()->AnimationName(0); }
    // The middle of a touch target's collider.
    static engine::Vector3 Centre(Morvo::Module::Input::UserInput* u) { return u->TouchCollider()->bounds().center; }
    // A root object of the scene, active or not.
    static engine::GameObject* Root(const std::string& name) {
        for (auto* go : engine::SceneManager::GetActiveScene().GetRootGameObjects())
            if (go->name == name) return go;
        return nullptr;
    }
    // Shows one of the five views as an earlier stage would have left it.
    static void ShowView(const std::string& view) {
        for (const char* v : {"RoomView", "BowlView", "BasinView", "PipeView", "TankView"})
            if (auto* go = Root(v)) go->SetActive(view == v);
    }
    static int Events(const std::string& name) { return engine::testing::AnalyticsRecorder::Current().Count(name); }
    // Moves the held pointer between a and b every frame for `seconds` (each frame one drag).
    void Rub(engine::Vector3 a, engine::Vector3 b, double seconds) {
        const int frames = static_cast<int>(seconds / h.frameTime());
        for (int i = 0; i < frames; ++i) input.MoveWorld(i % 2 ? a : b);
    }
    // Stages 1 to 13 by touch, from the start of stage 1 until stage 14 has started.
    void PlayInteraction();
    // Stages 14 to 16 by touch, until stage 16 has started.
    void PlayMiniGame();
    // Turns every path tile of a slot until it locks, once the slot is open.
    void SolveSlot(Zaridar::GamePipe* pipe, int slot);
    void ExpectNoErrors() const {
        for (auto& e : h.Logs(engine::LogType::Error)) ADD_FAILURE() << e;
    }
};

}  // namespace toilettest
