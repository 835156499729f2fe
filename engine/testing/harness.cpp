/*
 * Gives each test a freshly reset engine with a fake clock, captured log and temporary data
 * folder, and advances it frame by frame on the headless backend. Setup hooks run at the end of
 * construction and teardown hooks at the start of destruction, so both see a usable environment.
 * Time in the stepping methods is counted in simulated frames, not real seconds.
 */
#include "engine/testing/harness.h"

#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/scene.h"
#include "engine/engine.h"

namespace engine::testing {
namespace fs = std::filesystem;

namespace {
// A function-local static exists from its first use, so hooks can be registered by static
// initialisers in other source files, whatever order those run in.
std::vector<std::pair<std::string, std::function<void(Harness&)>>>& Setups() {
    static std::vector<std::pair<std::string, std::function<void(Harness&)>>> v;
    return v;
}
std::vector<std::pair<std::string, std::function<void(Harness&)>>>& Teardowns() {
    static std::vector<std::pair<std::string, std::function<void(Harness&)>>> v;
    return v;
}
// A name already present has its function replaced in its old position, so registering twice does
// not run a hook twice, and hooks run in the order of first registration.
void AddHook(std::vector<std::pair<std::string, std::function<void(Harness&)>>>& v, const std::string& n,
             std::function<void(Harness&)> fn) {
    for (auto& [name, f] : v)
        if (name == n) {
            f = std::move(fn);
            return;
        }
    v.emplace_back(n, std::move(fn));
}
std::string ContentRoot() {
    if (const char* c = std::getenv("ZARIDAR_CONTENT")) return c;
    return "content";
}
}  // namespace

void Harness::AddSetupHook(const std::string& name, std::function<void(Harness&)> fn) {
    AddHook(Setups(), name, std::move(fn));
}
void Harness::AddTeardownHook(const std::string& name, std::function<void(Harness&)> fn) {
    AddHook(Teardowns(), name, std::move(fn));
}

Harness::Harness() {
    Debug::SetEcho(std::getenv("ZARIDAR_TEST_ECHO") != nullptr);
    ResetEngine();
    Debug::Reset();
    Debug::SetCapture(true);          // tests read the log; the game keeps none in memory
    Clock::UseFake(1767225600000LL);  // 2026-01-01T00:00:00Z
    HeadlessBackend::frameTime = 1.0 / 60.0;
    char tmpl[] = "/tmp/zaridar-test-XXXXXX";
    // mkdtemp overwrites the X's in place, which is why tmpl is a writable array. If it fails, a
    // fixed folder name is used.
    char* d = mkdtemp(tmpl);
    dataDir_ = d ? d : "/tmp/zaridar-test";
    Application::persistentDataPath = dataDir_ + "/persistent";
    Application::streamingAssetsPath = dataDir_ + "/streaming";
    Application::contentPath = ContentRoot();
    fs::create_directories(Application::persistentDataPath);
    fs::create_directories(Application::streamingAssetsPath);
    // Last, because hooks may rely on the clock, paths and folders set above.
    for (auto& [n, fn] : Setups()) fn(*this);
}

Harness::~Harness() {
    // Hooks run before the reset, while the engine still holds the test's state.
    for (auto& [n, fn] : Teardowns()) fn(*this);
    ResetEngine();
    Clock::UseSystem();
    Debug::SetCapture(false);
    std::error_code ec;
    // The error_code overload keeps a failed deletion from throwing out of the destructor.
    fs::remove_all(dataDir_, ec);
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) HeadlessBackend::Step();
}

void Harness::RunFor(double seconds) {
    // Adding 0.5 rounds to the nearest frame: at 1/60 s, 0.1 s gives 6 frames and 0.02 s (1.2
    // frames) gives 1.
    long frames = static_cast<long>(seconds / HeadlessBackend::frameTime + 0.5);
    Step(static_cast<int>(frames));
}

// The condition is tested before the first step and again after each one, so one that already
// holds costs no frame, and a zero timeout still tests it once.
bool Harness::RunUntil(const std::function<bool()>& pred, double timeoutSeconds) {
    double t = 0;
    while (!pred()) {
        if (t >= timeoutSeconds) return false;
        Step();
        t += HeadlessBackend::frameTime;
    }
    return true;
}

void Harness::SetFrameTime(double s) { HeadlessBackend::frameTime = s; }
double Harness::frameTime() const { return HeadlessBackend::frameTime; }

void Harness::LoadScene(const std::string& name) {
    SceneManager::LoadScene(name);
    Step();
}

std::vector<std::string> Harness::Logs(LogType type) const {
    std::vector<std::string> out;
    for (auto& e : Debug::Entries())
        if (e.type == type) out.push_back(e.message);
    return out;
}

// Needs the whole message and the type to match; HasLogContaining accepts a part of a message of
// any type.
bool Harness::HasLog(const std::string& text, LogType type) const {
    for (auto& e : Debug::Entries())
        if (e.type == type && e.message == text) return true;
    return false;
}

bool Harness::HasLogContaining(const std::string& part) const {
    for (auto& e : Debug::Entries())
        if (e.message.find(part) != std::string::npos) return true;
    return false;
}

int Harness::CountLog(const std::string& text) const {
    int n = 0;
    for (auto& e : Debug::Entries())
        if (e.message == text) ++n;
    return n;
}

void Harness::ClearLog() { Debug::Clear(); }

}  // namespace engine::testing
