#pragma once
// The one registry of scenes and prefab templates. Every scene the game or a demo has is
// registered here at start-up, by name.
namespace app {

void RegisterAll();

}  // namespace app
