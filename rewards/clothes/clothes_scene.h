#pragma once
// The dress-up scene "Zaridar04Clothes".

namespace Zaridar {

void RegisterClothesScene();

// Builds the scene's objects into the active scene (the registered builder calls it; tests may too).
void BuildClothesScene();

}  // namespace Zaridar
