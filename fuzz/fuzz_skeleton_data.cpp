// Skeleton data: slots, skins, bones, animations and events from any text.
#include "engine/skeleton/skeleton_data.h"
#include "fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zaridar_fuzz::Init();
    auto d = engine::skeleton::SkeletonData::Parse(zaridar_fuzz::Text(data, size), "fuzz");
    (void)d;
    return 0;
}
