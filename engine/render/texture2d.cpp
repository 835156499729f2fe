/*
 * Holds an image as 8-bit RGBA and converts to and from float colours in the single-pixel calls. A
 * new texture is just a size and a fill colour; while pixels_ is empty the read methods answer
 * from fill_, and SetPixel expands the array before it writes. LoadImage and SetPixels32 replace
 * the array outright. A pixel sits at index y * width + x.
 */
#include "engine/render/texture2d.h"

#include <fstream>
#include <iterator>

#include "engine/core/debug.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace engine {
namespace {
// Adding a half makes the cast round to nearest: 0.5 becomes 127.5 + 0.5 = 128. Reading that back
// gives 128 / 255, about 0.502, so a colour can come back slightly changed.
uint8_t To8(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }
Color32 To32(Color c) { return {To8(c.r), To8(c.g), To8(c.b), To8(c.a)}; }
Color From32(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }
}  // namespace

Texture2D::Texture2D(int w, int h, Color fill) : fill_(To32(fill)) {
    if (w <= 0 || h <= 0) {
        Debug::LogWarning(fmt::format("Texture2D: {} x {} is not a texture size; made an empty texture", w, h));
        return;
    }
    width_ = w;
    height_ = h;
}

void Texture2D::Materialise() {
    // Has to run before a single pixel is written, since the empty array has no element to index.
    if (pixels_.empty()) pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill_);
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) {
        Debug::LogWarning("Texture2D.LoadImage: no data");
        return false;
    }
    int w = 0, h = 0, n = 0;
    // The final 4 asks for RGBA whatever the file holds, which is why p[3] can be read below. The
    // buffer belongs to stb and is freed on both ways out.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!data || w <= 0 || h <= 0) {
        Debug::LogWarning(fmt::format("Texture2D.LoadImage: not a PNG or JPEG image ({})",
                                      stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
        if (data) stbi_image_free(data);
        return false;
    }
    // Members change only once decoding has succeeded, so a failed load keeps the former size and
    // pixels.
    width_ = w;
    height_ = h;
    pixels_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    // Files store the top row first; our row 0 is the bottom one.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // In an image 4 rows high, our row 0 reads file row 3.
            const stbi_uc* p =
                data + (static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
            pixels_[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = {p[0], p[1], p[2],
                                                                                                 p[3]};
        }
    stbi_image_free(data);
    return true;
}

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        Debug::LogWarning("Texture2D: cannot open " + path);
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    auto t = std::make_shared<Texture2D>(1, 1);
    if (!t->LoadImage(bytes)) return nullptr;
    auto slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    // Cuts at the last dot, so "hero.idle.png" gives "hero.idle"; a name without a dot is kept
    // whole.
    t->name = file.substr(0, file.find_last_of('.'));
    return t;
}

Color Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        Debug::LogWarning(fmt::format("Texture2D.GetPixel: ({}, {}) outside {} x {}", x, y, width_, height_));
        return Color::clear();
    }
    if (pixels_.empty()) return From32(fill_);
    return From32(pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)]);
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        Debug::LogWarning(fmt::format("Texture2D.SetPixel: ({}, {}) outside {} x {}", x, y, width_, height_));
        return;
    }
    Materialise();
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = To32(c);
}

std::vector<Color32> Texture2D::GetPixels32() const {
    if (pixels_.empty()) return std::vector<Color32>(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill_);
    return pixels_;
}

void Texture2D::SetPixels32(const std::vector<Color32>& px) {
    // The reads check their range against width_ and height_ alone, so the array length has to
    // match them.
    if (px.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_)) {
        Debug::LogWarning(
            fmt::format("Texture2D.SetPixels32: {} pixels for a {} x {} texture", px.size(), width_, height_));
        return;
    }
    pixels_ = px;
}

}  // namespace engine
