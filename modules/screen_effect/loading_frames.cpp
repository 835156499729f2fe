/*
 * Resolves a path to a sprite in two stages: the engine's loader first, then a cached placeholder
 * built from JSON.
 */
#include "modules/screen_effect/loading_frames.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"
#include "engine/core/debug.h"

namespace Morvo::Module::ScreenEffect {

namespace {

std::shared_ptr<engine::Sprite> FromPlaceholder(const std::string& path) {
    auto text = engine::Resources::Load<engine::TextAsset>(path + ".sprite");
    if (!text) return nullptr;
    // Parsing without exceptions yields a discarded value on bad JSON, which the next check turns
    // into a warning.
    auto j = nlohmann::json::parse(text->text(), nullptr, false);
    engine::Color color = engine::Color::white();
    // The order matters: type and length are tested before the elements are read. Colour may be
    // absent, leaving white, but a present one must parse.
    if (j.is_discarded() || !j.is_object() || !j.contains("size") || !j["size"].is_array() || j["size"].size() != 2 ||
        !j["size"][0].is_number() || !j["size"][1].is_number() ||
        (j.contains("color") &&
         (!j["color"].is_string() || !engine::Color::TryParseHtmlString(j["color"].get<std::string>(), color)))) {
        engine::Debug::LogWarning("Loading frame \"" + path + "\" is malformed");
        return nullptr;
    }
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path becomes the
    // default name.
    std::string name = j.value("name", path.substr(path.rfind('/') + 1));
    engine::Vector2 size{j["size"][0].get<float>(), j["size"][1].get<float>()};
    return engine::Sprite::CreatePlaceholder(name, size, color);
}

}  // namespace

std::shared_ptr<engine::Sprite> LoadLoadingFrame(const std::string& path) {
    if (!engine::Resources::Extensions(typeid(engine::Sprite)).empty())
        if (auto s = engine::Resources::Load<engine::Sprite>(path)) return s;
    // Placeholders are made once per path, so every show of a character reuses the same frames.
    static std::map<std::string, std::shared_ptr<engine::Sprite>> cache;
    auto& cached = cache[path];
    // A failed load leaves a null entry, so the next call for that path tries again.
    if (!cached) cached = FromPlaceholder(path);
    if (!cached) engine::Debug::LogWarning("Loading frame \"" + path + "\" is missing");
    return cached;
}

}  // namespace Morvo::Module::ScreenEffect
