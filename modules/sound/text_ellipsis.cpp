/*
 * Fetches the text component once at start and skips the logging when the object has none.
 */
#include "modules/sound/text_ellipsis.h"

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"

namespace Morvo::Module::Sound {

void TextEllipsis::Start() { _text = GetComponent<engine::ui::Text>(); }

void TextEllipsis::Update() {
    if (_text) engine::Debug::Log(fmt::format("{}", _text->preferredWidth()));
}

}  // namespace Morvo::Module::Sound
