#include "engine/backend/sdl/text_renderer.h"

#include <filesystem>

#include "engine/core/debug.h"

namespace engine::sdl {

TextRenderer::TextRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    if (TTF_Init() != 0) {  // counted: each renderer holds one start
        Debug::LogError(std::string("Window: text drawing is off, SDL_ttf did not start: ") + TTF_GetError());
        return;
    }
    ready_ = true;
}

TextRenderer::~TextRenderer() {
    for (auto& [k, c] : lines_)
        if (c.line.texture) SDL_DestroyTexture(c.line.texture);
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ready_) TTF_Quit();
}

TTF_Font* TextRenderer::Font(const std::string& requested, int size, int style) {
    if (!ready_) return nullptr;
    std::string file = requested.empty() ? defaultFont : requested;
    if (failedFiles_.count(file)) {
        if (file == defaultFont) return nullptr;
        file = defaultFont;
        if (failedFiles_.count(file)) return nullptr;
    }
    auto key = std::make_tuple(file, size, style);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = std::filesystem::exists(file) ? TTF_OpenFont(file.c_str(), size) : nullptr;
    if (!f) {
        failedFiles_[file] = true;
        if (file == defaultFont) {
            Debug::LogError("Window: the default font '" + file + "' could not be opened; texts are not drawn");
            return nullptr;
        }
        Debug::LogWarning("Window: font file '" + file + "' could not be opened; drawing with the default font");
        return Font(defaultFont, size, style);
    }
    TTF_SetFontStyle(f, style);
    fonts_[key] = f;
    return f;
}

int TextRenderer::Measure(const std::string& file, int size, int style, const std::string& utf8) {
    TTF_Font* f = size > 0 && !utf8.empty() ? Font(file, size, style) : nullptr;
    int w = 0, h = 0;
    if (f && TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

TextRenderer::Line TextRenderer::Get(const std::string& file, int size, int style, const std::string& utf8,
                                     SDL_Color colour) {
    if (utf8.empty() || size <= 0) return {};
    std::string key = file;
    key += '\x1f';
    key += std::to_string(size);
    key += '\x1f';
    key += std::to_string(style);
    key += '\x1f';
    key.append(reinterpret_cast<const char*>(&colour), sizeof colour);
    key += utf8;
    auto it = lines_.find(key);
    if (it != lines_.end()) {
        it->second.lastUsed = frame_;
        return it->second.line;
    }
    Cached c;
    c.lastUsed = frame_;
    if (TTF_Font* f = Font(file, size, style)) {
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), colour)) {
            c.line.texture = SDL_CreateTextureFromSurface(renderer_, s);
            c.line.width = s->w;
            c.line.height = s->h;
            SDL_FreeSurface(s);
            if (c.line.texture) SDL_SetTextureBlendMode(c.line.texture, SDL_BLENDMODE_BLEND);
        }
    }
    lines_.emplace(std::move(key), c);
    return c.line;
}

void TextRenderer::EndFrame() {
    ++frame_;
    if (frame_ % kSweepEvery != 0) return;  // idle entries may wait a little; walking all of them is not free
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (frame_ - it->second.lastUsed > kMaxIdleFrames) {
            if (it->second.line.texture) SDL_DestroyTexture(it->second.line.texture);
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
