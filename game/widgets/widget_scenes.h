#pragma once
// A gallery of the in-stage widgets: effects from the pool, a gauge, a popup panel, the
// countdown, a Bezier path with a walker and a curve line, driven by buttons.
namespace Zaridar {

inline constexpr const char* kWidgetGalleryScene = "WidgetGallery";
inline constexpr const char* kWidgetSoundSheet = "Sound/Sheets/widget_sound_sheet";

void RegisterWidgetScenes();

}  // namespace Zaridar
