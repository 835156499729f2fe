#pragma once
// The application shell's scenes: the logo (the application's first scene), the splash, the
// agreement scene and the home screen.
namespace Morvo::Module::CommonScene {

inline constexpr const char* kLogoScene = "1.Logo";
inline constexpr const char* kSplashScene = "2.Splash";
inline constexpr const char* kPrivacyScene = "2.PrivacyPolicy";
inline constexpr const char* kHomeScene = "3.Home";

void RegisterShellScenes();
// Builders, for tests that build a scene's objects into their own scene.
void BuildLogo();
void BuildSplash();
void BuildPrivacyPolicy();
void BuildHome();

}  // namespace Morvo::Module::CommonScene
