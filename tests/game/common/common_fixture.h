#pragma once
// A scene with a main camera and an event system, a sound sheet built per test, and small
// makers of objects and hierarchies for the common helpers' tests.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "modules/screen_effect/screen_effect_manager.h"
#include "modules/sound/extension.h"
#include "modules/sound/sound_manager.h"
#include "modules/sound/sound_source_data.h"

namespace common_test {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using Morvo::Module::Sound::ESoundType;

struct Row {
    ESoundType type;
    std::string key;
    std::vector<float> clipLengths;
};

class CommonTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        engine::SceneManager::RegisterScene("CommonScene", [](engine::Scene&) {
            GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
            auto* cam = GameObject::Create("Main Camera");
            cam->tag = "MainCamera";
            cam->transform()->SetPosition({0, 0, -10});
            cam->AddComponent<engine::Camera>()->SetOrthographicSize(3.6f);
        });
        engine::SceneManager::RegisterScene("OtherScene", [](engine::Scene&) {});
        h.LoadScene("CommonScene");
    }

    void InstallSheet(const std::vector<Row>& rows) {
        auto sheet = std::make_shared<Morvo::Module::Sound::SoundSourceData>();
        for (const auto& r : rows) {
            auto s = std::make_shared<Morvo::Module::Sound::SoundSource>();
            s->type = r.type;
            s->key = r.key;
            s->overlap = -1;
            s->volume = 1;
            s->fileName = r.key + "_clip";
            for (size_t i = 0; i < r.clipLengths.size(); ++i)
                s->clips.push_back(engine::AudioClip::Create(r.key + "_" + std::to_string(i), r.clipLengths[i]));
            sheet->Add(s);
        }
        Morvo::Module::Sound::SoundManager::Instance()->InitSoundSourceData(sheet);
    }

    // Live audio objects of a type (released ones are swept at the end of their frame).
    int Playing(ESoundType type) {
        auto* root = Morvo::Module::Sound::SoundManager::Instance()->GetRoot(type)->transform();
        return root->childCount();
    }

    static Transform* Obj(const std::string& name, Transform* parent = nullptr, float scale = 1) {
        auto* go = GameObject::Create(name, parent);
        go->transform()->SetLocalScale({scale, scale, scale});
        return go->transform();
    }

    // A parent with one child per flag; false children are inactive.
    static Transform* Group(const std::string& name, const std::vector<bool>& active) {
        Transform* p = Obj(name);
        for (size_t i = 0; i < active.size(); ++i) {
            Transform* c = Obj(name + "_" + std::to_string(i), p);
            c->gameObject()->SetActive(active[i]);
        }
        return p;
    }

    // The touch block is on while the screen-effect canvas's block image takes pointer hits.
    static bool Blocked() {
        auto* t = Morvo::Module::ScreenEffect::ScreenEffectManager::Instance()->transform()->Find("Canvas/Block");
        return t && t->gameObject()->GetComponent<engine::ui::Image>()->raycastTarget;
    }
    static float FadeAlpha() {
        return Morvo::Module::ScreenEffect::ScreenEffectManager::Instance()->Fade()->image()->color().a;
    }
};

}  // namespace common_test
