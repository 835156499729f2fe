/*
 * Supplies the resource system with readers for the types the localisation code loads by path.
 * Each reader turns the raw bytes into an object and gives null when they cannot be used.
 * EnsureLocalizeLoaders can be called again at any time, since a type that already has a loader is
 * passed over.
 */
#include "modules/localize/localize_loaders.h"

#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/core/debug.h"
#include "engine/render/texture2d.h"
#include "engine/ui/font.h"
#include "modules/localize/default_text.h"

namespace Morvo::Module::Localize {

namespace {

// Cuts at the first dot, not the last, because of the double font extension:
// "fonts/NotoSans-Bold.font.json" becomes "NotoSans-Bold", not "NotoSans-Bold.font".
std::string BaseName(const std::string& path) {
    auto slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::shared_ptr<engine::ui::Font> LoadFont(const engine::ResourceData& d) {
    auto doc = nlohmann::json::parse(d.bytes, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("file") || !doc["file"].is_string()) {
        engine::Debug::LogError("Font \"" + d.path + "\": malformed font description");
        return nullptr;
    }
    std::string file = doc["file"].get<std::string>();
    std::error_code ec;
    // The error_code overload does not throw on a file-system error. A missing file only warns,
    // and the font object is created regardless.
    if (!std::filesystem::is_regular_file(file, ec))
        engine::Debug::LogWarning("Font \"" + d.path + "\": the font file " + file + " is missing");
    return std::make_shared<engine::ui::Font>(BaseName(d.path), file);
}

std::shared_ptr<engine::Texture2D> LoadTexture(const engine::ResourceData& d) {
    auto tex = std::make_shared<engine::Texture2D>(1, 1);
    // The bytes are copied into a vector for decoding; if that fails, the 1 by 1 starting texture
    // is dropped and null returned.
    if (!tex->LoadImage(std::vector<uint8_t>(d.bytes.begin(), d.bytes.end()))) return nullptr;
    tex->name = BaseName(d.path);
    return tex;
}

}  // namespace

void EnsureLocalizeLoaders() {
    DefaultText::RegisterLoader();
    if (engine::Resources::Extensions(typeid(engine::ui::Font)).empty())
        engine::Resources::RegisterLoader<engine::ui::Font>({".font.json"}, LoadFont);
    if (engine::Resources::Extensions(typeid(engine::Texture2D)).empty())
        engine::Resources::RegisterLoader<engine::Texture2D>({".png"}, LoadTexture);
}

}  // namespace Morvo::Module::Localize
