// Every sound key and animation name the toilet stages name is in the toilet's content.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "activities/toilet/toilet_scene.h"
#include "engine/core/application.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/testing/harness.h"
#include "modules/sound/sound_source_data.h"

namespace toilettest {
namespace {

namespace fs = std::filesystem;

// Checks names in the toilet's C++ sources against the data that has to supply them. Find scans
// the source text with a regular expression and collects the quoted names; the tests load the
// sound sheet and the toilet skeletons and look each name up there. No scene is built, so even a
// name on a rarely played path is covered, provided it is written in a form the expressions match.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class ToiletContentTest : public engine::testing::EngineTest {
protected:
    fs::path content = engine::Application::contentPath;
    // The sources are found beside the content folder, so the test needs the source tree at run
    // time.
    fs::path sources = fs::absolute(content).parent_path() / "activities/toilet";

    // Every match of `re`'s last group over the toilet sources, unless its first group (when
    // there are two) ends with `unless`.
    std::set<std::string> Find(const std::regex& re, const std::string& unless = "") {
        std::set<std::string> out;
        for (auto& f : fs::directory_iterator(sources)) {
            if (f.path().extension() != ".cpp") continue;
            const std::string text = Read(f.path());
            for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it) {
                const auto& m = *it;
                // The match itself counts as one entry of m, so a size above 2 means two groups or
                // more.
                if (m.size() > 2 && !unless.empty() && m[1].str().ends_with(unless)) continue;
                out.insert(m[m.size() - 1]);
            }
        }
        return out;
    }
};

TEST_F(ToiletContentTest, EverySoundKeyTheStagesNameIsInTheSheet) {
    auto sheet = Morvo::Module::Sound::SoundSourceData::Load(Zaridar::kToiletSoundSheet);
    ASSERT_NE(sheet, nullptr);
    std::set<std::string> keys;
    for (auto& s : sheet->soundSourceList) {
        keys.insert(s->key);
        EXPECT_TRUE(s->HasClip()) << s->key;
    }
    // Braces are allowed in the key so that format patterns holding {0} are found too.
    const std::set<std::string> named = Find(std::regex(R"re("((?:toilet_[0-9]+_|bgm_toilet_)[A-Za-z0-9_{}]*)")re"));
    // Guards against a scan that finds little or nothing, which would let the loop below pass
    // unnoticed.
    ASSERT_GT(named.size(), 40u);
    for (const std::string& k : named) {
        if (k.find("{0}") == std::string::npos) {
            EXPECT_TRUE(keys.count(k)) << k;
            continue;
        }
        // A pattern stands for one key per character, and all five must exist.
        for (const char* c : {"tavi", "mumo", "zeri", "pippip", "kea"})
            EXPECT_TRUE(keys.count(fmt::format(fmt::runtime(k), c))) << k << " for " << c;
    }
    // The narration keys do not fit the expression above, so these 15 are checked by number.
    for (int n = 18; n <= 32; ++n) EXPECT_TRUE(keys.count(fmt::format("narr_wonly_{0}", n))) << n;
    for (const char* k : {"gauge_in", "gauge_out", "popup_open", "popup_close"}) EXPECT_TRUE(keys.count(k)) << k;
}

TEST_F(ToiletContentTest, EveryAnimationTheStagesNameIsInAToiletSkeleton) {
    std::set<std::string> animations;
    for (auto& f : fs::directory_iterator(content / "skeleton")) {
        const std::string name = f.path().stem().string();
        if (name.rfind("toilet_", 0) != 0) continue;
        auto data = engine::skeleton::SkeletonData::Parse(Read(f.path()), name);
        ASSERT_NE(data, nullptr) << name;
        for (auto& a : data->animations) animations.insert(a.name);
    }
    // Character animations go through the scene's folder; the others are written out.
    std::set<std::string> named;
    for (const std::string& a : Find(std::regex(R"re((?:CharAnim\([^,]+,|Ani\()\s*"([^"]+)")re")))
        named.insert(std::string(Zaridar::kToiletAnimationFolder) + "/" + a);
    // Names inside Ani( are skipped here, as they were collected above with their folder in front.
    for (const std::string& chain :
         Find(std::regex(R"re((?:SetAnimation|SetSkeletonAnimation|SetAll)\(([^";]*)"([^"]+)")re"), "Ani(")) {
        std::stringstream ss(chain);
        // A string may hold several animations joined by hyphens: "a-b" is looked up as a and as
        // b.
        for (std::string part; std::getline(ss, part, '-');) named.insert(part);
    }
    ASSERT_GT(named.size(), 30u);
    for (const std::string& a : named) EXPECT_TRUE(animations.count(a)) << a;
}

}  // namespace
}  // namespace toilettest
