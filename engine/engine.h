#pragma once
// Start-up of the engine layer: every service hooks into the frame and into Reset.
namespace engine {

// Installs the frame hooks and reset hooks of every engine service. Idempotent.
void InstallSystems();
// Full reset: objects, scenes, services (between tests, and at start-up).
void ResetEngine();

}  // namespace engine
