// shotcheck SHOT.png [LAYOUT.json]: checks a screenshot of the game against the layout the game
// wrote beside it (SHOT.layout.json by default): not blank, no control or touch target off
// screen, no label whose text overflows its box. Exit 0 when fine, 1 with the problems listed,
// 2 when a file cannot be read.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "tools/shotcheck/shot_check.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || std::string(argv[1]) == "--help") {
        std::fprintf(stderr, "usage: shotcheck SHOT.png [LAYOUT.json]\n");
        return 2;
    }
    std::filesystem::path shot = argv[1];
    std::filesystem::path layoutPath = argc == 3 ? std::filesystem::path(argv[2]) : shot;
    if (argc < 3) layoutPath.replace_extension(".layout.json");

    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(shot.c_str(), &w, &h, &channels, 4);
    if (!data) {
        std::fprintf(stderr, "shotcheck: cannot read %s as a picture: %s\n", shot.c_str(), stbi_failure_reason());
        return 2;
    }
    shotcheck::Picture p;
    p.width = w;
    p.height = h;
    p.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);

    std::ifstream in(layoutPath);
    nlohmann::json layout = nlohmann::json::parse(in, nullptr, false);
    if (!in || layout.is_discarded()) {
        std::fprintf(stderr, "shotcheck: cannot read the layout %s\n", layoutPath.c_str());
        return 2;
    }
    auto problems = shotcheck::Check(p, layout);
    for (auto& line : problems) std::printf("%s: %s\n", shot.c_str(), line.c_str());
    if (problems.empty())
        std::printf("%s: %d x %d, %zu elements, fine\n", shot.c_str(), w, h, layout["elements"].size());
    return problems.empty() ? 0 : 1;
}
