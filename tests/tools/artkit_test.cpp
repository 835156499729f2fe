// The generated art kit: every picture the game's content names is there and decodes, and the
// script that draws the kit gives the committed files again.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/render/texture2d.h"
#include "engine/testing/harness.h"
#include "game/data/game_data.h"

namespace {

namespace fs = std::filesystem;
using engine::Texture2D;

// Checks the pictures under the content directory in three ways: against a list of expected names
// built partly from the game data, against the "art" entries in the sprite and skeleton JSON, and
// against a fresh run of the drawing script. The helpers do the shared work: Content gives the
// root for the paths, Read loads whole files for parsing and for byte comparison, and
// ExpectPicture decodes one image and counts its colours. The content tests also count what they
// found, so an empty search cannot pass.
class ArtKitTest : public engine::testing::EngineTest {
protected:
    fs::path Content() const { return engine::Application::contentPath; }
    static std::string Read(const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }
    // Decodes, has an area and is a picture (more than one colour).
    static void ExpectPicture(const fs::path& file) {
        // The assertions below return from this helper alone, so a caller's loop goes on to its
        // next file; the trace puts the file name on each failure.
        SCOPED_TRACE(file.string());
        ASSERT_TRUE(fs::exists(file));
        auto tex = Texture2D::LoadFromFile(file.string());
        ASSERT_NE(tex, nullptr);
        ASSERT_GT(tex->width(), 0);
        ASSERT_GT(tex->height(), 0);
        auto px = tex->GetPixels32();
        std::set<uint32_t> colours;
        // Packs a pixel into one number, so r=1, g=2, b=3, a=4 becomes 0x01020304. The cast makes
        // the top shift unsigned, since 255 << 24 does not fit a signed int.
        for (const auto& c : px) colours.insert(uint32_t{c.r} << 24 | c.g << 16 | c.b << 8 | c.a);
        // Needs at least three distinct RGBA values: one flat colour on a transparent ground makes
        // two and fails.
        EXPECT_GT(colours.size(), 2u);
    }
};

TEST_F(ArtKitTest, TheKitHoldsEveryFigureIconButtonStickerAndOutfit) {
    std::vector<std::string> files;
    // Each character needs three pictures: the whole figure, the head and the body.
    for (const auto& n : Zaridar::GameData::Instance()->charName)
        for (const char* part : {"", "_head", "_body"}) files.push_back("figures/" + n + part + ".png");
    for (const char* n : {"adult0", "adult1"}) files.push_back(std::string("figures/") + n + ".png");
    for (const char* n : {"toilet", "teeth", "shower", "clean", "meal"})
        files.push_back(std::string("icons/icon_") + n + ".png");
    for (const char* n : {"close", "back", "settings", "sound_on", "sound_off", "refresh", "map"})
        files.push_back(std::string("buttons/button_") + n + ".png");
    for (const char* n : {"star", "heart", "flower", "circle", "square"})
        files.push_back(std::string("stickers/sticker_") + n + ".png");
    for (int k = 0; k <= 7; ++k) files.push_back("outfits/clothes_" + std::to_string(k) + ".png");
    for (const auto& f : files) ExpectPicture(Content() / "art" / f);
}

// Sprites and skeleton attachments that name a picture get one; "{name}" stands for each
// figure object that uses the skeleton.
TEST_F(ArtKitTest, EveryPictureTheContentNamesExists) {
    int named = 0;
    for (const auto& e : fs::recursive_directory_iterator(Content() / "resources")) {
        const std::string p = e.path().string();
        // The suffix has 12 characters. The length test comes first because size() - 12 would wrap
        // on a shorter path and substr would throw.
        if (p.size() < 12 || p.substr(p.size() - 12) != ".sprite.json") continue;
        // With false as the last argument, text that does not parse gives a discarded value
        // instead of an exception, and is_object() then turns it away.
        auto j = nlohmann::json::parse(Read(e.path()), nullptr, false);
        if (!j.is_object() || !j.contains("art")) continue;
        ++named;
        EXPECT_TRUE(fs::exists(Content() / j["art"].get<std::string>())) << p;
    }
    EXPECT_GT(named, 10);

    std::vector<std::string> characters(Zaridar::GameData::Instance()->charName.begin(),
                                        Zaridar::GameData::Instance()->charName.end());
    const std::vector<std::pair<std::string, std::vector<std::string>>> figures = {{"hub_character", characters},
                                                                                   {"clothes_character", characters},
                                                                                   {"hub_adult", {"adult0", "adult1"}},
                                                                                   {"hub_dust", {"dust0"}},
                                                                                   {"hub_gift", {"gift"}}};
    for (const auto& [data, names] : figures) {
        auto j = nlohmann::json::parse(Read(Content() / "skeleton" / (data + ".json")), nullptr, false);
        ASSERT_TRUE(j.is_object()) << data;
        int arts = 0;
        // Walks skin, slot and attachment. A missing "skins" reads as null and yields no items,
        // which the count after the loops reports as a failure.
        for (auto& [skin, slots] : j["skins"].items())
            for (auto& [slot, atts] : slots.items())
                for (auto& [att, a] : atts.items()) {
                    if (!a.contains("art")) continue;
                    ++arts;
                    for (const auto& n : names) {
                        std::string path = a["art"].get<std::string>();
                        // 6 is the length of "{name}", and the first occurrence is replaced:
                        // "a/{name}_head.png" with adult0 becomes "a/adult0_head.png". A path
                        // without the mark is checked as it stands.
                        if (auto at = path.find("{name}"); at != std::string::npos) path.replace(at, 6, n);
                        EXPECT_TRUE(fs::exists(Content() / path)) << data << " " << skin << "/" << slot << ": " << path;
                    }
                }
        EXPECT_GT(arts, 0) << data;
    }
}

// The script draws the same files again (rsvg-convert is deterministic for one version).
TEST_F(ArtKitTest, TheScriptRegeneratesTheCommittedFiles) {
    if (std::system("command -v rsvg-convert >/dev/null 2>&1 && command -v python3 >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "rsvg-convert or python3 missing; scripts/setup installs librsvg2-bin";
    const fs::path script = Content().parent_path() / "tools" / "artkit" / "make_artkit.py";
    ASSERT_TRUE(fs::exists(script));
    // The script draws into the harness's data directory, so the committed files stay as they are
    // for the comparison.
    const fs::path out = fs::path(h.dataDir()) / "art";
    const std::string cmd = "python3 '" + script.string() + "' --out '" + out.string() + "' >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(out)) {
        if (!e.is_regular_file()) continue;
        ++files;
        const fs::path rel = fs::relative(e.path(), out);
        const fs::path committed = Content() / "art" / rel;
        ASSERT_TRUE(fs::exists(committed)) << rel << " is drawn by the script but not committed";
        // Compared inside EXPECT_TRUE so that a failure prints the path and not the bytes of two
        // images.
        EXPECT_TRUE(Read(e.path()) == Read(committed)) << rel << " differs from the committed file";
    }
    int committedFiles = 0;
    // The loop above found a committed twin for each drawn file, so a higher count here means a
    // committed file the script did not draw.
    for (const auto& e : fs::recursive_directory_iterator(Content() / "art")) committedFiles += e.is_regular_file();
    EXPECT_EQ(files, committedFiles) << "a committed picture is no longer drawn by the script";
}

}  // namespace
