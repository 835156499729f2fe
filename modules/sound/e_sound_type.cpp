/*
 * Turns sound types into text and back; parsing compares against ToString's own output, so
 * changing a text there changes both directions at once.
 */
#include "modules/sound/e_sound_type.h"

namespace Morvo::Module::Sound {

std::string ToString(ESoundType type) {
    switch (type) {
        case ESoundType::Bgm: return "Bgm";
        case ESoundType::Narration: return "Narration";
        case ESoundType::Effect: return "Effect";
        case ESoundType::UI: return "UI";
    }
    return std::to_string(static_cast<int32_t>(type));
}

std::optional<ESoundType> ParseSoundType(const std::string& text) {
    // Both "Effect" and "2" give Effect; " 2" and "02" match neither form.
    for (auto t : {ESoundType::Bgm, ESoundType::Narration, ESoundType::Effect, ESoundType::UI})
        if (text == ToString(t) || text == std::to_string(static_cast<int32_t>(t))) return t;
    return std::nullopt;
}

}  // namespace Morvo::Module::Sound
