// One headless frame of the popup demo (its button canvas with a parental-gate popup open on
// the popup canvas), with nothing changing and with one text changing every frame, timed
// interleaved in one process against each other and against a fixed floor: a plain loop over
// the canvases' objects and components, written here, that no engine change makes faster.
#include "bench/ratio.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/popup_samples.h"
#include "app/registry.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "modules/popup/kidslock.h"
#include "modules/popup/popup_manager.h"

namespace {

using namespace engine;

void CollectObjects(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (auto& ch : go->children()) CollectObjects(ch.get(), out);
}

}  // namespace

int main() {
    app::RegisterAll();
    engine::testing::Harness h;
    Screen::SetResolution(1280, 720);
    h.LoadScene("PopupSample");
    if (!app::OpenPopupSample("kidslock")) {
        std::printf("the parental-gate popup could not be opened\n");
        return 1;
    }
    h.RunFor(2.0);  // the popup's opening animation has ended: nothing moves any more
    auto stack = Morvo::Module::Popup::PopupManager::Instance()->Stack();
    auto* gate = stack.empty() ? nullptr : dynamic_cast<Morvo::Module::Popup::Kidslock*>(stack.back());
    ui::Text* title = gate ? gate->titleText.get() : nullptr;
    if (!title) {
        std::printf("the popup has no title text\n");
        return 1;
    }

    std::vector<GameObject*> objects;
    for (ui::Canvas* c : ui::Canvas::RootCanvases()) CollectObjects(c->gameObject(), objects);
    std::printf("popup demo: %zu root canvases, %zu canvas objects\n", ui::Canvas::RootCanvases().size(),
                objects.size());

    const std::string base = title->text();
    int n = 0;
    auto still = [] { HeadlessBackend::Step(); };
    auto changing = [&] {
        // Two texts of different lengths in turn: the title's lines and box change each frame.
        title->SetText(++n % 2 ? base + " !" : base);
        HeadlessBackend::Step();
    };
    volatile long sink = 0;
    auto floor = [&] {
        long s = 0;
        for (GameObject* go : objects) {
            s += go->activeInHierarchy();
            for (auto& c : go->components()) s += c->isActiveAndEnabled();
        }
        sink = sink + s;
    };

    // Ceiling of the first line: the figure measured before the layout tracked what changed
    // (rebuilt in full twice a frame; 324-344 at load 11-14 on 15 cores), divided by 4.
    constexpr double kBeforeStillVsFloor = 333.0;
    int missed = 0;
    if (!bench::Report("popup demo frame, nothing changing vs object loop", bench::Measure(still, floor, 50, 21),
                       kBeforeStillVsFloor / 4))
        ++missed;
    bench::Report("popup demo frame, one text changing vs object loop", bench::Measure(changing, floor, 50, 21), 1e9);
    bench::Report("popup demo frame, one text changing vs nothing changing", bench::Measure(changing, still, 50, 21),
                  1e9);
    std::printf("%d target(s) not met\n", missed);
    return 0;
}
