/*
 * Drives asset pack requests through two providers: a scripted one that plays back given statuses,
 * and the local folder one that is used when no script is installed. Requests advance as the
 * harness steps frames, so the tests start a request, step, and then read its status, error and
 * bundle. Packs are real zip files written to disk beforehand, because a completed request opens
 * the file. The local provider looks for packs under the streaming assets path and keeps delivered
 * copies under the persistent data path.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <zip.h>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/text_asset.h"
#include "engine/core/application.h"
#include "engine/platform/asset_pack.h"
#include "engine/testing/harness.h"
#include "engine/testing/scripted_asset_packs.h"

namespace engine::assetpack {
namespace {
namespace fs = std::filesystem;
using testing::ScriptedAssetPacks;

// A pack file: a zip with one text table.
void WritePack(const std::string& path) {
    // zip_open creates the archive file but not its folders. The ASSERT macros below return from
    // this helper alone, so a failure here is reported but the calling test runs on.
    fs::create_directories(fs::path(path).parent_path());
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    static const char kText[] = "<root/>";
    // libzip does not copy this buffer and reads it when zip_close writes the archive, so the text
    // must live until then. The last argument 0 tells it not to free the memory, and the size
    // leaves out the terminating null.
    zip_source_t* src = zip_source_buffer(z, kText, sizeof kText - 1, 0);
    ASSERT_GE(zip_file_add(z, "pimsel_text.xml", src, ZIP_FL_OVERWRITE), 0);
    ASSERT_EQ(zip_close(z), 0);
}

class AssetPackTest : public testing::EngineTest {
protected:
    // Steps until the request is done, recording each frame's status.
    std::vector<Status> Follow(const std::shared_ptr<PackRequest>& r, int maxFrames = 20) {
        // The status before any step comes first and later entries are added on a change, so a
        // status that lasts several frames appears once and the list is not empty. After maxFrames
        // the loop gives up on an unfinished request, which callers notice from the list.
        std::vector<Status> seen{r->status()};
        for (int i = 0; i < maxFrames && !r->isDone(); ++i) {
            h.Step();
            if (seen.back() != r->status()) seen.push_back(r->status());
        }
        return seen;
    }
};

TEST_F(AssetPackTest, ScriptedSuccessOpensTheBundle) {
    auto& packs = ScriptedAssetPacks::Install();
    WritePack(AssetPacks::PacksFolder() + "/french");
    packs.Script("french", {{Status::Pending}, {Status::Downloading, 0.5f, 2}, {Status::Completed, 1}});
    auto r = AssetPacks::RetrieveAssetBundleAsync("french");
    // Two steps bring the request to the scripted progress of 0.5. Follow therefore starts at
    // Downloading, and Pending is missing from its list.
    h.Step(2);
    EXPECT_EQ(r->status(), Status::Downloading);
    EXPECT_FLOAT_EQ(r->downloadProgress(), 0.5f);
    EXPECT_EQ(Follow(r), (std::vector<Status>{Status::Downloading, Status::Completed}));
    ASSERT_NE(r->assetBundle(), nullptr);
    // The zip entry is pimsel_text.xml, but the bundle is asked for the name without its
    // extension.
    EXPECT_TRUE(r->assetBundle()->Contains("pimsel_text"));
    EXPECT_EQ(r->error(), ErrorCode::NoError);
    EXPECT_TRUE(AssetPacks::IsDownloaded("french"));
}

TEST_F(AssetPackTest, ScriptedNetworkError) {
    auto& packs = ScriptedAssetPacks::Install();
    packs.Script("french",
                 {{Status::Pending}, {Status::Downloading, 0.2f}, {Status::Failed, 0, 1, ErrorCode::NetworkError}});
    auto r = AssetPacks::RetrieveAssetBundleAsync("french");
    EXPECT_EQ(Follow(r), (std::vector<Status>{Status::Pending, Status::Downloading, Status::Failed}));
    EXPECT_EQ(r->error(), ErrorCode::NetworkError);
    // Pins the numeric value as well as the name, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(r->error()), 3);
    EXPECT_STREQ(ToString(r->error()), "NetworkError");
    EXPECT_EQ(r->assetBundle(), nullptr);
    EXPECT_FALSE(AssetPacks::IsDownloaded("french"));
}

TEST_F(AssetPackTest, WaitingForWifiGoesOnOnlyWhenTheConfirmationIsAccepted) {
    for (auto answer : {ConfirmationResult::Declined, ConfirmationResult::Accepted}) {
        SCOPED_TRACE(answer == ConfirmationResult::Accepted ? "accepted" : "declined");
        // Installing again in each round gives a fresh script and an empty request log. Without
        // that, the exact list compared at the end of the second round would also hold the first
        // round's entries.
        auto& packs = ScriptedAssetPacks::Install();
        WritePack(AssetPacks::PacksFolder() + "/arabic");
        packs.Script("arabic",
                     {{Status::Pending}, {Status::WaitingForWifi}, {Status::Downloading, 0.7f}, {Status::Completed}});
        // The last field is the delay in frames: the confirmation is still open after one step and
        // done after the second.
        packs.confirmation = {answer, ErrorCode::NoError, 2};
        auto r = AssetPacks::RetrieveAssetBundleAsync("arabic");
        h.Step(3);
        ASSERT_EQ(r->status(), Status::WaitingForWifi);
        auto c = AssetPacks::ShowCellularDataConfirmation();
        h.Step();
        EXPECT_FALSE(c->isDone());
        h.Step();
        ASSERT_TRUE(c->isDone());
        EXPECT_EQ(c->result(), answer);
        // Ten steps are enough for the rest of the script once the answer is Accepted. After
        // Declined the same ten steps must leave the request waiting, neither failed nor done.
        h.Step(10);
        if (answer == ConfirmationResult::Accepted) {
            EXPECT_TRUE(r->isDone());
            EXPECT_EQ(r->status(), Status::Completed);
        } else {
            EXPECT_FALSE(r->isDone());
            EXPECT_EQ(r->status(), Status::WaitingForWifi);
        }
        EXPECT_EQ(packs.requests, (std::vector<std::string>{"retrieve arabic", "confirm"}));
    }
}

TEST_F(AssetPackTest, ScriptedRemovalSizeAndDownloadedTest) {
    auto& packs = ScriptedAssetPacks::Install();
    packs.downloaded = {"korean", "german"};
    // A scripted removal error must leave the pack downloaded, whereas korean, which has no
    // scripted answer, is removed without error.
    packs.removeAnswers["german"] = {ErrorCode::InternalError, 1};
    packs.sizes["french"] = {123456, {}};
    auto ok = AssetPacks::RemoveAssetPack("korean");
    auto bad = AssetPacks::RemoveAssetPack("german");
    auto size = AssetPacks::GetDownloadSize("french");
    // No size is scripted for italian, so the request ends with size -1 and BundleUnavailable. All
    // four requests are read after the same single step.
    auto noSize = AssetPacks::GetDownloadSize("italian");
    EXPECT_FALSE(ok->isDone());
    h.Step();
    EXPECT_EQ(ok->error(), ErrorCode::NoError);
    EXPECT_EQ(bad->error(), ErrorCode::InternalError);
    EXPECT_FALSE(AssetPacks::IsDownloaded("korean"));
    EXPECT_TRUE(AssetPacks::IsDownloaded("german"));
    EXPECT_EQ(size->size(), 123456);
    EXPECT_EQ(noSize->size(), -1);
    EXPECT_EQ(noSize->error(), ErrorCode::BundleUnavailable);
}

TEST_F(AssetPackTest, LocalFolderDeliversStoresAndRemoves) {
    // No script is installed in this test, so the requests are served from this folder.
    WritePack(Application::streamingAssetsPath + "/packs/english");
    // Started before the retrieval and read after it, so the steps taken by Follow also complete
    // this request.
    auto size = AssetPacks::GetDownloadSize("english");
    auto r = AssetPacks::RetrieveAssetBundleAsync("english");
    EXPECT_EQ(Follow(r), (std::vector<Status>{Status::Pending, Status::Downloading, Status::Completed}));
    ASSERT_NE(r->assetBundle(), nullptr);
    EXPECT_EQ(size->size(), static_cast<int64_t>(fs::file_size(Application::streamingAssetsPath + "/packs/english")));
    EXPECT_TRUE(AssetPacks::IsDownloaded("english"));
    auto rm = AssetPacks::RemoveAssetPack("english");
    h.Step();
    EXPECT_EQ(rm->error(), ErrorCode::NoError);
    EXPECT_FALSE(AssetPacks::IsDownloaded("english"));

    // Missing packs and names that would leave the packs folder fail the same way.
    for (const char* name : {"klingon", "../streaming/packs/english", "", ".."}) {
        SCOPED_TRACE(name);
        auto bad = AssetPacks::RetrieveAssetBundleAsync(name);
        EXPECT_EQ(Follow(bad).back(), Status::Failed);
        EXPECT_EQ(bad->error(), ErrorCode::BundleUnavailable);
    }
    // A corrupt pack file is a loading error, not a success.
    std::ofstream(Application::streamingAssetsPath + "/packs/broken") << "not a zip";
    auto broken = AssetPacks::RetrieveAssetBundleAsync("broken");
    EXPECT_EQ(Follow(broken).back(), Status::Failed);
    // The file was found but could not be opened as a bundle, hence a different error from that of
    // an absent pack.
    EXPECT_EQ(broken->error(), ErrorCode::AssetBundleLoadingError);
}

// Links planted in the packs folder or the pack storage are neither followed nor replaced.
TEST_F(AssetPackTest, LinksInThePacksFolderOrStorageAreAbsent) {
    // The link's target is a valid pack, so the failure below can come only from the link and not
    // from bad content.
    const std::string real = Application::streamingAssetsPath + "/elsewhere/english";
    WritePack(real);
    // Writing the real pack made a different folder, and create_symlink does not create missing
    // parents.
    fs::create_directories(Application::streamingAssetsPath + "/packs");
    fs::create_symlink(real, Application::streamingAssetsPath + "/packs/english");
    auto viaLink = AssetPacks::RetrieveAssetBundleAsync("english");
    EXPECT_EQ(Follow(viaLink).back(), Status::Failed);
    EXPECT_EQ(viaLink->error(), ErrorCode::BundleUnavailable);
    EXPECT_TRUE(h.HasLogContaining("is a symbolic link; treated as absent"));

    // The stored copy's place holds a link to a file of the player's: not downloaded, and the
    // delivery does not write through it.
    WritePack(Application::streamingAssetsPath + "/packs/french");
    const std::string victim = h.dataDir() + "/victim";
    std::ofstream(victim) << "keep me";
    fs::create_directories(Application::persistentDataPath + "/assetpacks");
    fs::create_symlink(victim, Application::persistentDataPath + "/assetpacks/french");
    EXPECT_FALSE(AssetPacks::IsDownloaded("french"));
    // The source pack is a regular file and can be found, so the delivery fails at the storing
    // step. That is why the error is AssetBundleLoadingError and not BundleUnavailable.
    auto stored = AssetPacks::RetrieveAssetBundleAsync("french");
    EXPECT_EQ(Follow(stored).back(), Status::Failed);
    EXPECT_EQ(stored->error(), ErrorCode::AssetBundleLoadingError);
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
    // Intact victim text alone would also fit a delivery that swapped the link for a new file, so
    // the link itself is checked too.
    EXPECT_TRUE(fs::is_symlink(Application::persistentDataPath + "/assetpacks/french"));
}

}  // namespace
}  // namespace engine::assetpack
