// Language bundles (zip files): opening, listing and loading every entry as text. A damaged
// directory (sizes, names, offsets) must end in a logged error, never a crash or a huge
// allocation.
#include "engine/assets/asset_bundle.h"
#include "engine/assets/text_asset.h"
#include "fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zaridar_fuzz::Init();
    auto bundle = engine::AssetBundle::LoadFromMemory("fuzz", zaridar_fuzz::Text(data, size));
    if (!bundle) return 0;
    for (auto& name : bundle->GetAllAssetNames()) {
        (void)bundle->Contains(name);
        (void)bundle->LoadAsset<engine::TextAsset>(name);
    }
    bundle->Unload(true);
    return 0;
}
