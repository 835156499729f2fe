#pragma once
// Helpers of the sound module: row lookups over sheets, random picks and clip names.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/random.h"
#include "modules/sound/sound_source.h"

namespace Morvo::Module::Sound {

class SoundSourceData;

class Util {
public:
    // The key's row from the sheet's index (built when empty); null without a sheet or row.
    static SoundSource* GetSoundSourceNull(const std::shared_ptr<SoundSourceData>& soundSourceData,
                                           const std::string& key);
    // The key's row when exactly one sheet of the list holds it; logs and gives null otherwise.
    static SoundSource* GetSoundSourceNull(const std::vector<std::shared_ptr<SoundSourceData>>& soundSourceDatas,
                                           const std::string& key);

    template <typename T>
    static const T& SelectRandom(const std::vector<T>& list) {
        return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }

    // The clip names a file name stands for: itself, or the names of a numbered range
    // ("cheer_01~03" -> cheer_01, cheer_02, cheer_03). A range that cannot be read is logged
    // and gives no names.
    static std::vector<std::string> GetClipNames(const std::string& fileName);

    // Whether a sheet's file name may be used as part of a resource path: no "..", no leading
    // "/", no "\", ":" or NUL. The names come from outside (the spreadsheet service).
    static bool IsSafeFileName(const std::string& fileName);

    // The built-in clips of a file name in folder ("" for none; a missing "/" is added), in
    // name order; names without a clip are skipped. Clips come from ".clip.json" resources,
    // else from the clip manifest under the same path. An unsafe name is logged and gives none.
    static std::vector<std::shared_ptr<engine::AudioClip>> LoadBuiltInClips(const std::string& folder,
                                                                            const std::string& fileName);
};

}  // namespace Morvo::Module::Sound
