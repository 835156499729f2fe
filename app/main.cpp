// zaridar: runs the application from its first scene, or one registered scene.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <CLI/CLI.hpp>

#include "app/registry.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/engine.h"

int main(int argc, char** argv) {
    CLI::App cli{"zaridar: the game"};
    bool listScenes = false, headless = false;
    std::string scene;
    double seconds = -1;
    cli.add_flag("--list-scenes", listScenes, "print the registered scenes, one a line");
    cli.add_option("--scene", scene, "run one registered scene");
    cli.add_flag("--headless", headless, "run without a window");
    cli.add_option("--seconds", seconds, "stop after this many seconds of game time");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int rc = cli.exit(e);
        return rc == 0 ? 0 : 2;
    }

    app::RegisterAll();
    engine::ResetEngine();
    if (listScenes) {
        for (auto& n : engine::SceneManager::RegisteredScenes()) std::printf("%s\n", n.c_str());
        return 0;
    }
    if (scene.empty()) scene = "EngineSample";
    if (!engine::SceneManager::HasScene(scene)) {
        std::fprintf(stderr, "zaridar: unknown scene '%s' (see --list-scenes)\n", scene.c_str());
        return 2;
    }
    if (engine::Application::persistentDataPath.empty()) {
        const char* home = std::getenv("HOME");
        engine::Application::persistentDataPath = std::string(home ? home : "/tmp") + "/.local/share/zaridar";
    }
    // Headless runs on a virtual clock, as fast as it can.
    engine::Clock::UseFake(engine::Clock::NowUnixMs());
    engine::SceneManager::LoadScene(scene);
    engine::HeadlessBackend::Step();
    if (seconds < 0) seconds = 10;
    engine::HeadlessBackend::RunFor(seconds);
    engine::Application::Quit();
    engine::ResetEngine();
    return 0;
}
