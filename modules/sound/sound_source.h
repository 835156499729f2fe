#pragma once
// One row of a sound sheet at run time.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "modules/sound/e_sound_type.h"

namespace Morvo::Module::Sound {

class SoundSource {
public:
    std::string category1;
    std::string category2;
    ESoundType type = ESoundType::Bgm;
    bool localize = false;
    std::string fileName;
    std::string ext;
    float delay = 0;
    bool loop = false;
    float interval = 0;
    float volume = 0;
    // Live audio objects of this key at once: below 0 no cap, 0 refuses every play.
    int overlap = 0;
    std::string key;
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    int idx = 0;
    bool playing = false;

    bool HasClip() const { return !clips.empty(); }
};

}  // namespace Morvo::Module::Sound
