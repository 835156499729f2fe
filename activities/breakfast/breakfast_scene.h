#pragma once
// The breakfast routine's scene "Zaridar105Breakfast".

namespace Zaridar {

inline constexpr const char* kBreakfastScene = "Zaridar105Breakfast";

void RegisterBreakfastScene();
void BuildBreakfastScene();

}  // namespace Zaridar
