#include "app/registry.h"

#include "engine/engine.h"

namespace app {

void RegisterSampleScene();

void RegisterAll() {
    engine::InstallSystems();
    RegisterSampleScene();
}

}  // namespace app
