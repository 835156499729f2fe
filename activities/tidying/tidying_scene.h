#pragma once
// The tidying routine's scene "Zaridar104Clean".

namespace Zaridar {

inline constexpr const char* kTidyingScene = "Zaridar104Clean";

void RegisterTidyingScene();
void BuildTidyingScene();

}  // namespace Zaridar
