#pragma once
// Hooks the render state into the frame: trails sample after LateUpdate; reset between tests.
namespace engine {
void InstallRender();
}
