#pragma once
// Sound types and their text forms (sheet columns, object names).
#include <cstdint>
#include <optional>
#include <string>

namespace Morvo::Module::Sound {

enum class ESoundType : int32_t { Bgm = 0, Narration = 1, Effect = 2, UI = 3 };

enum class EAudioState : int32_t { Playing = 0, Pause = 1 };

// "Bgm", "Narration", "Effect", "UI"; the decimal value for anything else.
std::string ToString(ESoundType type);
// The exact value name, or the decimal value of one of the four types; nothing otherwise
// (so "bgm" is not a type).
std::optional<ESoundType> ParseSoundType(const std::string& text);

}  // namespace Morvo::Module::Sound
