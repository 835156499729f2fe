/*
 * Runs the engine in an SDL window, or draws single pictures offscreen without one. Opening the
 * window hooks sound and drawing into the engine's frame as systems, so the run loop only handles
 * events, runs a frame, presents it and sleeps. Window and offscreen state live in two separate
 * function-local statics, each with its own renderer and drawer. In both, the drawer holds a raw
 * renderer pointer and must be destroyed before that renderer.
 */
#include "engine/backend/sdl/sdl_backend.h"

#include <cstdlib>
#include <memory>

#include <SDL2/SDL.h>

#include "engine/backend/sdl/scene_drawer.h"
#include "engine/backend/sdl/screenshot.h"
#include "engine/backend/sdl/sdl_audio.h"
#include "engine/backend/sdl/sdl_events.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/runtime.h"
#include "engine/core/systems.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<sdl::SceneDrawer> drawer;
    sdl::SdlEvents events;
    sdl::SdlAudio audio;
};

Window& W() {
    static Window w;
    return w;
}

// Follows the renderer's output size, and touches the resolution only when it differs from the
// current one. A failed query or an empty size leaves the old resolution in place.
void UpdateScreenSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(W().renderer, &w, &h) == 0 && w > 0 && h > 0 &&
        (w != Screen::width() || h != Screen::height()))
        Screen::SetResolution(w, h);
}

void HandleEvent(const SDL_Event& e) {
    int ww = 0, wh = 0;
    // SDL reports mouse positions in window coordinates, so the event handler gets the window's
    // size rather than the renderer's pixel size.
    SDL_GetWindowSize(W().window, &ww, &wh);
    W().events.Handle(e, ww, wh);
    if (e.type == SDL_WINDOWEVENT) {
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
        // While paused no frame runs; the last picture is shown again when uncovered.
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED && Application::isPaused() && W().drawer) {
            W().drawer->Draw();
            SDL_RenderPresent(W().renderer);
        }
    }
}

}  // namespace

// A variable that is set but empty counts as absent, so DISPLAY="" alone gives false.
bool SdlBackend::DisplayPresent() {
    auto set = [](const char* v) {
        const char* s = std::getenv(v);
        return s && *s;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

bool SdlBackend::isOpen() { return W().window != nullptr; }

// Each failure undoes the steps before it and leaves the window null, so isOpen() stays false and
// a later call can try again. Calling it while open changes nothing.
bool SdlBackend::Open(const std::string& title, int width, int height) {
    if (isOpen()) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogWarning(std::string("Window: no display (") + SDL_GetError() + "); running headless");
        return false;
    }
    Window& w = W();
    w.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE);
    if (!w.window) {
        Debug::LogWarning(std::string("Window: could not open the window (") + SDL_GetError() + "); running headless");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED);
    if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
    if (!w.renderer) {
        Debug::LogWarning(std::string("Window: no renderer (") + SDL_GetError() + "); running headless");
        SDL_DestroyWindow(w.window);
        w.window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    w.drawer = std::make_unique<sdl::SceneDrawer>(w.renderer);
    w.events = sdl::SdlEvents{};
    UpdateScreenSize();
    // The result is ignored on purpose: without a device the audio update returns at once and the
    // game goes on.
    w.audio.Open();
    Systems::Add(Phase::Audio, "sdl.audio", [] { W().audio.Update(); });
    Systems::Add(Phase::Draw, "sdl.draw", [] {
        if (W().drawer) W().drawer->Draw();
    });
    return true;
}

bool SdlBackend::Run(double seconds, const std::string& shot) {
    if (!isOpen()) return false;
    Window& w = W();
    bool ok = true;
    double last = Clock::RealtimeSeconds();
    SDL_Event e;
    while (!Application::quitRequested()) {
        while (SDL_PollEvent(&e)) HandleEvent(e);
        if (Application::quitRequested()) break;
        if (Application::isPaused()) {
            // Waiting up to 100 ms for an event keeps a paused game from spinning, while the loop
            // still checks for a quit about ten times a second.
            if (SDL_WaitEventTimeout(&e, 100)) HandleEvent(e);
            last = Clock::RealtimeSeconds();  // the time away is not one long frame
            continue;
        }
        double now = Clock::RealtimeSeconds();
        Runtime::Frame(now - last);
        last = now;
        // Negative seconds means no time limit. The small tolerance keeps rounding in the summed
        // frame times from costing an extra frame; with seconds = 0 exactly one unpaused frame
        // runs.
        bool done = seconds >= 0 && Runtime::exactUnscaledTime() + 1e-9 >= seconds;
        // Must come before the present, after which the back buffer's contents are no longer
        // defined.
        if (done && !shot.empty()) ok = sdl::WriteScreenshot(w.renderer, shot);
        SDL_RenderPresent(w.renderer);
        if (done) break;
        int fps = Application::targetFrameRate > 0 ? Application::targetFrameRate : 60;
        // The frame budget counts from the frame's start, so work already done shortens the sleep:
        // at 60 fps a frame that took 5 ms leaves about 11.7 ms, cut to 11 whole milliseconds.
        double wait = now + 1.0 / fps - Clock::RealtimeSeconds();
        if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
    return ok;
}

void SdlBackend::Close() {
    if (!isOpen()) return;
    Window& w = W();
    // The systems go first so that no later frame calls into closed audio or a destroyed drawer.
    Systems::Remove("sdl.audio");
    Systems::Remove("sdl.draw");
    w.audio.Close();
    w.drawer.reset();
    SDL_DestroyRenderer(w.renderer);
    SDL_DestroyWindow(w.window);
    w.renderer = nullptr;
    w.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last subsystem out also closes SDL's session-bus connection.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

namespace {
struct Offscreen {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<sdl::SceneDrawer> drawer;
};
Offscreen& Off() {
    static Offscreen o;
    return o;
}
}  // namespace

bool SdlBackend::OpenOffscreen() {
    Offscreen& o = Off();
    // The picture is reused only while its size still matches the screen; otherwise it is rebuilt.
    // A drawer exists only together with a surface, so the size is read only when there is one.
    if (o.drawer && o.surface->w == Screen::width() && o.surface->h == Screen::height()) return true;
    CloseOffscreen();
    o.surface = SDL_CreateRGBSurfaceWithFormat(0, Screen::width(), Screen::height(), 32, SDL_PIXELFORMAT_ARGB8888);
    o.renderer = o.surface ? SDL_CreateSoftwareRenderer(o.surface) : nullptr;
    if (!o.renderer) {
        Debug::LogError(std::string("Screenshot: no offscreen renderer: ") + SDL_GetError());
        CloseOffscreen();
        return false;
    }
    o.drawer = std::make_unique<sdl::SceneDrawer>(o.renderer);
    return true;
}

// Also cleans up a half-finished opening, hence the null checks. The surface goes last because the
// software renderer draws into it.
void SdlBackend::CloseOffscreen() {
    Offscreen& o = Off();
    o.drawer.reset();
    if (o.renderer) SDL_DestroyRenderer(o.renderer);
    if (o.surface) SDL_FreeSurface(o.surface);
    o.renderer = nullptr;
    o.surface = nullptr;
}

bool SdlBackend::WriteOffscreenScreenshot(const std::string& path, const std::function<void()>& whileDrawn) {
    // An offscreen picture that was already open stays open for the caller; one opened just for
    // this shot is closed again at the end.
    bool wasOpen = Off().drawer != nullptr;
    if (!OpenOffscreen()) return false;
    Offscreen& o = Off();
    o.drawer->Draw();
    bool ok = sdl::WriteScreenshot(o.renderer, path);
    // Runs before the close, while the drawer still exists, and even when writing the file failed.
    if (whileDrawn) whileDrawn();
    if (!wasOpen) CloseOffscreen();
    return ok;
}

}  // namespace engine
