#pragma once
// The content-select hub scene "Zaridar05ContentSelect": its objects, the hub component and
// the wiring between them.
namespace Zaridar {

inline constexpr const char* kHubScene = "Zaridar05ContentSelect";

void RegisterHubScenes();

}  // namespace Zaridar
