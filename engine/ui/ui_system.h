#pragma once
// Hooks the canvas UI into the frame: canvases are placed and laid out before the event
// system runs and again after LateUpdate; the current event system processes pointers.
namespace engine::ui {
void InstallUI();
}
