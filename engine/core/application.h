/*
 * Holds the process-wide state of the application as static members, so no Application object is
 * needed. The identity, platform, path and frame-rate values are plain public variables that other
 * code reads or assigns directly. Pause and quit are kept in private flags instead: outside code
 * reads them through accessors and changes them through SetPaused, Quit and Reset. The language
 * enum has a pair of functions for turning a value into text and text into a value.
 */
#pragma once
// Facts about the running application, and its pause, resume and quit.
#include <functional>
#include <string>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsEditor };
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    Unknown
};
const char* SystemLanguageName(SystemLanguage l);
bool ParseSystemLanguage(const std::string& s, SystemLanguage& out);

class Application {
public:
    // Being inline statics, these have one shared instance in the whole program, and an assignment
    // takes effect for the next reader without notifying anyone.
    static inline std::string identifier = "com.morvo.zaridar";
    static inline std::string version = "1.0.0";
    static inline int versionCode = 1;
    static inline std::string productName = "Zaridar";
    static inline SystemLanguage systemLanguage = SystemLanguage::English;
    static inline bool isDebugBuild = false;
    static inline NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    static inline RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    static inline std::string persistentDataPath;
    static inline std::string streamingAssetsPath;
    static inline std::string contentPath;  // built-in resources root
    static inline int targetFrameRate = 60;
    static inline bool isPlaying = true;

    // Focus has no state of its own: it is the inverse of paused_, so the two can't both be true.
    static bool isFocused() { return !paused_; }
    static bool isPaused() { return paused_; }

    // Pause and resume reach every behaviour through OnApplicationPause.
    static void SetPaused(bool paused);
    // Runs OnApplicationQuit, flushes stored preferences, ends the loop.
    static void Quit();
    static bool quitRequested() { return quitRequested_; }

    // Only http, https and store links; handed to the platform's opener (recorded in tests).
    static bool OpenURL(const std::string& url);
    // Empty until assigned. Calling an empty std::function throws std::bad_function_call, so test
    // it before use.
    static inline std::function<void(const std::string&)> urlOpener;

    static void Reset();

private:
    static inline bool paused_ = false;
    static inline bool quitRequested_ = false;
};

}  // namespace engine
