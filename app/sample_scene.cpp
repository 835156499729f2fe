// "EngineSample": a few objects, a coroutine and a log line per second; proves the loop.
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace app {
namespace {

class Spinner : public engine::Behaviour {
public:
    // Degrees per second. The scene overwrites it right after adding the component, so 90 is only
    // the default.
    float speed = 90.0f;

protected:
    void Update() override {
        auto e = transform()->localEulerAngles();
        // Scaling by the frame time keeps the turn rate the same at any frame rate: at 90 degrees
        // per second, a frame of 1/60 s adds 1.5 degrees.
        e.z += speed * engine::Time::deltaTime;
        transform()->SetLocalEulerAngles(e);
    }
};

class Ticker : public engine::Behaviour {
protected:
    void Start() override { StartCoroutine(Tick()); }
    engine::Routine Tick() {
        for (int i = 1;; ++i) {
            // Hands control back to the engine on every pass; without it this endless loop would
            // never return. As the wait precedes the log, tick 1 appears after about a second, not
            // at once.
            co_await engine::WaitForSeconds{1.0f};
            engine::Debug::Log(fmt::format("tick {} at {:.2f}s", i, engine::Time::time));
        }
    }
};

}  // namespace

void RegisterSampleScene() {
    engine::SceneManager::RegisterScene("EngineSample", [](engine::Scene&) {
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>()->SetOrthographicSize(3.6f);
        auto* root = engine::GameObject::Create("Sample");
        root->AddComponent<Ticker>();
        const engine::Color colours[] = {{0.95f, 0.55f, 0.35f, 1}, {0.45f, 0.8f, 0.5f, 1}, {0.4f, 0.6f, 0.95f, 1}};
        for (int i = 0; i < 3; ++i) {
            auto* go = engine::GameObject::Create("Spinner" + std::to_string(i), root->transform());
            // Indices 0, 1 and 2 give x = -2, 0 and 2, a row centred on the parent. The speeds
            // below become 45, 90 and 135.
            go->transform()->SetLocalPosition({static_cast<float>(i) * 2.0f - 2.0f, 0, 0});
            go->AddComponent<Spinner>()->speed = 45.0f * static_cast<float>(i + 1);
            go->AddComponent<engine::SpriteRenderer>()->SetSprite(
                engine::Sprite::CreatePlaceholder("spinner" + std::to_string(i), {1.2f, 1.2f}, colours[i]));
        }
    });
}

}  // namespace app
