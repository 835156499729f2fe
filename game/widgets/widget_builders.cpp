/*
 * Assembles widget objects in code and wires their components' references, leaving it to the
 * caller to start them. Gauges puts a manager on a world canvas, fills its icon list and hangs the
 * gauges under it; CountDownAt makes an inactive object with one picture per step. List positions
 * matter in both: they are the indices the manager's methods take and the order of the countdown's
 * pictures.
 */
#include "game/widgets/widget_builders.h"

#include <array>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"
#include "game/common/world_figures.h"
#include "game/widgets/count_down.h"
#include "game/widgets/gauge.h"
#include "game/widgets/gauge_manager.h"

namespace Zaridar::WidgetBuilders {

using engine::Color;
using engine::GameObject;
using engine::Ref;
namespace ui = engine::ui::build;

GaugeManager* Gauges(engine::Camera* camera, int gauges, const std::vector<Color>& iconColors) {
    GameObject* canvas = ui::WorldCanvas("GaugeCanvas", camera, 50);
    GameObject* holder = ui::Node("GaugeManager", canvas->transform(), {10, 10}, {0, 290});
    auto* manager = holder->AddComponent<GaugeManager>();
    for (size_t i = 0; i < iconColors.size(); ++i)
        manager->icons.push_back(Figures::Placeholder("", {0.6f, 0.6f}, iconColors[i]));
    // All gauges rest at the same spot, 260 above the holder. Sliding in brings a gauge to the
    // holder's origin, so two shown at once would cover each other.
    for (int g = 0; g < gauges; ++g) {
        GameObject* gauge = ui::Node(fmt::format("Gauge{0}", g), holder->transform(), {560, 60}, {0, 260});
        GameObject* frame =
            ui::ImageNode("Frame", gauge->transform(), {560, 60}, {0, 0}, Color{0.3f, 0.3f, 0.4f, 1})->gameObject();
        // 520 wide in a frame of 560, which leaves a border of 20 at either end.
        engine::ui::Image* bar = ui::ImageNode("Bar", frame->transform(), {520, 36}, {0, 0}, Color{0.4f, 0.9f, 1, 1});
        bar->type = engine::ui::Image::Type::Filled;
        bar->fillMethod = engine::ui::Image::FillMethod::Horizontal;
        // Half of the bar's 520 is 260, so the tip is centred on the right edge; its alpha of 0
        // keeps it unseen.
        ui::ImageNode("Tip", bar->transform(), {24, 24}, {260, 0}, Color{1, 1, 1, 0});
        engine::ui::Image* icon = ui::ImageNode("Icon", gauge->transform(), {70, 70}, {-300, 0}, Color::white());
        // Added after the node has its place, because Gauge::Awake takes the resting position from
        // it.
        auto* gc = gauge->AddComponent<Gauge>();
        gc->gaugeImage = Ref<engine::ui::Image>(bar);
        gc->iconImage = Ref<engine::ui::Image>(icon);
        manager->gauges.emplace_back(gc);
    }
    return manager;
}

CountDown* CountDownAt(engine::Transform* parent, engine::Vector3 localPos, int sortingOrder) {
    GameObject* go = Figures::Create("CountDown", parent, localPos);
    // Switched off before the component is added, so the countdown does not come up until its
    // pictures are wired and a stage activates it.
    go->SetActive(false);
    auto* cd = go->AddComponent<CountDown>();
    const std::array<Color, CountDown::kSteps> colors{Color{1, 0.4f, 0.4f, 1}, Color{1, 0.8f, 0.3f, 1},
                                                      Color{0.4f, 0.9f, 0.4f, 1}, Color{0.4f, 0.7f, 1, 1}};
    for (int i = 0; i < CountDown::kSteps; ++i) {
        // Each picture is smaller than the one before: 1.8, 1.5, 1.2, 0.9. The first three carry
        // the numbers 3, 2 and 1.
        const float size = 1.8f - 0.3f * static_cast<float>(i);
        engine::SpriteRenderer* pic = Figures::SpriteObject(
            fmt::format("Count{0}", i), go->transform(),
            Figures::Placeholder(i < CountDown::kSteps - 1 ? std::to_string(CountDown::kSteps - 1 - i) : "",
                                 {size, size}, colors[static_cast<size_t>(i)]),
            {}, sortingOrder);
        cd->sprites.emplace_back(pic->gameObject());
    }
    return cd;
}

}  // namespace Zaridar::WidgetBuilders
