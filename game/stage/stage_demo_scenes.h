#pragma once
// Demo of the stage flow: a placeholder hub launches two placeholder activities, each running
// three placeholder stages (a tap or a short timer ends each) and coming back to the hub.
namespace Zaridar {

inline constexpr const char* kStageDemoHub = "StageDemoHub";
inline constexpr const char* kStageDemoActivity01 = "StageDemoActivity01";
inline constexpr const char* kStageDemoActivity02 = "StageDemoActivity02";

void RegisterStageDemoScenes();

}  // namespace Zaridar
