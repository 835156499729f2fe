#pragma once
// Scripted asset-pack delivery for tests: each pack's course of statuses, the cellular
// confirmation's answer, downloaded tests, removal and size answers. Install() replaces the
// local-folder service for the rest of the test; unscripted packs fail with
// BundleUnavailable. A completed pack opens the bundle file the script names (default: the
// pack's file in the packs folder).
//
//   auto& packs = ScriptedAssetPacks::Install();
//   packs.Script("french", {{Status::Pending}, {Status::WaitingForWifi}, {Status::Completed}});
//   packs.confirmation = {ConfirmationResult::Accepted};
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/asset_pack.h"

namespace engine::testing {

class ScriptedAssetPacks : public assetpack::Service {
public:
    static ScriptedAssetPacks& Install();

    void Script(const std::string& pack, std::vector<assetpack::Step> course, std::string bundleFile = "");
    assetpack::ConfirmationAnswer confirmation;
    std::set<std::string> downloaded;
    std::map<std::string, assetpack::Answer> removeAnswers;              // default: no error
    std::map<std::string, std::pair<int64_t, assetpack::Answer>> sizes;  // default: BundleUnavailable

    // What was asked, in order ("retrieve french", "confirm", "remove korean", "size french").
    std::vector<std::string> requests;

    std::vector<assetpack::Step> Plan(const std::string& pack) override;
    std::string Deliver(const std::string& pack) override;
    assetpack::ConfirmationAnswer Confirm(bool anyWaiting) override;
    bool IsDownloaded(const std::string& pack) override;
    assetpack::Answer Remove(const std::string& pack) override;
    assetpack::Answer DownloadSize(const std::string& pack, int64_t& size) override;

private:
    std::map<std::string, std::vector<assetpack::Step>> courses_;
    std::map<std::string, std::string> files_;
};

}  // namespace engine::testing
