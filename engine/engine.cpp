#include "engine/engine.h"

#include "engine/core/debug.h"
#include "engine/core/runtime.h"
#include "engine/core/systems.h"

namespace engine {

// Each service declares its installer here; the list is the one place that knows them all.
void InstallSystems() {
    static bool installed = false;
    if (installed) return;
    installed = true;
}

void ResetEngine() {
    InstallSystems();
    Runtime::Reset();
}

}  // namespace engine
