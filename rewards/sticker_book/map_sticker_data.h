#pragma once
// One sticker placed on a sticker-book map. The sticker board names it as its nested
// StickerBoard::MapStickerData; it lives here so the sticker store can fill it without the board.
#include "engine/core/math.h"

struct MapStickerData {
    int id = 0;
    engine::Vector3 position;
    engine::Vector3 scale;
    int layerOrder = 0;
    bool xFlip = false;
};
