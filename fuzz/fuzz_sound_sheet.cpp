// Sound sheets: any text is a sheet or nothing, and a sheet's rows index by key.
#include "fuzz/fuzz_common.h"
#include "modules/sound/sound_source_data.h"

using Morvo::Module::Sound::SoundSourceData;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zaridar_fuzz::Init();
    auto sheet = SoundSourceData::ParseSheet(zaridar_fuzz::Text(data, size));
    if (!sheet) return 0;
    SoundSourceData d;
    d.SetRows(*sheet, SoundSourceData::ContentClipFolders());
    d.Init();
    for (auto& [key, source] : d.GetSoundSourcesDic())
        if (d.GetSoundSourceByKey(key) != source.get()) __builtin_trap();
    (void)d.ToSoundSheet();
    return 0;
}
