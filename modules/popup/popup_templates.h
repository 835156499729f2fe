#pragma once

namespace Morvo::Module::Popup {

// Registers the popup canvas, the eleven popup templates and the toast template by their
// resource paths ("PopupResources/Prefabs/..."). Idempotent.
void RegisterPopupTemplates();

}  // namespace Morvo::Module::Popup
