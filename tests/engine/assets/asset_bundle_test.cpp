/*
 * Checks how asset bundles load from zip files that each test writes into the streaming assets
 * folder. Loads run both in one call and asynchronously, and a loaded bundle is then asked for
 * text assets by name or path. Damaged files give no bundle, while a zip whose headers declare a
 * wrong size still opens and is refused only when the entry is loaded. The chunk size and entry
 * limit are shared settings that tests change as they go, so they must be set before the load they
 * are meant to affect.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/text_asset.h"
#include "engine/core/application.h"
#include "engine/storage/settings.h"
#include "engine/testing/harness.h"
#include "tests/engine/assets/bundle_zip.h"

namespace {
namespace fs = std::filesystem;
using engine::Application;
using engine::AssetBundle;
using engine::TextAsset;

class AssetBundleTest : public engine::testing::EngineTest {
protected:
    // The name is used as the file name with no extension, and the first test expects the bundle
    // to report that same name. A failed write is noted with EXPECT because ASSERT needs a
    // function that returns void.
    std::string Bundle(const std::string& name, const std::map<std::string, std::string>& entries) {
        std::string path = Application::streamingAssetsPath + "/" + name;
        EXPECT_TRUE(engine_test::WriteZip(path, entries));
        return path;
    }
};

TEST_F(AssetBundleTest, AssetsAreFoundByNameOrPathIgnoringCase) {
    // Sprites/Btn_OK.png is asked for below both as btn_ok and as sprites/btn_ok.png, so one entry
    // answers to its bare file name and to its full path, in any case.
    auto b = AssetBundle::LoadFromFile(
        Bundle("english", {{"pimsel_text.xml", "<data><a>1</a></data>"}, {"Sprites/Btn_OK.png", "png bytes"}}));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->name(), "english");
    EXPECT_TRUE(b->Contains("pimsel_text"));
    EXPECT_TRUE(b->Contains("btn_ok"));
    EXPECT_TRUE(b->Contains("sprites/btn_ok.png"));
    EXPECT_FALSE(b->Contains("missing"));
    auto text = b->LoadAsset<TextAsset>("PIMSEL_TEXT");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "<data><a>1</a></data>");
    EXPECT_FALSE(b->LoadAsset<TextAsset>("btn_ok"));  // not a text file
    EXPECT_EQ(b->GetAllAssetNames().size(), 2u);

    // After unloading, the bundle object still exists but finds nothing; text is held by its own
    // pointer and must keep its contents.
    b->Unload(false);
    EXPECT_FALSE(b->Contains("pimsel_text"));
    EXPECT_FALSE(b->LoadAsset<TextAsset>("pimsel_text"));
    EXPECT_EQ(text->text(), "<data><a>1</a></data>");  // loaded assets outlive the bundle
}

TEST_F(AssetBundleTest, MissingOrDamagedFilesGiveNullWithAnError) {
    std::string garbage = Application::streamingAssetsPath + "/garbage";
    // The text starts with the four signature bytes of a zip entry but has no directory after it,
    // so a check of the first bytes alone would accept it.
    std::ofstream(garbage, std::ios::binary) << "PK\x03\x04 but not really a zip file";
    std::string empty = Application::streamingAssetsPath + "/empty";
    // Opening the stream is what creates the zero-byte file; nothing is written to it.
    std::ofstream(empty, std::ios::binary).flush();
    for (const std::string& path : {garbage, empty, Application::streamingAssetsPath + "/absent"}) {
        // Clearing here ties the single expected error to the synchronous load, which is counted
        // before the asynchronous one starts.
        h.ClearLog();
        EXPECT_FALSE(AssetBundle::LoadFromFile(path)) << path;
        EXPECT_EQ(h.Logs(engine::LogType::Error).size(), 1u) << path;
        auto req = AssetBundle::LoadFromFileAsync(path);
        ASSERT_TRUE(h.RunUntil([&] { return req->isDone(); }, 1.0)) << path;
        EXPECT_FALSE(req->assetBundle()) << path;
    }
}

TEST_F(AssetBundleTest, AsyncLoadReportsProgressOverFramesThenCompletes) {
    // A fixed seed gives the same bytes on each run, so the number of chunks does not vary.
    std::mt19937 rng(7);
    std::string big(40 * 1024, '\0');
    for (auto& c : big) c = static_cast<char>(rng());  // incompressible, so the file stays large
    auto path = Bundle("korean", {{"pimsel_text.xml", "<data/>"}, {"noise.bytes", big}});
    // At 4 KB a chunk, the 40 KB of noise takes about ten chunks, enough for the eight or more
    // samples expected below.
    AssetBundle::asyncChunkBytes = 4 * 1024;
    auto req = AssetBundle::LoadFromFileAsync(path);
    std::vector<float> seen;
    bool completedOnce = false;
    // The flag is flipped rather than set, so a second call would turn it back to false and fail
    // the check.
    req->OnCompleted([&](engine::AsyncOperation&) { completedOnce = !completedOnce; });
    ASSERT_TRUE(h.RunUntil(
        [&] {
            // Progress is recorded before the test for completion, so the last sample is taken on
            // the round that ends the wait.
            seen.push_back(req->progress());
            return req->isDone();
        },
        5.0));
    // The chunk size is static and outlives this test, so it is raised again before the checks,
    // where a failing ASSERT would return early.
    AssetBundle::asyncChunkBytes = 256 * 1024;
    EXPECT_TRUE(completedOnce);
    EXPECT_GE(seen.size(), 8u);
    EXPECT_EQ(seen.front(), 0.0f);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float p) { return p > 0.3f && p < 0.9f; }));
    EXPECT_EQ(req->progress(), 1.0f);
    ASSERT_TRUE(req->assetBundle());
    auto noise = req->assetBundle()->LoadAsset<TextAsset>("noise");
    ASSERT_TRUE(noise);
    EXPECT_EQ(noise->bytes(), big);
}

// A damaged directory must never make a load allocate what it declares.
TEST_F(AssetBundleTest, EntriesDeclaringMoreThanTheLimitOrTheFileAreRefused) {
    // The real entry is 3000 bytes, so only a declared size of 3000 is honest. 65u << 20 is
    // 68,157,440, just over the 67,108,864 bytes of 64 MB; 100000 is under that limit but more
    // than the stored file can hold.
    const std::string text(3000, 'a');
    struct Case {
        const char* what;
        uint32_t declared;
        bool stored;
        bool loads;
    } cases[] = {
        {"4 GB, compressed", 0xFFFFFF00u, false, false},
        {"4 GB, stored", 0xFFFFFF00u, true, false},
        {"65 MB, compressed (over the 64 MB default)", 65u << 20, false, false},
        {"stored, larger than the file", 100000u, true, false},
        {"the truth, compressed", 3000u, false, true},
        {"the truth, stored", 3000u, true, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = Application::streamingAssetsPath + "/lying";
        // Truncating matters because the cases share one path and their files differ in length.
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            << engine_test::ZipDeclaring("pimsel_text.xml", text, c.declared, c.stored);
        h.ClearLog();
        auto b = AssetBundle::LoadFromFile(path);
        // A wrong declared size does not stop the bundle from opening; the refusal belongs to
        // LoadAsset.
        ASSERT_TRUE(b);
        auto asset = b->LoadAsset<TextAsset>("pimsel_text");
        EXPECT_EQ(static_cast<bool>(asset), c.loads);
        if (c.loads) {
            ASSERT_TRUE(asset);
            EXPECT_EQ(asset->text(), text);
            EXPECT_TRUE(h.Logs(engine::LogType::Error).empty());
        } else {
            ASSERT_EQ(h.Logs(engine::LogType::Error).size(), 1u);
            EXPECT_NE(h.Logs(engine::LogType::Error)[0].find("AssetBundle: refused pimsel_text.xml in lying"),
                      std::string::npos)
                << h.Logs(engine::LogType::Error)[0];
        }
    }
}

TEST_F(AssetBundleTest, TheEntryLimitIsASetting) {
    std::string path = Application::streamingAssetsPath + "/small";
    ASSERT_TRUE(engine_test::WriteZip(path, {{"pimsel_text.xml", std::string(5000, 'b')}}));
    engine::Settings::Set("assets.max_entry_bytes", 4096);
    auto b = AssetBundle::LoadFromFile(path);
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->LoadAsset<TextAsset>("pimsel_text"));
    EXPECT_TRUE(h.HasLogContaining("over the limit of 4096"));
    // The bundle stays open while the limit changes. The 5000-byte entry was refused at 4096 and
    // loads at 8192, so the limit must be read at load time and the refusal must not be
    // remembered.
    engine::Settings::Set("assets.max_entry_bytes", 8192);
    EXPECT_TRUE(b->LoadAsset<TextAsset>("pimsel_text"));
}

TEST_F(AssetBundleTest, TheBuildPacksEachLanguageFolderIntoABundle) {
    const char* build = std::getenv("ZARIDAR_BUILD");
    ASSERT_TRUE(build) << "run through ctest, which names the build folder";
    std::string built = std::string(build) + "/streaming/english";
    ASSERT_TRUE(fs::exists(built)) << "build the zaridar_bundles target";
    fs::copy_file(built, Application::streamingAssetsPath + "/english");
    auto b = AssetBundle::LoadFromFile(Application::streamingAssetsPath + "/english");
    ASSERT_TRUE(b);
    // Walks the source folder rather than the bundle, so a file the build left out is reported by
    // its path.
    for (auto& e : fs::directory_iterator(Application::contentPath + "/bundles/english"))
        EXPECT_TRUE(b->Contains(e.path().filename().string())) << e.path();
    auto table = b->LoadAsset<TextAsset>("pimsel_text");
    ASSERT_TRUE(table);
    EXPECT_NE(table->text().find("<data>"), std::string::npos);
}

}  // namespace
