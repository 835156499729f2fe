// The web image cache: file, memory and download, shared names, failures and unsafe names.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "services/server/server_manager.h"
#include "services/web_image/web_texture_cache.h"
#include "tests/services/devserver_fixture.h"

namespace {

// Checks how image lookups are answered from a file, from memory or by a download, and what each
// of these leaves on disk. Get() starts a lookup and returns a shared Got that the callback fills:
// a file or memory hit fills it before Get() returns, a download only once the engine is stepped,
// which GetAndWait() does. Tests use plain Get() to prove that a hit was immediate and the
// server's hit counts to prove that nothing was fetched. Files and memory entries last from one
// lookup to the next, so the order of lookups is part of each case.
struct Got {
    bool came = false;
    bool usedCache = false;
    std::shared_ptr<engine::Texture2D> tex;
};

class WebTextureCacheTest : public services_test::DevServerTest {
protected:
    std::shared_ptr<Got> Get(const std::string& url) {
        auto g = std::make_shared<Got>();
        WebTextureCache::Instance()->GetTexture(url, [g](bool used, std::shared_ptr<engine::Texture2D> t) {
            EXPECT_FALSE(g->came) << "called back twice";
            g->came = true;
            g->usedCache = used;
            g->tex = t;
        });
        return g;
    }
    std::shared_ptr<Got> GetAndWait(const std::string& url) {
        auto g = Get(url);
        // Running out of time is not reported here, so callers have to check came or tex
        // themselves.
        h.RunUntil([g] { return g->came; }, 8);
        return g;
    }
    std::string Url(const std::string& path) { return server->baseUrl() + path; }
    static std::string Dir() { return engine::Application::persistentDataPath; }
};

TEST(WebImageName, FileNameRule) {
    // The name starts at the path element that contains ".png" and runs to the end of the URL, so
    // the query stays in it. Without ".png" there is no name and hence no file.
    EXPECT_EQ(WebTextureCache::GetImageName("http://h/a/icon.png?v=2"), "icon.png?v=2");
    EXPECT_EQ(WebTextureCache::GetImageName("http://h/a/icon.jpg"), "");
    // Such a name still holds a slash and is not one plain file name; a later test covers what the
    // cache does with that.
    EXPECT_EQ(WebTextureCache::GetImageName("http://h/a/b.png/c"), "b.png/c");
}

TEST_F(WebTextureCacheTest, DownloadThenFileThenMemory) {
    // Empty URL: at once, (true, null), nothing fetched.
    auto empty = Get("");
    EXPECT_TRUE(empty->came);
    EXPECT_TRUE(empty->usedCache);
    EXPECT_FALSE(empty->tex);

    const std::string png = Url("/images/banner.png?w=200&h=100");
    auto first = Get(png);
    EXPECT_FALSE(first->came) << "a download answers later";
    h.RunUntil([first] { return first->came; }, 8);
    ASSERT_TRUE(first->tex);
    EXPECT_FALSE(first->usedCache);
    EXPECT_EQ(first->tex->width(), 200);
    // The query is part of the file name, so the same image asked for in another size gets a file
    // of its own.
    EXPECT_TRUE(std::filesystem::exists(Dir() + "/banner.png?w=200&h=100"));

    auto fromFile = Get(png);
    ASSERT_TRUE(fromFile->came) << "a file hit answers before GetTexture returns";
    EXPECT_TRUE(fromFile->usedCache);
    ASSERT_TRUE(fromFile->tex);
    EXPECT_EQ(fromFile->tex->height(), 100);

    // Without ".png" no file is kept; the second call is a memory hit.
    const std::string noName = Url("/images/plain");
    auto dl = GetAndWait(noName);
    ASSERT_TRUE(dl->tex);
    auto mem = Get(noName);
    ASSERT_TRUE(mem->came);
    EXPECT_TRUE(mem->usedCache);
    // The same texture object is handed out again, not a second one decoded from the same data.
    EXPECT_EQ(mem->tex, dl->tex);
    EXPECT_EQ(server->CountHits("/images/plain"), 1);
}

// A link planted in the cache folder is not read through (the image is downloaded instead) and
// not replaced; the server's reply cache treats one the same way.
TEST_F(WebTextureCacheTest, PlantedLinksInTheCacheAreNotFollowed) {
    const std::string secret = h.dataDir() + "/secret.png";
    std::ofstream(secret) << "the player's own file";
    // The folder may not exist yet, and creating a link inside a missing folder would throw.
    std::filesystem::create_directories(Dir());
    std::filesystem::create_symlink(secret, Dir() + "/icon.png");
    auto g = GetAndWait(Url("/images/icon.png"));
    ASSERT_TRUE(g->came);
    // Reading through the link would have counted as a file hit even though the text is no image,
    // as the broken.png test shows, so false means that it was not followed.
    EXPECT_FALSE(g->usedCache);
    ASSERT_TRUE(g->tex);  // downloaded, kept in memory
    EXPECT_TRUE(std::filesystem::is_symlink(Dir() + "/icon.png"));
    std::ifstream in(secret);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the player's own file");
    EXPECT_TRUE(h.HasLogContaining("is a symbolic link; treated as absent"));

    using Morvo::Module::Server::ServerManager;
    // The same file is linked under the name of the init cache, and the dead endpoint then forces
    // the request onto its fallback, which looks there.
    std::filesystem::create_symlink(secret, ServerManager::CacheFilePath("init"));
    engine::Settings::Set("server.dev_endpoint", "http://127.0.0.1:1");
    bool came = false;
    std::shared_ptr<Morvo::Module::Server::InitResponse> reply;
    ServerManager::Instance()->InitRequest([&](auto r) { came = true, reply = r; });
    ASSERT_TRUE(h.RunUntil([&] { return came; }, 8));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->data.apps.at(0).tbl_key, "builtin");
    std::ifstream again(secret);
    // The built-in reply is normally written to the cache file as a seed; here that write must not
    // pass through the link either.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), "the player's own file");
}

TEST_F(WebTextureCacheTest, TwoUrlsEndingInOneFileNameShareTheFile) {
    auto a = GetAndWait(Url("/images/one/logo.png"));
    ASSERT_TRUE(a->tex);
    // Only the file name identifies the file: one/logo.png and two/logo.png both become logo.png,
    // so the second URL gets the first one's image without a request.
    auto b = Get(Url("/images/two/logo.png"));
    ASSERT_TRUE(b->came);
    EXPECT_TRUE(b->usedCache);
    EXPECT_EQ(server->CountHits("/images/two/logo.png"), 0);
}

TEST_F(WebTextureCacheTest, FailedDownloadAnswersNullAndLeavesNoFile) {
    auto g = GetAndWait(Url("/images/missing.png"));
    ASSERT_TRUE(g->came);
    EXPECT_FALSE(g->usedCache);
    EXPECT_FALSE(g->tex);
    // A file left behind would count as a hit on the next lookup and keep the image from being
    // fetched again.
    EXPECT_FALSE(std::filesystem::exists(Dir() + "/missing.png"));
    EXPECT_TRUE(h.HasLogContaining(Url("/images/missing.png") + " : "));
}

TEST_F(WebTextureCacheTest, NamesThatAreNotOnePlainFileStayInMemory) {
    namespace fs = std::filesystem;
    // Where the name would lead if joined to the folder: "a.png?x=" goes one level down, the first
    // ".." returns to the folder, the second reaches its parent, and "f" ends up there.
    const std::string outside = fs::path(Dir()).parent_path().string() + "/f";
    fs::remove(outside);
    auto g = GetAndWait(Url("/images/a.png?x=/../../f"));
    ASSERT_TRUE(g->tex) << "the image is still served";
    EXPECT_FALSE(fs::exists(outside));
    // Counts names containing ".png" rather than all files, and expects none, so a shortened name
    // such as "a.png" would fail as well.
    size_t files = 0;
    for (auto& e : fs::directory_iterator(Dir()))
        files += e.path().filename().string().find(".png") != std::string::npos;
    EXPECT_EQ(files, 0u);
    // A file planted where the unsafe name points is never read either.
    std::ofstream(outside) << "planted";
    // The lookup answers at once with the same texture, so memory serves the URL and the planted
    // file plays no part.
    auto again = Get(Url("/images/a.png?x=/../../f"));
    EXPECT_TRUE(again->came);
    EXPECT_EQ(again->tex, g->tex);
}

TEST_F(WebTextureCacheTest, UndecodableFileGivesAnEmptyTexture) {
    std::ofstream(Dir() + "/broken.png") << "not an image";
    auto g = Get(Url("/images/broken.png"));
    ASSERT_TRUE(g->came);
    // A file that exists but cannot be decoded gives a texture object, unlike a failed download,
    // which gives null. It also counts as a hit, so no request is sent.
    ASSERT_TRUE(g->tex);
    EXPECT_EQ(server->CountHits("/images/broken.png"), 0);
}

TEST_F(WebTextureCacheTest, SpritesAndTheServerClientsDownloads) {
    using Morvo::Module::Server::ServerManager;
    auto* sm = ServerManager::Instance();
    bool emptyCame = false;
    // Capturing locals by reference works here because an empty URL is answered before the call
    // returns, as the check right after it requires.
    sm->DownloadTexture("", [&](std::shared_ptr<engine::Texture2D> t) {
        emptyCame = true;
        EXPECT_FALSE(t);
    });
    EXPECT_TRUE(emptyCame);

    sm->ShowLog = true;
    std::shared_ptr<engine::Sprite> sprite;
    bool came = false;
    sm->DownloadSprite(Url("/images/pivot.png?w=200&h=100"), [&](std::shared_ptr<engine::Sprite> s) {
        came = true;
        sprite = s;
    });
    ASSERT_TRUE(h.RunUntil([&] { return came; }, 8));
    ASSERT_TRUE(sprite);
    // The pivot is in pixels, at the middle of the 200 x 100 image: 100 and 50, not 0.5 and 0.5.
    EXPECT_FLOAT_EQ(sprite->pivot().x, 100.0f);
    EXPECT_FLOAT_EQ(sprite->pivot().y, 50.0f);
    EXPECT_TRUE(h.HasLogContaining("<color=green>Download :</color> " + Url("/images/pivot.png?w=200&h=100")));
    EXPECT_EQ(server->CountHits("/images/pivot.png"), 1) << "the sprite lookup is served from the cache";
}

TEST_F(WebTextureCacheTest, ADownloadOutlivingTheCacheStillAnswersOnce) {
    using Morvo::Module::Server::ServerManager;
    int calls = 0;
    // Starts as true so that the final false proves that the callback ran and was given null.
    bool gotTexture = true;
    ServerManager::Instance()->DownloadTexture(Url("/images/late.png"), [&](std::shared_ptr<engine::Texture2D> t) {
        ++calls;
        gotTexture = static_cast<bool>(t);
    });
    // Nothing has stepped the engine since the request, so the download is still open when its
    // cache object goes away.
    engine::Object::DestroyImmediate(WebTextureCache::Instance()->gameObject());
    // Runs for a fixed time instead of stopping at the first answer, so a second callback would be
    // counted too.
    h.RunFor(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(gotTexture);
}

}  // namespace
