// Every name the code asks content for exists there: clips, resources, skeleton animations,
// default texts and bundle texts; and the data files themselves load.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/registry.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/application.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/storage/settings.h"
#include "engine/testing/harness.h"
#include "modules/sound/sound_source_data.h"
#include "tools/devserver/dev_server.h"

namespace {
namespace fs = std::filesystem;

// Compares the content folder with what the source code asks of it. The game's .cpp and .h files
// are read as plain text and searched with regular expressions for string literals in certain
// calls, and each name found is looked up among the clips, animations or text tables. Names built
// at run time or passed in variables are outside this search. The remaining tests load the sound
// data and run each registered scene against a local development server.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class ContentTest : public engine::testing::EngineTest {
protected:
    // The source folders are expected beside the content folder. content must stay declared before
    // root, because members are initialised in that order and root is computed from it.
    fs::path content = engine::Application::contentPath;
    fs::path root = fs::absolute(content).parent_path();

    // Every string literal the game's code hands to `call`, over the game's layers.
    std::set<std::string> Literals(const std::string& call) {
        std::set<std::string> out;
        // Accepts one whole number before the literal, so both Load("a") and SetAnimation(0, "a")
        // yield a. A call whose literal follows any other kind of first argument is not matched.
        std::regex re(call + R"(\s*\(\s*(?:[0-9]+\s*,\s*)?\"([^\"]+)\")");
        for (const char* layer : {"modules", "services", "game", "activities", "rewards", "shell"}) {
            if (!fs::exists(root / layer)) continue;
            for (auto& f : fs::recursive_directory_iterator(root / layer)) {
                auto ext = f.path().extension();
                if (ext != ".cpp" && ext != ".h") continue;
                std::string text = Read(f.path());
                // The iterator points into text and re, so both must be named variables that
                // outlive the loop. The set drops repeated names.
                for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it) out.insert((*it)[1]);
            }
        }
        return out;
    }

    // String literals given as the second argument of `call` in one folder of the tree.
    std::set<std::string> LiteralsAfterFirst(const std::string& call, const std::string& folder) {
        std::set<std::string> out;
        // The first argument may be plain text with at most one call at its end, and that call may
        // hold no further parentheses. f(sk.get(), "a-b") yields a-b, while f(g(h()), "a") yields
        // nothing.
        std::regex re(call + R"(\s*\(\s*[^,"()]+(?:\([^()]*\))?\s*,\s*\"([^\"]+)\")");
        if (!fs::exists(root / folder)) return out;
        for (auto& f : fs::recursive_directory_iterator(root / folder)) {
            auto ext = f.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::string text = Read(f.path());
            for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it) out.insert((*it)[1]);
        }
        return out;
    }
    static std::vector<std::string> Split(const std::string& s, char sep) {
        // Starting with one empty piece means the result is never empty: "a-b" gives a and b, and
        // a text without the separator comes back whole. Two separators in a row give an empty
        // piece between them.
        std::vector<std::string> out(1);
        for (char c : s) {
            if (c == sep)
                out.emplace_back();
            else
                out.back() += c;
        }
        return out;
    }

    // Takes the .json files that lie directly in a folder named skeleton, at any depth of the
    // content. One that does not parse is recorded as a failure and left out, so the callers get
    // no null entries.
    std::vector<std::shared_ptr<engine::skeleton::SkeletonData>> Skeletons() {
        std::vector<std::shared_ptr<engine::skeleton::SkeletonData>> out;
        for (auto& f : fs::recursive_directory_iterator(content)) {
            if (f.path().extension() != ".json" || f.path().parent_path().filename() != "skeleton") continue;
            auto data = engine::skeleton::SkeletonData::Parse(Read(f.path()), f.path().string());
            EXPECT_NE(data, nullptr) << f.path();
            if (data) out.push_back(data);
        }
        return out;
    }
};

TEST_F(ContentTest, CodeFindsEveryClipResourceAndAnimationItNames) {
    // Without the source tree the searches would return empty sets and the loops below would pass
    // without checking anything.
    ASSERT_TRUE(fs::exists(root / "modules")) << root;
    for (auto& name : Literals("AudioClip::Load")) EXPECT_NE(engine::AudioClip::Load(name), nullptr) << name;

    // The names of all skeletons go into one set, so a name passes when at least one skeleton has
    // it, whichever skeleton the code plays it on.
    std::set<std::string> animations;
    for (auto& s : Skeletons())
        for (auto& a : s->animations) animations.insert(a.name);
    for (const char* call : {"SetAnimation", "AddAnimation"})
        for (auto& name : Literals(call)) EXPECT_TRUE(animations.count(name)) << call << " \"" << name << "\"";
    // The washing routine names its animations after the skeleton they play on, and the
    // breakfast plays chains: each name of a chain "a-b" must exist.
    for (const char* folder : {"activities/gargle", "activities/breakfast"})
        for (const char* call : {"Gargle::Animate", "SetSkeletonAnimation"})
            for (auto& chain : LiteralsAfterFirst(call, folder))
                for (auto& name : Split(chain, '-'))
                    EXPECT_TRUE(animations.count(name)) << call << " \"" << name << "\"";
    // Loading can log an error and still return an object, so the log is checked as well.
    EXPECT_TRUE(h.Logs(engine::LogType::Error).empty());
}

TEST_F(ContentTest, EveryTextKeyTheCodeReadsIsInEveryLanguage) {
    auto defaults = nlohmann::json::parse(Read(content / "resources/default_localize_text.json"));
    ASSERT_TRUE(defaults.contains("localDataList"));
    auto defaultKeys = Literals("GetDefaultStringByKey");
    // An empty set would let the loop below pass for every language, so finding no key at all
    // counts as a failure of the search.
    EXPECT_FALSE(defaultKeys.empty());
    for (auto& language : defaults["localDataList"]) {
        std::set<std::string> keys;
        for (auto& entry : language["dataList"]) keys.insert(entry["key"].get<std::string>());
        for (auto& k : defaultKeys) EXPECT_TRUE(keys.count(k)) << language["key"] << " lacks \"" << k << "\"";
    }

    auto bundleKeys = Literals("GetStringByKey");
    // Matches only opening tags without attributes: a closing tag has a slash after the bracket,
    // which the character class leaves out.
    std::regex element(R"(<([A-Za-z0-9_]+)>)");
    int bundles = 0;
    // Each entry directly under bundles is taken for a language and must hold a text table.
    for (auto& dir : fs::directory_iterator(content / "bundles")) {
        fs::path table = dir.path() / "pimsel_text.xml";
        ASSERT_TRUE(fs::exists(table)) << table;
        ++bundles;
        std::string xml = Read(table);
        std::set<std::string> keys;
        for (std::sregex_iterator it(xml.begin(), xml.end(), element), end; it != end; ++it) keys.insert((*it)[1]);
        for (auto& k : bundleKeys) EXPECT_TRUE(keys.count(k)) << table << " lacks \"" << k << "\"";
    }
    EXPECT_GE(bundles, 3);
}

TEST_F(ContentTest, ClipManifestAndSoundSheetsResolve) {
    std::vector<fs::path> manifests{content / "audio/clips.json"};
    if (fs::is_directory(content / "audio/clips"))
        for (auto& f : fs::directory_iterator(content / "audio/clips"))
            if (f.path().extension() == ".json") manifests.push_back(f.path());
    // One set serves all manifests, so a clip name used in two different files is caught too.
    std::set<std::string> seen;
    for (auto& m : manifests) {
        auto manifest = nlohmann::json::parse(Read(m));
        for (auto& [name, clip] : manifest["clips"].items()) {
            // A missing length is read as 0.0 and fails like a length of zero.
            EXPECT_GT(clip.value("length", 0.0), 0.0) << name;
            EXPECT_TRUE(seen.insert(name).second) << "clip \"" << name << "\" listed twice (" << m << ")";
        }
    }

    int sheets = 0;
    for (auto& f : fs::recursive_directory_iterator(content / "resources/Sound/Sheets")) {
        if (f.path().extension() != ".json") continue;
        ++sheets;
        // Load is given the path below resources without its extension, so
        // resources/Sound/Sheets/a.json becomes Sound/Sheets/a.
        std::string path = fs::relative(f.path(), content / "resources").replace_extension("").string();
        auto data = Morvo::Module::Sound::SoundSourceData::Load(path);
        ASSERT_NE(data, nullptr) << path;
        EXPECT_FALSE(data->soundSourceList.empty()) << path;
        for (auto& s : data->soundSourceList) {
            if (s->localize) continue;  // their clips come from the language bundle
            EXPECT_TRUE(s->HasClip()) << path << " row \"" << s->key << "\"";
        }
    }
    EXPECT_GT(sheets, 0);
}

TEST_F(ContentTest, EveryRegisteredSceneBuildsAndRunsWithoutErrors) {
    // The demo scenes talk to the local game server and read the bundles the build made.
    devserver::Options o;
    // Port 0 lets the system pick a free port, so the address can be asked for only after Start.
    o.port = 0;
    o.contentDir = (content / "devserver").string();
    devserver::DevServer server(o);
    ASSERT_TRUE(server.Start());
    engine::Application::isDebugBuild = true;
    engine::Settings::Set("server.dev_endpoint", server.baseUrl());
    // Both probes point at the local server, so the connectivity check does not depend on the
    // machine's network.
    engine::Settings::Set("connectivity.probe_urls", {server.baseUrl() + "/probe/ok", server.baseUrl() + "/probe/ok"});
    if (const char* build = std::getenv("ZARIDAR_BUILD"))
        engine::Application::streamingAssetsPath = std::string(build) + "/streaming";
    app::RegisterAll();
    for (auto& name : engine::SceneManager::RegisteredScenes()) {
        SCOPED_TRACE(name);
        // Cleared for each scene, so that an error is charged to the scene that logged it.
        h.ClearLog();
        h.LoadScene(name);
        h.RunFor(1.0);
        // A scene that moves on to another one within its first second fails here.
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), name);
        for (auto& e : h.Logs(engine::LogType::Error)) ADD_FAILURE() << name << ": " << e;
    }
    server.Stop();
}

}  // namespace
