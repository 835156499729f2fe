#pragma once

namespace Morvo::Module::Core {

// "BackKeySample": test panels opened by plain buttons and closed by press-scaling buttons
// with back keys, so the device's back key closes the newest panel.
void RegisterBackKeySampleScene();

}  // namespace Morvo::Module::Core
