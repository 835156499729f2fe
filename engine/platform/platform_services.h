#pragma once

namespace engine {

// Hooks the platform stand-ins into the frame and the engine reset: asset-pack requests,
// the analytics check, and the Java runtime (none after a reset).
void InstallPlatformServices();

}  // namespace engine
