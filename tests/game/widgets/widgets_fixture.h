/*
 * Gives the widget tests a loaded scene and a way to count sounds. SetUp registers two scenes,
 * loads the first and then hands the sound manager a sheet of effect rows; Sounds later asks that
 * manager how many clips of a key are playing. A derived fixture must call this SetUp before
 * creating objects, so that they belong to the loaded scene.
 */
#pragma once
// A scene with a main camera, a sound sheet of the widgets' keys, and counts of the effect
// sounds started.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/testing/harness.h"
#include "modules/sound/e_sound_type.h"
#include "modules/sound/sound_manager.h"
#include "modules/sound/sound_source_data.h"

namespace widgets_test {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using Morvo::Module::Sound::ESoundType;
using Morvo::Module::Sound::SoundManager;

class WidgetsTest : public engine::testing::EngineTest {
protected:
    static constexpr const char* kScene = "WidgetsTestScene";
    static constexpr const char* kOther = "WidgetsOtherScene";

    void SetUp() override {
        engine::SceneManager::RegisterScene(kScene, [](engine::Scene&) {
            auto* cam = GameObject::Create("Main Camera");
            cam->tag = "MainCamera";
            cam->transform()->SetPosition({0, 0, -10});
            cam->AddComponent<engine::Camera>()->SetOrthographicSize(3.6f);
        });
        // Deliberately empty: loading it takes a test away from the first scene and leaves nothing
        // that could run a leftover callback.
        engine::SceneManager::RegisterScene(kOther, [](engine::Scene&) {});
        h.LoadScene(kScene);
        InstallSheet({"fx_a", "fx_b", "gauge_in", "gauge_out", "popup_open", "popup_close", "countdown"});
    }

    // Effect rows whose clips last long enough that a started sound is still counted.
    static void InstallSheet(const std::vector<std::string>& keys) {
        auto sheet = std::make_shared<Morvo::Module::Sound::SoundSourceData>();
        for (const auto& k : keys) {
            auto s = std::make_shared<Morvo::Module::Sound::SoundSource>();
            s->type = ESoundType::Effect;
            s->key = k;
            s->overlap = -1;
            s->volume = 1;
            s->fileName = k + "_clip";
            // Thirty seconds outlasts the few seconds these tests simulate, so a clip does not end
            // and drop out of the count.
            s->clips.push_back(engine::AudioClip::Create(k + "_0", 30.0f));
            sheet->Add(s);
        }
        SoundManager::Instance()->InitSoundSourceData(sheet);
    }

    // Reads the number of overlapping clips, which equals the number started so far because none
    // has finished.
    static int Sounds(const std::string& key) {
        return SoundManager::Instance()->GetOverlapCount(ESoundType::Effect, key);
    }

    // Compares per axis, so a failure names the coordinate that is off. The default tolerance
    // suits resting positions; tests pass a wider one after a tween.
    static void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
        EXPECT_NEAR(a.x, b.x, eps);
        EXPECT_NEAR(a.y, b.y, eps);
        EXPECT_NEAR(a.z, b.z, eps);
    }
};

}  // namespace widgets_test
