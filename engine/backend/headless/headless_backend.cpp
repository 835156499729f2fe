#include "engine/backend/headless/headless_backend.h"

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/runtime.h"

namespace engine {

void HeadlessBackend::Step() {
    if (Clock::IsFake()) Clock::AdvanceFake(frameTime);
    Runtime::Frame(frameTime);
}

void HeadlessBackend::RunFor(double seconds) {
    long frames = static_cast<long>(seconds / frameTime + 0.5);
    for (long i = 0; i < frames && !Application::quitRequested(); ++i) Step();
}

}  // namespace engine
