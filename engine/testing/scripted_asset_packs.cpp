/*
 * Answers the asset-pack service from tables the test fills in, and logs retrieve, confirm, remove
 * and size queries in requests. Plan supplies the statuses for a pack and Deliver its bundle path;
 * downloaded is shared between Deliver, Remove and IsDownloaded, and the test may edit it
 * directly.
 */
#include "engine/testing/scripted_asset_packs.h"

#include <memory>

namespace engine::testing {
using namespace assetpack;

ScriptedAssetPacks& ScriptedAssetPacks::Install() {
    auto s = std::make_shared<ScriptedAssetPacks>();
    AssetPacks::SetService(s);
    return *s;  // AssetPacks holds it until the engine resets
}

void ScriptedAssetPacks::Script(const std::string& pack, std::vector<Step> course, std::string bundleFile) {
    courses_[pack] = std::move(course);
    // An empty name is stored as well; Deliver then falls back to the packs folder.
    files_[pack] = std::move(bundleFile);
}

std::vector<Step> ScriptedAssetPacks::Plan(const std::string& pack) {
    requests.push_back("retrieve " + pack);
    auto it = courses_.find(pack);
    if (it == courses_.end()) return {{Status::Pending}, {Status::Failed, 0, 1, ErrorCode::BundleUnavailable}};
    // Returned as a copy, so a repeated retrieve gets the same course again.
    return it->second;
}

std::string ScriptedAssetPacks::Deliver(const std::string& pack) {
    downloaded.insert(pack);
    auto it = files_.find(pack);
    if (it != files_.end() && !it->second.empty()) return it->second;
    return AssetPacks::PacksFolder() + "/" + pack;
}

ConfirmationAnswer ScriptedAssetPacks::Confirm(bool anyWaiting) {
    requests.push_back("confirm");
    return confirmation;
}

bool ScriptedAssetPacks::IsDownloaded(const std::string& pack) { return downloaded.count(pack) > 0; }

Answer ScriptedAssetPacks::Remove(const std::string& pack) {
    requests.push_back("remove " + pack);
    auto it = removeAnswers.find(pack);
    Answer a = it == removeAnswers.end() ? Answer{} : it->second;
    // A scripted removal error leaves the pack downloaded.
    if (a.error == ErrorCode::NoError) downloaded.erase(pack);
    return a;
}

Answer ScriptedAssetPacks::DownloadSize(const std::string& pack, int64_t& size) {
    requests.push_back("size " + pack);
    auto it = sizes.find(pack);
    if (it == sizes.end()) return {ErrorCode::BundleUnavailable, 1};
    // The size is written even when the scripted answer is an error; for an unscripted pack it
    // stays untouched.
    size = it->second.first;
    return it->second.second;
}

}  // namespace engine::testing
