/*
 * Checks loading by path from a resources folder that the fixture builds afresh under the test's
 * data directory. Text assets, a type with its own loader, prefabs and sprites go through the same
 * Load call, which picks a file by its extension or a registered template. Files are also planted
 * outside the resources folder, so that a path which escapes it would find something real. Results
 * are cached, so a test that rewrites a file has to unload before it loads again.
 */
#include <filesystem>
#include <fstream>

#include "engine/assets/prefab.h"
#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/sprite.h"
#include "engine/testing/harness.h"

namespace {
namespace fs = std::filesystem;
using engine::Application;
using engine::Resources;
using engine::TextAsset;

// A content root of our own, so the cases do not depend on the shipped content.
class ResourcesTest : public engine::testing::EngineTest {
protected:
    // The content path must be set before the first Put, which builds its file names from it. The
    // last file lands beside the content folder, and its path through .. resolves only because the
    // earlier calls have created that folder.
    void SetUp() override {
        Application::contentPath = h.dataDir() + "/content";
        Put("resources/CommonScene/notice.txt", "hello");
        Put("resources/CommonScene/sub/b.json", "{\"b\":1}");
        Put("resources/CommonScene/a.xml", "<data/>");
        Put("resources/CommonScene/skip.png", "not text");
        Put("settings.json", "{\"secret\": \"outside the resources folder\"}");
        Put("../outside.txt", "outside the content root");
    }
    // Creates the missing parent folders first, since an output stream does not, and replaces a
    // file that is already there.
    void Put(const std::string& rel, const std::string& text) {
        fs::path p = fs::path(Application::contentPath) / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
};

TEST_F(ResourcesTest, TextAssetsLoadByPathWithoutExtension) {
    auto t = Resources::Load<TextAsset>("CommonScene/notice");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->text(), "hello");
    EXPECT_EQ(t->name(), "notice");
    // Comparing the pointers shows that the second load returns the same object and not an equal
    // copy.
    EXPECT_EQ(Resources::Load<TextAsset>("CommonScene/notice"), t);  // cached
    EXPECT_FALSE(Resources::Load<TextAsset>("CommonScene/missing"));
    EXPECT_FALSE(Resources::Load<TextAsset>("CommonScene/skip"));  // no text loader for .png
    EXPECT_TRUE(h.Logs(engine::LogType::Error).empty());
}

TEST_F(ResourcesTest, PathsLeavingTheResourcesFolderAreRefused) {
    // The link gives a path with no .. in it that still leaves the folder: link/outside leads to
    // outside.txt, so checking the text of the path is not enough.
    fs::create_symlink(Application::contentPath + "/..", Application::contentPath + "/resources/link");
    // From the resources folder, ../settings would reach settings.json and ../../outside would
    // reach outside.txt. The backslash form must be refused as well, even where a backslash is an
    // ordinary file name character.
    for (const char* path : {"../settings", "../../outside", "CommonScene/../../settings", "/etc/hostname",
                             "CommonScene\\..\\..\\settings", "link/outside"}) {
        h.ClearLog();
        EXPECT_FALSE(Resources::Load<TextAsset>(path)) << path;
        EXPECT_TRUE(h.HasLogContaining("refused")) << path;
    }
    EXPECT_TRUE(Resources::LoadAll<TextAsset>("../").empty());
}

TEST_F(ResourcesTest, LoadAllReadsAFolderAndBelowInPathOrder) {
    auto all = Resources::LoadAll<TextAsset>("CommonScene");
    // The folder holds four files, but skip.png has no text loader and is left out.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->name(), "a");
    EXPECT_EQ(all[1]->name(), "notice");
    // The order follows the path and not the asset name: sub/b.json sorts after notice.txt,
    // although b comes before notice.
    EXPECT_EQ(all[2]->name(), "b");
}

struct Tint {
    std::string colour;
};

TEST_F(ResourcesTest, OtherTypesPlugInThroughTheirOwnLoader) {
    Put("resources/tints/red.tint.json", "red");
    // The loader is given the file's bytes and the extension that matched, both parts of it, so
    // red and .tint.json join to red.tint.json.
    Resources::RegisterLoader<Tint>({".tint.json"}, [](const engine::ResourceData& d) {
        return std::make_shared<Tint>(Tint{d.bytes + d.extension});
    });
    auto t = Resources::Load<Tint>("tints/red");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->colour, "red.tint.json");
    EXPECT_TRUE(Resources::Load<TextAsset>("tints/red.tint"));  // the text loader sees the same file as .json
}

TEST_F(ResourcesTest, PrefabTemplatesBuildNewTreesWherePlaced) {
    engine::SceneManager::RegisterScene("PrefabScene", [](engine::Scene&) {});
    h.LoadScene("PrefabScene");
    // The function runs for each instance and builds a new tree under the given parent, which is
    // why a and b below differ.
    Resources::RegisterPrefab("Popup/Plain", [](engine::Transform* parent) {
        auto* root = engine::GameObject::Create("Plain", parent);
        engine::GameObject::Create("Button", root->transform());
        return root;
    });
    auto tmpl = Resources::Load<engine::Prefab>("Popup/Plain");
    ASSERT_TRUE(tmpl);
    EXPECT_EQ(tmpl->name(), "Plain");
    EXPECT_FALSE(Resources::Load<engine::Prefab>("Popup/Missing"));

    auto* parent = engine::GameObject::Create("Canvas");
    parent->transform()->SetPosition({10, 0, 0});
    // The position passed in is a world position. With the parent at x 10, world x 1 becomes local
    // x 1 - 10 = -9.
    auto* a = engine::Instantiate(tmpl, parent->transform(), {1, 2, 0}, engine::Quaternion::Euler({0, 0, 90}));
    auto* b = engine::Instantiate(tmpl, parent->transform());
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->transform()->parent(), parent->transform());
    EXPECT_EQ(a->transform()->childCount(), 1);
    EXPECT_NEAR(a->transform()->position().x, 1, 1e-5);
    EXPECT_NEAR(a->transform()->localPosition().x, -9, 1e-5);
    EXPECT_NEAR(a->transform()->eulerAngles().z, 90, 1e-3);
    EXPECT_EQ(Resources::LoadAll<engine::Prefab>("Popup").size(), 1u);
    EXPECT_EQ(engine::Instantiate(nullptr, nullptr), nullptr);
}

TEST_F(ResourcesTest, SpritesLoadFromPlaceholderFilesAndBadOnesGiveNull) {
    // The size is in world units and comes back unchanged as the bounds. The colour has eight hex
    // digits, the last two being alpha.
    Put("resources/Art/ball.sprite.json", R"({"name": "ball", "size": [2.4, 1.2], "color": "#FF000080"})");
    auto s = Resources::Load<engine::Sprite>("Art/ball");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name, "ball");
    EXPECT_NEAR(s->bounds().size().x, 2.4f, 1e-4);
    EXPECT_NEAR(s->bounds().size().y, 1.2f, 1e-4);
    ASSERT_TRUE(s->texture());
    EXPECT_TRUE(h.Logs(engine::LogType::Error).empty());

    // In turn: not JSON at all, a size with one number, a zero width, a width far too large, and a
    // colour that is not hexadecimal.
    for (const char* text : {"not json", R"({"size": [1]})", R"({"size": [0, 1]})", R"({"size": [1e30, 1]})",
                             R"({"size": [1, 1], "color": "teal-ish"})"}) {
        Put("resources/Art/bad.sprite.json", text);
        // The bad texts share one path, so what was kept from the previous round has to go before
        // the new text is read.
        Resources::UnloadUnusedAssets();
        h.ClearLog();
        EXPECT_FALSE(Resources::Load<engine::Sprite>("Art/bad")) << text;
        EXPECT_TRUE(h.HasLogContaining("malformed")) << text;
    }
    EXPECT_FALSE(Resources::Load<engine::Sprite>("Art/missing"));
}

}  // namespace
