#include "engine/core/runtime.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/random.h"
#include "engine/core/systems.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

namespace {
double g_fixedAccumulator = 0;
double g_fixedTime = 0;
}  // namespace

double Runtime::exactTime() { return World::Get().time; }
double Runtime::exactUnscaledTime() { return World::Get().unscaledTime; }

void Runtime::Frame(double unscaledDelta) {
    World& w = World::Get();
    if (unscaledDelta < 0) unscaledDelta = 0;
    // 1. Clock.
    double capped = std::min<double>(unscaledDelta, Time::maximumDeltaTime);
    double scaled = capped * std::max(0.0f, Time::timeScale);
    w.unscaledTime += unscaledDelta;
    w.time += scaled;
    Time::frameCount += 1;
    Time::unscaledDeltaTime = static_cast<float>(unscaledDelta);
    Time::unscaledTime = static_cast<float>(w.unscaledTime);
    Time::deltaTime = static_cast<float>(scaled);
    Time::realtimeSinceStartup = static_cast<float>(Clock::RealtimeSeconds());

    // 2. Input, network.
    Systems::Run(Phase::Input);
    Systems::Run(Phase::Network);

    // 3. Fixed steps. Behaviours enabled since the last Update phase start first, so their
    // FixedUpdate begins with this frame's steps rather than a frame later.
    World::RunStarts();
    g_fixedAccumulator += scaled;
    int steps = 0;
    const double fdt = Time::fixedDeltaTime;
    double frameTime = w.time;
    while (g_fixedAccumulator + 1e-9 >= fdt && steps < 8) {
        g_fixedAccumulator -= fdt;
        g_fixedTime += fdt;
        ++steps;
        Time::inFixedTimeStep = true;
        Time::fixedTime = static_cast<float>(g_fixedTime);
        Time::deltaTime = static_cast<float>(fdt);
        Time::time = static_cast<float>(g_fixedTime);
        World::RunUpdates(UpdatePass::Fixed);
        Systems::Run(Phase::FixedStep);
        World::RunCoroutines(WaitKind::FixedUpdate);
        Time::inFixedTimeStep = false;
    }
    if (steps == 8) g_fixedAccumulator = std::min(g_fixedAccumulator, fdt);
    Time::deltaTime = static_cast<float>(scaled);
    Time::time = static_cast<float>(frameTime);

    // 4. Starts, UI events, Update.
    World::RunStarts();
    Systems::Run(Phase::EventSystem);
    World::RunUpdates(UpdatePass::Update);
    SceneManager::UpdateAsync();

    // 5. Coroutines.
    World::RunCoroutines(WaitKind::NextFrame);

    // 6. Tweens and delayed calls.
    Systems::Run(Phase::Tweens);
    // Routines awaiting what the tween update (or anything before it) completed go on in this frame.
    World::RunCoroutines(WaitKind::Signal);

    // 7. LateUpdate, then audio.
    World::RunUpdates(UpdatePass::Late);
    Systems::Run(Phase::Audio);

    // 8. Draw.
    Systems::Run(Phase::Draw);

    // 9. End of frame.
    World::RunCoroutines(WaitKind::EndOfFrame);
    World::ProcessDestroyQueue();
    SceneManager::ProcessPendingLoad();
    Systems::Run(Phase::EndOfFrame);
    World::Sweep();
}

void Runtime::Reset() {
    // Objects first (their destructors may reach services), then every service.
    World::Clear();
    SceneManager::Reset();
    World::Clear();
    g_fixedAccumulator = 0;
    g_fixedTime = 0;
    Time::Reset();
    Application::Reset();
    Random::InitState(12345u);
    Systems::ResetAll();
}

}  // namespace engine
