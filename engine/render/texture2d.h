#pragma once
// A texture in memory: size and RGBA pixels. Decoded from PNG or JPEG. A texture made with a
// fill colour keeps no pixel array until a pixel is written, so placeholder art stays cheap.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Texture2D : public Object {
public:
    // Sizes of zero or less give a 0 x 0 texture and a warning.
    Texture2D(int width, int height, Color fill = Color::clear());

    // Decodes PNG or JPEG bytes (replacing size and pixels). False, with a warning, on bad data.
    bool LoadImage(const std::vector<uint8_t>& bytes);
    // Null, with a warning, when the file is missing or not an image.
    static std::shared_ptr<Texture2D> LoadFromFile(const std::string& path);

    int width() const { return width_; }
    int height() const { return height_; }

    // Out-of-range reads give clear and warn; out-of-range writes warn and change nothing.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    std::vector<Color32> GetPixels32() const;
    // The array must hold width x height entries (row 0 at the bottom).
    void SetPixels32(const std::vector<Color32>& px);
    // Uploads to the drawing backend; counts uploads so tests can see it.
    void Apply() { ++applyCount_; }
    int applyCount() const { return applyCount_; }

private:
    void Materialise();
    int width_ = 0, height_ = 0;
    Color32 fill_{};
    std::vector<Color32> pixels_;  // empty while every pixel is fill_
    int applyCount_ = 0;
};

}  // namespace engine
