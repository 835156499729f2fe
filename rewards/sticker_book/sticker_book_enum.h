#pragma once
// The looks a strip slot can show.

namespace Zaridar {

class StickerBookEnum {
public:
    enum class StickerState { None = -1, Basic = 0, Used = 1, Empty = 2, End = 3 };
};

}  // namespace Zaridar
