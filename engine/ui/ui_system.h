#pragma once
// Hooks the canvas UI into the frame: canvases are placed, and the layouts that changed are
// rebuilt, before the event system runs and again after LateUpdate; the current event system
// processes pointers.
namespace engine::ui {
void InstallUI();
}
