#pragma once
// Popups opened on request over whatever scene runs (`zaridar --popup NAME`), one of each kind
// the game shows, with texts of the length the game gives them: for looking at them, taking
// screenshots of them and checking their layout.
#include <string>
#include <vector>

namespace app {

// Every name OpenPopupSample knows, in a stable order.
std::vector<std::string> PopupSampleNames();
// Opens the popup; false, with nothing opened, for an unknown name or when the popup could not
// be built. "stage" opens the first panel of the scene's in-stage popups.
bool OpenPopupSample(const std::string& name);

}  // namespace app
