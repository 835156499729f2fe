// zaridar: runs the application from its first scene, or one registered scene.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/popup_samples.h"
#include "app/registry.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/platform/system_browser.h"
#include "engine/render/screen.h"
#include "engine/storage/settings.h"
#include "game/common/screen_layout.h"
#include "shell/shell_scenes.h"

// Reads the options, settles the content, settings and data folders, then runs one scene: in a
// window on the real clock, or headless on a fake one. Requests that only print something, and bad
// arguments, return before any scene is loaded. Settings are configured before the folder
// defaults, so the defaults fill only what is still empty. Both ways of running end with Quit and
// then ResetEngine. The exit code is 0 for success, 2 for bad arguments or setup, and 1 when the
// run, its screenshot or layout, or the popup failed.
int main(int argc, char** argv) {
    CLI::App cli{"zaridar: the game"};
    bool listScenes = false, headless = false, printDataFolder = false;
    std::string scene;
    // Negative means "not given": the windowed run passes it on as it is, the headless run
    // replaces it with 10, and --screenshot refuses it.
    double seconds = -1;
    cli.add_flag("--list-scenes", listScenes, "print the registered scenes, one a line");
    cli.add_option("--scene", scene, "run one registered scene");
    cli.add_flag("--headless", headless, "run without a window");
    cli.add_flag("--print-data-folder", printDataFolder, "print the folder that holds the save data, then exit");
    cli.add_option("--seconds", seconds, "stop after this many seconds of game time");
    std::string screenshot;
    cli.add_option("--screenshot", screenshot, "write a PNG of the frame at --seconds, then exit");
    std::string size, popup;
    cli.add_option("--size", size, "window (or, headless, screen) size in pixels: WIDTHxHEIGHT (default 1280x720)");
    std::string popupNames;
    // The joined names serve twice, in the help text here and in the error for an unknown popup.
    for (auto& n : app::PopupSampleNames()) popupNames += (popupNames.empty() ? "" : ", ") + n;
    cli.add_option("--popup", popup, "open a sample popup over the scene once it has started: " + popupNames);
    bool listPopups = false;
    cli.add_flag("--list-popups", listPopups, "print the names --popup takes, one a line");
    std::string settingsFile;
    std::vector<std::string> settingOverrides;
    cli.add_option("--settings", settingsFile, "settings file (JSON; default content/settings.json)");
    cli.add_option("--set", settingOverrides, "override one setting: key=value (repeatable)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit() prints the help or the error. A request for help yields 0 and stays 0; the
        // library's various error codes all become 2.
        int rc = cli.exit(e);
        return rc == 0 ? 0 : 2;
    }

    if (listPopups) {
        for (auto& n : app::PopupSampleNames()) std::printf("%s\n", n.c_str());
        return 0;
    }
    int width = engine::SdlBackend::kDesignWidth, height = engine::SdlBackend::kDesignHeight;
    if (!size.empty()) {
        int n = 0;
        char extra = 0;
        // %n does not count towards the result, so 2 means both numbers were read and nothing
        // followed. "1280x720" gives 2, "1280x720p" gives 3 through %c, and "1280" gives 1; the
        // last two are refused.
        if (std::sscanf(size.c_str(), "%dx%d%n%c", &width, &height, &n, &extra) != 2 || width < 16 || height < 16 ||
            width > 8192 || height > 8192) {
            std::fprintf(stderr, "zaridar: --size wants WIDTHxHEIGHT in pixels (16 to 8192 each), not '%s'\n",
                         size.c_str());
            return 2;
        }
    }
    if (!popup.empty()) {
        // A mistyped name stops here with 2, rather than after the scene has started, where a
        // popup that fails to open gives 1.
        auto names = app::PopupSampleNames();
        if (std::find(names.begin(), names.end(), popup) == names.end()) {
            std::fprintf(stderr, "zaridar: unknown popup '%s' (one of: %s)\n", popup.c_str(), popupNames.c_str());
            return 2;
        }
    }

    // Registration has to come before the scene list and the HasScene check below, which both read
    // it.
    app::RegisterAll();
    engine::ResetEngine();
    if (listScenes) {
        for (auto& n : engine::SceneManager::RegisteredScenes()) std::printf("%s\n", n.c_str());
        return 0;
    }
    // The application starts at the logo scene.
    if (scene.empty()) scene = Morvo::Module::CommonScene::kLogoScene;
    if (!engine::SceneManager::HasScene(scene)) {
        std::fprintf(stderr, "zaridar: unknown scene '%s' (see --list-scenes)\n", scene.c_str());
        return 2;
    }
    // Settings: content root, then the settings file and its overrides (endpoints, language,
    // debug-build flag, folders).
    {
        std::error_code ec;
        // The error_code form reports a failed read in ec instead of throwing; the candidate
        // derived from the binary's path is then left out.
        const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (engine::Application::contentPath.empty()) {
            // ZARIDAR_CONTENT, else ./content, else the checkout the binary was built in
            // (<repo>/build/<preset>/app/zaridar).
            std::vector<std::string> tried;
            // A non-empty variable is the only candidate, so a wrong path ends in the error below
            // and does not fall back to ./content. An empty one counts as unset.
            if (const char* env = std::getenv("ZARIDAR_CONTENT"); env && *env) {
                tried.push_back(env);
            } else {
                tried.push_back("content");
                // Four parents up: /repo/build/debug/app/zaridar leads to /repo, hence
                // /repo/content.
                if (!ec)
                    tried.push_back((exe.parent_path().parent_path().parent_path().parent_path() / "content").string());
            }
            for (auto& dir : tried) {
                // The first folder holding settings.json wins. A relative "content" is stored as
                // it is, so it depends on the working directory.
                if (std::filesystem::is_regular_file(std::filesystem::path(dir) / "settings.json", ec)) {
                    engine::Application::contentPath = dir;
                    break;
                }
            }
            if (engine::Application::contentPath.empty()) {
                std::string where;
                for (auto& dir : tried) where += "\n  " + std::filesystem::absolute(dir, ec).string();
                std::fprintf(stderr,
                             "zaridar: cannot find the game content (a folder holding settings.json); looked in:%s\n"
                             "Run from the repository, or set ZARIDAR_CONTENT=/path/to/repo/content.\n",
                             where.c_str());
                return 2;
            }
        }
        engine::Settings::defaultPath = engine::Application::contentPath + "/settings.json";
        if (!engine::Settings::Configure(settingsFile, settingOverrides)) {
            std::fprintf(stderr, "zaridar: bad settings (see the errors above); nothing was run\n");
            return 2;
        }
        // Two parents up from the binary: /repo/build/debug/app/zaridar gives
        // /repo/build/debug/streaming.
        if (engine::Application::streamingAssetsPath.empty()) {
            // The build writes the language bundles to <build>/streaming, beside app/.
            if (!ec)
                engine::Application::streamingAssetsPath = (exe.parent_path().parent_path() / "streaming").string();
        }
    }
    if (engine::Application::persistentDataPath.empty()) {
        // The desktop's per-user data folder: $XDG_DATA_HOME/zaridar, else ~/.local/share/zaridar.
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        // A relative XDG_DATA_HOME is ignored. Without a usable HOME either, the data goes under
        // /tmp.
        if (xdg && *xdg == '/')
            engine::Application::persistentDataPath = std::string(xdg) + "/zaridar";
        else
            engine::Application::persistentDataPath =
                std::string(home && *home ? home : "/tmp") + "/.local/share/zaridar";
    }
    // Placed after the settings so that it prints the folder a run would really use; it therefore
    // also needs the content to be found.
    if (printDataFolder) {
        std::printf("%s\n", engine::Application::persistentDataPath.c_str());
        return 0;
    }
    // Must precede the headless default of 10 seconds, which would hide that no moment was chosen
    // for the picture.
    if (!screenshot.empty() && seconds < 0) {
        std::fprintf(stderr, "zaridar: --screenshot needs --seconds\n");
        return 2;
    }
    // Next to a screenshot X.png: X.layout.json, where the labels and the things to touch are.
    auto writeLayout = [&] {
        // Nothing to write counts as success, so the callers can combine the result without
        // checking for a screenshot.
        if (screenshot.empty()) return true;
        std::filesystem::path out(screenshot);
        out.replace_extension(".layout.json");
        std::ofstream f(out);
        f << Zaridar::ScreenLayout::ToJson(Zaridar::ScreenLayout::Collect(), engine::Screen::width(),
                                           engine::Screen::height())
                 .dump(1)
          << "\n";
        // A stream that failed to open stays failed through the writes, so this one test covers
        // that too.
        if (!f) std::fprintf(stderr, "zaridar: could not write %s\n", out.string().c_str());
        return static_cast<bool>(f);
    };
    // The popup may open inside a scene callback, which cannot return from main, so the failure is
    // kept here for the exit code.
    bool popupFailed = false;
    auto openPopup = [&] {
        if (!popup.empty() && !app::OpenPopupSample(popup)) {
            std::fprintf(stderr, "zaridar: the popup '%s' could not be opened here\n", popup.c_str());
            popupFailed = true;
        }
    };
    // Windowed when a display is present and the window opens; on the real clock.
    if (!headless && engine::SdlBackend::DisplayPresent() &&
        engine::SdlBackend::Open(engine::Application::productName, width, height)) {
        // Links and the desktop's web view open in the system browser.
        engine::Application::urlOpener = [](const std::string& url) { engine::platform::OpenInSystemBrowser(url); };
        engine::SceneManager::LoadScene(scene);
        // The popup opens over the first scene, once it is built.
        bool opened = false;
        int listener = engine::SceneManager::sceneLoaded.AddListener([&](engine::Scene&, engine::LoadSceneMode) {
            // Later scene loads fire this too. The flag is set before the popup opens, so a load
            // caused by the popup cannot open it again.
            if (!opened) opened = true, openPopup();
        });
        bool ok = engine::SdlBackend::Run(seconds, screenshot);
        // The listener holds references to locals of this block and must go before they do.
        engine::SceneManager::sceneLoaded.RemoveListener(listener);
        // writeLayout comes first in the chain so that the layout is written even when Run
        // reported failure.
        ok = writeLayout() && ok && !popupFailed;
        engine::Application::Quit();
        engine::SdlBackend::Close();
        engine::ResetEngine();
        return ok ? 0 : 1;
    }
    // Headless runs on a virtual clock, as fast as it can.
    engine::Clock::UseFake(engine::Clock::NowUnixMs());
    // Also reached without --headless, when there is no display or the window did not open. No
    // window sets the size here, so it is given directly.
    engine::Screen::SetResolution(width, height);
    // A screenshot's layouts are measured with the fonts that draw it.
    if (!screenshot.empty()) engine::SdlBackend::OpenOffscreen();
    engine::SceneManager::LoadScene(scene);
    // One step before the popup, so that it opens over a scene that has begun, as in the windowed
    // run.
    engine::HeadlessBackend::Step();
    openPopup();
    if (seconds < 0) seconds = 10;
    engine::HeadlessBackend::RunFor(seconds);
    // Stays true when no screenshot is asked for, since the callback that sets it is then never
    // passed on.
    bool layoutOk = true;
    bool shotOk = screenshot.empty() ||
                  engine::SdlBackend::WriteOffscreenScreenshot(screenshot, [&] { layoutOk = writeLayout(); });
    // layoutOk is filled in during the screenshot call, so it can be combined only afterwards.
    shotOk = shotOk && layoutOk && !popupFailed;
    engine::SdlBackend::CloseOffscreen();
    engine::Application::Quit();
    engine::ResetEngine();
    return shotOk ? 0 : 1;
}
