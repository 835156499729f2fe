// Texture copies, resizing and the documents-file writer of TidlowCommon.
#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/render/sprite.h"
#include "engine/render/texture2d.h"
#include "game/common/tidlow_common.h"

namespace Top::Common {

using engine::Color;
using engine::Color32;
using engine::Debug;
using engine::Texture2D;

namespace {

// Both clone methods end here, and op only puts the caller's name into the error log. A null
// texture is logged and gives null, so callers must test the result. Otherwise the pixels go into
// a new texture of the same size and the source is left as it was.
std::shared_ptr<Texture2D> Copy(const Texture2D* t, bool dropInvisible, const char* op) {
    if (!t) {
        Debug::LogError(std::string("TidlowCommon.") + op + ": no texture");
        return nullptr;
    }
    auto out = std::make_shared<Texture2D>(t->width(), t->height());
    std::vector<Color32> px = t->GetPixels32();
    if (dropInvisible) {
        for (auto& p : px) {
            // A pixel with zero alpha can still carry a colour, which filtering may bleed into its
            // neighbours. Here (200, 50, 50, 0) becomes (0, 0, 0, 0), while a pixel with alpha 1
            // keeps its colour.
            if (p.a == 0) p = Color32{0, 0, 0, 0};
        }
    }
    if (!px.empty()) out->SetPixels32(px);
    out->Apply();
    return out;
}

std::string Parent(const std::string& path) {
    // "a/b/c" gives "a/b". A path with no slash, or with its only slash in front, gives an empty
    // string, which Join then leaves out.
    const auto cut = path.find_last_of('/');
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

std::string Join(const std::string& a, const std::string& b) {
    // An empty side returns the other unchanged, so a missing folder never puts a slash in front
    // of the file name.
    if (a.empty()) return b;
    if (b.empty()) return a;
    if (a.back() == '/') return a + b;
    return a + "/" + b;
}

}  // namespace

// The flag is ignored, since Copy applies the texture in either case. This variant clears the
// colour of invisible pixels; GetCloneRemove passes false and keeps them exactly.
std::shared_ptr<Texture2D> TidlowCommon::GetClone(const Texture2D* t, bool /*applyImmediately*/) {
    return Copy(t, true, "GetClone");
}

std::shared_ptr<Texture2D> TidlowCommon::GetCloneRemove(const Texture2D* t, bool /*applyImmediately*/) {
    return Copy(t, false, "GetCloneRemove");
}

std::shared_ptr<Texture2D> TidlowCommon::CopyTexture2D(const engine::Sprite* sprite) {
    if (!sprite || !sprite->texture()) {
        Debug::LogError("TidlowCommon.CopyTexture2D: no sprite texture");
        return nullptr;
    }
    const engine::Rect r = sprite->textureRect();
    // The casts drop fractions, as CopyTexture does with the same rectangle, so the new texture
    // and the copied area agree in size.
    const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
    auto out = std::make_shared<Texture2D>(w, h);
    CopyTexture(sprite->texture().get(), r, out.get());
    out->Apply();
    return out;
}

// Writes the rectangle at the destination's origin and does not call Apply. The caller does that
// once after its last write, as CopyTexture2D does.
void TidlowCommon::CopyTexture(const Texture2D* source, engine::Rect sourceRect, Texture2D* destination) {
    if (!source || !destination) {
        Debug::LogError("TidlowCommon.CopyTexture: no texture");
        return;
    }
    const int x0 = static_cast<int>(sourceRect.x), y0 = static_cast<int>(sourceRect.y);
    const int w = static_cast<int>(sourceRect.width), h = static_cast<int>(sourceRect.height);
    // Everything is tested before the first write, so a refused rectangle leaves the destination
    // untouched. With a source 64 wide, x0 = 60 and w = 8 reach 68 and are refused; x0 = 56 just
    // fits. A zero width or height passes and copies nothing.
    if (x0 < 0 || y0 < 0 || w < 0 || h < 0 || x0 + w > source->width() || y0 + h > source->height() ||
        w > destination->width() || h > destination->height()) {
        Debug::LogError("TidlowCommon.CopyTexture: the rectangle does not fit the textures");
        return;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) destination->SetPixel(x, y, source->GetPixel(x0 + x, y0 + y));
}

std::shared_ptr<engine::Sprite> TidlowCommon::ToSprite(std::shared_ptr<Texture2D> t, int pixelsPerUnit) {
    if (!t) {
        Debug::LogError("TidlowCommon.ToSprite: no texture");
        return nullptr;
    }
    // The size has to be read before the next line moves t away. The sprite covers the whole
    // texture, with its pivot in the centre.
    const engine::Rect r{0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())};
    return engine::Sprite::Create(std::move(t), r, {0.5f, 0.5f}, static_cast<float>(pixelsPerUnit));
}

// Scales by averaging: each output pixel is the mean of the source pixels in a box around its
// mapped position. The size is cut to whole pixels and the proportions are not kept.
std::shared_ptr<Texture2D> TidlowCommon::ResizeTexture(const Texture2D* source, engine::Vector2 size) {
    if (!source) {
        Debug::LogError("TidlowCommon.ResizeTexture: no texture");
        return nullptr;
    }
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    auto out = std::make_shared<Texture2D>(w, h);
    // A zero size stops here, ahead of the divisions by w and h below.
    if (out->width() == 0 || out->height() == 0) return out;
    const int W = source->width(), H = source->height();
    const std::vector<Color32> src = source->GetPixels32();
    std::vector<Color32> dst(static_cast<size_t>(w) * static_cast<size_t>(h));
    // Half the box each output pixel averages over, in source pixels.
    const float bx = static_cast<float>(W) / static_cast<float>(w) / 2.0f;
    const float by = static_cast<float>(H) / static_cast<float>(h) / 2.0f;
    for (int y = 0; y < h; ++y) {
        const float sy = static_cast<float>(y) / static_cast<float>(h) * static_cast<float>(H);
        // The box reaches past the source at the borders, so the rows are clamped to 0..H, with r1
        // exclusive. Without this the index into src would run out of range.
        const int r0 = std::max(static_cast<int>(std::floor(sy - by)), 0);
        const int r1 = std::min(static_cast<int>(std::ceil(sy + by)), H);
        for (int x = 0; x < w; ++x) {
            const float sx = static_cast<float>(x) / static_cast<float>(w) * static_cast<float>(W);
            // Shrinking 8 columns to 4 gives bx = 1. Output x = 1 maps to sx = 2 and averages
            // columns 1 and 2; x = 0 maps to 0 and, after clamping, uses column 0 alone.
            const int c0 = std::max(static_cast<int>(std::floor(sx - bx)), 0);
            const int c1 = std::min(static_cast<int>(std::ceil(sx + bx)), W);
            float acc[4] = {0, 0, 0, 0};
            int n = 0;
            for (int r = r0; r < r1; ++r)
                for (int c = c0; c < c1; ++c) {
                    const Color32& p = src[static_cast<size_t>(r) * static_cast<size_t>(W) + static_cast<size_t>(c)];
                    acc[0] += p.r;
                    acc[1] += p.g;
                    acc[2] += p.b;
                    acc[3] += p.a;
                    ++n;
                }
            Color32& o = dst[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
            if (n == 0) continue;  // an empty source leaves the pixel clear
            // A mean of byte values stays within 0-255, so the cast cannot overflow; 10 and 11
            // average to 10.5 and round to 11. Each channel is averaged on its own, so the colour
            // of transparent pixels counts as much as that of opaque ones.
            auto mean = [n](float v) { return static_cast<uint8_t>(std::lround(v / static_cast<float>(n))); };
            o = Color32{mean(acc[0]), mean(acc[1]), mean(acc[2]), mean(acc[3])};
        }
    }
    out->SetPixels32(dst);
    out->Apply();
    return out;
}

std::string TidlowCommon::PathForDocumentsFile(const std::string& filename) {
    using engine::Application;
    using engine::RuntimePlatform;
    // The built-in content folder stands for the application's data folder.
    const std::string& dataPath = Application::contentPath;
    switch (Application::platform) {
        case RuntimePlatform::IPhonePlayer: {
            // Cuts the last five characters, or gives an empty path when there are fewer.
            // "/a/b/Data" becomes "/a/b", its parent is "/a", and the file lands in
            // "/a/Documents".
            std::string path = dataPath.size() >= 5 ? dataPath.substr(0, dataPath.size() - 5) : std::string();
            return Join(Join(Parent(path), "Documents"), filename);
        }
        case RuntimePlatform::Android: return Join(Parent(Application::persistentDataPath), filename);
        default: return Join(Parent(dataPath), filename);
    }
}

void TidlowCommon::SaveString(const std::string& fileName, const std::string& str) {
    // Fullpth is put straight in front of the name with no separator added.
    const std::string path = PathForDocumentsFile(Fullpth + fileName);
    Debug::Log("PATH   " + path);
    // Truncating replaces an earlier file of the same name, and binary mode keeps line ends as
    // they are in str.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << str;
    // The stream tests false after a failed open as well as after a failed write, so one check
    // reports both.
    if (!out) Debug::LogError("TidlowCommon.SaveString: cannot write " + path);
}

}  // namespace Top::Common
