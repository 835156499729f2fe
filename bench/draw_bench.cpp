// Drawing one frame of 500 placeholder sprites (each with its name) and 50 texts on a canvas,
// in SDL's software renderer at the design size.
#include <memory>
#include <string>

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include "engine/backend/sdl/scene_drawer.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

using namespace engine;

// Builds the whole scene first and times only the draw call. Rendering goes to a surface in
// memory, so no window is needed.
void BM_Draw500Sprites50Texts(benchmark::State& state) {
    engine::testing::Harness h;
    Screen::SetResolution(1280, 720);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        // SkipWithError only marks the run as failed and does not leave the function, so the
        // return is needed to keep the null renderer from being used.
        state.SkipWithError("no software renderer");
        return;
    }
    {
        GameObject* camGo = GameObject::Create("Main Camera");
        camGo->tag = "MainCamera";
        camGo->transform()->SetPosition({0, 0, -10});
        camGo->AddComponent<Camera>();
        for (int i = 0; i < 500; ++i) {
            GameObject* go = GameObject::Create("Sprite");
            // The sprites spread over 16 by 9 units, the same shape as the 1280 by 720 screen.
            go->transform()->SetPosition({Random::Range(-8.0f, 8.0f), Random::Range(-4.5f, 4.5f), 0});
            auto* sr = go->AddComponent<SpriteRenderer>();
            Color c{Random::Range(0.2f, 1.0f), Random::Range(0.2f, 1.0f), Random::Range(0.2f, 1.0f), 1};
            sr->SetSprite(Sprite::CreatePlaceholder("item_" + std::to_string(i),
                                                    {Random::Range(0.6f, 1.4f), Random::Range(0.6f, 1.4f)}, c));
            // Orders run from 0 to 6 and repeat, so neighbours in creation order fall in different
            // layers and draw order differs from creation order.
            sr->SetSortingOrder(i % 7);
        }
        GameObject* canvasGo = GameObject::CreateUI("Canvas");
        canvasGo->AddComponent<ui::Canvas>();
        for (int i = 0; i < 50; ++i) {
            GameObject* go = GameObject::CreateUI("Text", canvasGo->transform());
            auto* rt = ui::RectTransform::Of(go->transform());
            rt->SetSizeDelta({240, 40});
            // Five columns and ten rows, with integer division giving the row: text 7 is in column
            // 2, row 1, at (630, 100), and the last one is at (1130, 660).
            rt->SetPosition(
                {130.0f + 250.0f * static_cast<float>(i % 5), 30.0f + 70.0f * static_cast<float>(i / 5), 0});
            auto* t = go->AddComponent<ui::Text>();
            t->SetText("Score " + std::to_string(i * 37));
            t->fontSize = 24;
            t->SetColor(Color::white());
        }
        // Runs one frame before timing. No further step follows, so each iteration draws the same
        // unchanged scene.
        h.Step();
        // Scoped to the inner block so that it is gone before the renderer it was given is
        // destroyed.
        sdl::SceneDrawer drawer(renderer);
        for (auto _ : state) drawer.Draw();
    }
    // The renderer draws into the surface, so it has to go first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_Draw500Sprites50Texts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
