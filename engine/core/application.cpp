/*
 * Holds the application's pause and quit state, opens links and converts language names. SetPaused
 * and Quit act only on a change of state: they set the flag, notify the active behaviours through
 * World and then run a Systems phase. Reset puts the fields back to their defaults without
 * notifying anyone.
 */
#include "engine/core/application.h"

#include <cstring>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/systems.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// The position in this table is the SystemLanguage value, so its order must match the enum; both
// functions below rely on that.
const char* kLanguageNames[] = {
    "Afrikaans",  "Arabic",   "Basque",  "Belarusian",    "Bulgarian",  "Catalan",           "Chinese",
    "Czech",      "Danish",   "Dutch",   "English",       "Estonian",   "Faroese",           "Finnish",
    "French",     "German",   "Greek",   "Hebrew",        "Hungarian",  "Icelandic",         "Indonesian",
    "Italian",    "Japanese", "Korean",  "Latvian",       "Lithuanian", "Norwegian",         "Polish",
    "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak",     "Slovenian",         "Spanish",
    "Swedish",    "Thai",     "Turkish", "Ukrainian",     "Vietnamese", "ChineseSimplified", "ChineseTraditional",
    "Hindi",      "Unknown"};
}

const char* SystemLanguageName(SystemLanguage l) {
    // A negative value turns into a huge index here and so ends up as "Unknown".
    auto i = static_cast<size_t>(l);
    return i < sizeof kLanguageNames / sizeof *kLanguageNames ? kLanguageNames[i] : "Unknown";
}

// The match is exact, including case. On failure the output is left untouched.
bool ParseSystemLanguage(const std::string& s, SystemLanguage& out) {
    for (size_t i = 0; i < sizeof kLanguageNames / sizeof *kLanguageNames; ++i)
        if (s == kLanguageNames[i]) {
            out = static_cast<SystemLanguage>(i);
            return true;
        }
    return false;
}

// Works on a copy, because callbacks may add or remove behaviours while the loop runs. Ones added
// meanwhile are not called this round, and each is checked again just before its call, since an
// earlier callback may have disabled it.
static void ForEachBehaviour(const std::function<void(Behaviour*)>& fn) {
    auto snapshot = World::Get().behaviours;
    std::vector<Ref<Behaviour>> refs;
    refs.reserve(snapshot.size());
    for (auto* b : snapshot)
        if (b) refs.emplace_back(b);
    for (auto& r : refs)
        if (r && r->isActiveAndEnabled()) fn(r.get());
}

void Application::SetPaused(bool paused) {
    if (paused_ == paused) return;
    // Set before the callbacks, so they see the new state and a repeated call from inside one
    // returns at once.
    paused_ = paused;
    ForEachBehaviour([&](Behaviour* b) { World::CallFocus(b, !paused); });
    // A second pass: the focus calls are finished for all behaviours before the first pause call.
    ForEachBehaviour([&](Behaviour* b) { World::CallPause(b, paused); });
    if (paused) Systems::Run(Phase::Pause);
}

void Application::Quit() {
    if (quitRequested_) return;
    // Set first, so a callback that calls Quit again does not start another round.
    quitRequested_ = true;
    ForEachBehaviour([](Behaviour* b) { World::CallQuit(b); });
    Systems::Run(Phase::Quit);
}

bool Application::OpenURL(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    if (!(starts("http://") || starts("https://") || starts("market://") || starts("itms-apps://"))) {
        Debug::LogWarning("OpenURL refused: " + url);
        return false;
    }
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20) {
            Debug::LogWarning("OpenURL refused: control character in the link");
            return false;
        }
    if (urlOpener)
        urlOpener(url);
    else
        Debug::Log("OpenURL: " + url);
    // True means the link was accepted; without an opener it has only been logged.
    return true;
}

void Application::Reset() {
    // Assigned directly, not through SetPaused, so no behaviour hears of a resume.
    paused_ = false;
    quitRequested_ = false;
    targetFrameRate = 60;
    isPlaying = true;
    internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    systemLanguage = SystemLanguage::English;
    isDebugBuild = false;
    platform = RuntimePlatform::LinuxPlayer;
    identifier = "com.morvo.zaridar";
    version = "1.0.0";
    versionCode = 1;
    urlOpener = nullptr;
}

}  // namespace engine
