// sound-sheet-sync: downloads a sound sheet from the spreadsheet web service into a sheet
// file, or uploads the file's rows. Addresses and folders come from the settings
// ("sound_sheet.*"); flags override the sheet's name and groups.
//
//   sound-sheet-sync download --sheet content/resources/Sound/Sheets/x.json --sheet-name x
//   sound-sheet-sync upload --sheet ... --set sound_sheet.script_url=https://...
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/engine.h"
#include "engine/net/web_request.h"
#include "engine/storage/settings.h"
#include "modules/sound/google_sheet_manager.h"

using Morvo::Module::Sound::GoogleSheetManager;
using Morvo::Module::Sound::SoundSourceData;

// Runs one transfer of a sound sheet on a headless engine. A GoogleSheetManager component gets its
// values from the settings, then from the flags, then the rows of the sheet file, and starts a
// download or an upload. Its callback stores the outcome in a local that the frame loop watches.
// Exits with 0 on success, 1 when the sheet file does not load or the transfer reports failure, 2
// for bad arguments or settings, 3 when no answer came.
int main(int argc, char** argv) {
    CLI::App cli{"sound-sheet-sync: exchange a sound sheet with the spreadsheet web service"};
    std::string direction, sheetFile, settingsFile;
    // Left unset when the flag is absent, which is how the code below knows to keep the value from
    // the settings.
    std::optional<std::string> sheetName, category1, category2;
    std::vector<std::string> overrides;
    double timeoutSeconds = 60;
    // The check admits just these two words, so the later branch can treat whatever is not
    // download as upload.
    cli.add_option("direction", direction, "download or upload")
        ->required()
        ->check(CLI::IsMember({"download", "upload"}));
    cli.add_option("--sheet", sheetFile, "the sheet file (JSON in the exchange form)")->required();
    cli.add_option("--sheet-name", sheetName, "the sheet's name (default: setting sound_sheet.sheet_name)");
    cli.add_option("--category1", category1, "first group label");
    cli.add_option("--category2", category2, "second group label");
    cli.add_option("--settings", settingsFile, "settings file (default content/settings.json)");
    cli.add_option("--set", overrides, "override one setting: key=value (repeatable)");
    cli.add_option("--timeout", timeoutSeconds, "give up after this many seconds");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int rc = cli.exit(e);
        return rc == 0 ? 0 : 2;
    }

    engine::InstallSystems();
    engine::ResetEngine();
    engine::Debug::SetEcho(true);
    const char* content = std::getenv("ZARIDAR_CONTENT");
    // The default settings path is built from this folder, so it has to be set first: with
    // ZARIDAR_CONTENT=/data the default becomes /data/settings.json.
    engine::Application::contentPath = content ? content : "content";
    engine::Settings::defaultPath = engine::Application::contentPath + "/settings.json";
    if (!engine::Settings::Configure(settingsFile, overrides)) return 2;

    auto* go = engine::GameObject::Create("GoogleSheetManager");
    auto* tool = go->AddComponent<GoogleSheetManager>();
    tool->ApplySettings();
    // The flags are applied after ApplySettings so that they win over the settings.
    if (sheetName) tool->sheetName = *sheetName;
    if (category1) tool->category1 = *category1;
    if (category2) tool->category2 = *category2;
    // Without a sheet there is nothing to exchange; say which settings are missing rather than
    // sending a request the service can only refuse.
    {
        std::string missing;
        // Builds a comma-separated list. The message below looks for a comma to choose between
        // "it" and "them", so a label passed here must not contain one.
        auto need = [&missing](const std::string& value, const char* what) {
            if (value.empty()) missing += std::string(missing.empty() ? "" : ", ") + what;
        };
        need(tool->GOOGLE_SCRIPT_APP_URL, "sound_sheet.script_url");
        need(tool->GOOGLE_SHEET_URL, "sound_sheet.sheet_url");
        need(tool->sheetName, "sound_sheet.sheet_name (or --sheet-name)");
        if (!missing.empty()) {
            std::fprintf(stderr,
                         "sound-sheet-sync: no sound sheet is configured: %s not set. Set %s in %s "
                         "or pass --set key=value.\n",
                         missing.c_str(), missing.find(',') == std::string::npos ? "it" : "them",
                         (settingsFile.empty() ? engine::Settings::defaultPath : settingsFile).c_str());
            engine::ResetEngine();
            return 2;
        }
    }
    // Loaded for a download as well as an upload; a null result ends the run before any request is
    // sent.
    tool->data = SoundSourceData::LoadFile(
        sheetFile, {tool->BGM_PATH_ROOT, tool->NARRATION_PATH_ROOT, tool->EFFECT_PATH_ROOT, tool->UI_PATH_ROOT});
    if (!tool->data) return 1;
    // An empty upload is only warned about; the request still goes out.
    if (direction == "upload" && tool->data->soundSourceList.empty())
        engine::Debug::LogWarning("upload: the sheet file has no rows: " + sheetFile);

    // Has three states: unset while no callback has run, then true or false as reported. The
    // callback writes to it by reference, so it must outlive the requests.
    std::optional<bool> result;
    auto done = [&](const char* what) {
        // The label is captured by value because the parameter is gone by the time the callback
        // runs.
        return [&result, what](bool r) {
            engine::Debug::Log(std::string(what) + " result : " + (r ? "True" : "False"));
            result = r;
        };
    };
    if (direction == "download")
        tool->DownloadSheetData(done("download"));
    else
        tool->UploadSheetData(done("upload"));

    // The requests complete on the frame loop; a request that ends without an answer never
    // reports, so the wait is bounded.
    const double start = engine::Clock::RealtimeSeconds();
    // Counts frames in a row with no request in flight, so a request that ended silently does not
    // cost the whole timeout. In-flight counts of 1, 0, 0, 0 give 0, 1, 2, 3 and end the loop
    // after the fourth step; a request seen in between starts the count again.
    int idleFrames = 0;
    while (!result && idleFrames < 3 && engine::Clock::RealtimeSeconds() - start < timeoutSeconds) {
        engine::HeadlessBackend::Step();
        idleFrames = engine::WebRequest::inFlight() == 0 ? idleFrames + 1 : 0;
        // Keeps the loop from spinning on a full core while the network is slow.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    engine::ResetEngine();
    if (!result) {
        std::fprintf(stderr, "sound-sheet-sync: no answer from the service\n");
        return 3;
    }
    return *result ? 0 : 1;
}
