#pragma once
// Arabic text made ready for a left-to-right renderer: letters take their joined
// presentation forms (lam-alef ligatures included) and each line is put in visual order
// (right-to-left base direction), through fribidi. The two-character sequence backslash-n
// (the texts' line-break marker, replaced later) and real newlines separate lines and are
// kept as they are.
#include <string>

namespace engine::arabic {

// showTashkeel false drops the diacritics (harakat); useHinduNumbers maps 0-9 to the
// Arabic-Indic digits.
std::string Shape(const std::string& utf8, bool showTashkeel = false, bool useHinduNumbers = false);

}  // namespace engine::arabic
