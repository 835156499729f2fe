#pragma once
// The four sticker-book map scenes "ZaridarStickerMap01"-"04", built by one builder.

namespace Zaridar {

void RegisterStickerBookScenes();

// Builds map `mapId` (0-3) into the active scene.
void BuildStickerMap(int mapId);

}  // namespace Zaridar
