/*
 * Runs two service installers, then registers a reset step that removes whichever Java runtime is
 * installed when the reset happens.
 */
#include "engine/platform/platform_services.h"

#include "engine/core/systems.h"
#include "engine/platform/analytics.h"
#include "engine/platform/asset_pack.h"
#include "engine/platform/java_bridge.h"

namespace engine {

void InstallPlatformServices() {
    assetpack::AssetPacks::Install();
    analytics::Client::Install();
    Systems::AddReset("JavaBridge", [] { java::SetRuntime(nullptr); });
}

}  // namespace engine
