#pragma once
// Shared set-up of the localisation tests: bundles written into the test's streaming-assets
// folder, either from content/bundles or from entries given by the test.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/core/application.h"
#include "engine/testing/harness.h"
#include "modules/localize/localize_resource_manager.h"
#include "tests/engine/assets/bundle_zip.h"

namespace localize_test {

namespace fs = std::filesystem;
using Morvo::Module::Localize::LocalizeResourceManager;

inline std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The files of content/bundles/<lang>, by name.
inline std::map<std::string, std::string> ContentBundleEntries(const std::string& lang) {
    std::map<std::string, std::string> out;
    fs::path dir = fs::path(engine::Application::contentPath) / "bundles" / lang;
    for (auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) out[e.path().filename().string()] = ReadFile(e.path());
    return out;
}

class LocalizeTest : public engine::testing::EngineTest {
protected:
    // Writes a bundle file and returns its path.
    std::string WriteBundle(const std::string& path, const std::map<std::string, std::string>& entries) {
        fs::create_directories(fs::path(path).parent_path());
        EXPECT_TRUE(engine_test::WriteZip(path, entries)) << path;
        return path;
    }
    // "<streaming>/<lang>" holding content/bundles/<lang>.
    std::string StreamingContentBundle(const std::string& lang) {
        return WriteBundle(engine::Application::streamingAssetsPath + "/" + lang, ContentBundleEntries(lang));
    }
    // A pack file (outside the streaming folder) holding content/bundles/<lang>.
    std::string PackFile(const std::string& lang) {
        return WriteBundle(h.dataDir() + "/packs/" + lang, ContentBundleEntries(lang));
    }

    static LocalizeResourceManager* M() { return LocalizeResourceManager::Instance(); }

    struct Result {
        bool called = false;
        bool success = false;
        std::shared_ptr<Morvo::Module::Localize::bundleRequestError> error;
        std::vector<float> progress;
    };
    // Starts LoadBundleProcess and records what it reports.
    std::shared_ptr<Result> Load() {
        auto r = std::make_shared<Result>();
        M()->LoadBundleProcess([r](float p) { r->progress.push_back(p); },
                               [r](bool ok, std::shared_ptr<Morvo::Module::Localize::bundleRequestError> e) {
                                   r->called = true;
                                   r->success = ok;
                                   r->error = std::move(e);
                               });
        return r;
    }
};

}  // namespace localize_test
