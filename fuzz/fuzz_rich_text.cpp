// Rich text: markup parsed into runs, laid out with wrapping and hit-tested for links.
#include "engine/platform/rich_text.h"
#include "fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zaridar_fuzz::Init();
    if (size < 1) return 0;
    const float width = static_cast<float>(data[0] % 64) * 10.0f;  // 0: no wrapping
    auto runs = engine::richtext::Parse(zaridar_fuzz::Text(data + 1, size - 1));
    (void)engine::richtext::PlainText(runs);
    auto layout = engine::richtext::Layout::Build(runs, 24.0f, width);
    for (auto& link : layout.links())
        if (!layout.HitTest({link.rect.x + link.rect.width / 2, link.rect.y + link.rect.height / 2})) __builtin_trap();
    return 0;
}
