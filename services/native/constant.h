#pragma once
// Fixed values of the native and ad side. The ad network's test units are settings
// ("ads.test.*"); the built-in defaults are the network's published test identifiers.
#include <string>

namespace Morvo::Module::Native::Constant {

struct AosAdmob {
    static std::string BANNER_ID_FOR_TEST();
    static std::string INTERSTITIAL_FOR_TEST();
    static std::string REWARD_FOR_TEST();
};

struct IosAdmob {
    static std::string BANNER_ID_FOR_TEST();
    static std::string INTERSTITIAL_FOR_TEST();
    static std::string REWARD_FOR_TEST();
};

struct Admob {
    static constexpr int INTERSTITIAL_DELAY_TIME = 180;
};

struct Screen {
    static constexpr int WIDTH = 1280;
    static constexpr int HEIGHT = 720;
    static constexpr int PPU = 100;
};

// The engine's Android player class, whose static "currentActivity" is the running activity.
inline constexpr const char* kEnginePlayerClass = "com.morvo.engine.EnginePlayer";

}  // namespace Morvo::Module::Native::Constant
