#pragma once
// What one play started; the empty record (all zero) when nothing was started.
#include <string>

#include "engine/core/completion.h"

#include "modules/sound/e_sound_type.h"

namespace Morvo::Module::Sound {

struct SourceData {
    std::string key;
    ESoundType eType = ESoundType::Bgm;
    EAudioState eState = EAudioState::Playing;
    float length = 0;
    // Empty when nothing was started, and for UI sounds.
    std::string filename;
    float delay = 0;
    // Awaitable end of the play: completed when the sound has played out (before its end
    // callback), killed when it is stopped first or nothing was started.
    engine::Completion ended;
};

}  // namespace Morvo::Module::Sound
