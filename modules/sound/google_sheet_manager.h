#pragma once
// Development tool: exchanges one sound sheet with the spreadsheet web service. Download
// replaces the sheet's rows and finds their clips among the built-in resources; upload sends
// the rows back. Addresses come from settings; only https is spoken, except to loopback.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "modules/sound/sound_source_data.h"

namespace Morvo::Module::Sound {

class GoogleSheetManager : public engine::Behaviour {
public:
    using ResultCallback = std::function<void(bool)>;

    // The spreadsheet document's address: document prefix, document id, further path.
    std::string GOOGLE_SHEET_URL;
    // The spreadsheet document URL prefix, up to and including "/spreadsheets/d/".
    std::string GOOGLE_SHEET_URL_PREFIX;
    std::string GOOGLE_SCRIPT_APP_URL;
    std::string sheetName;
    std::string category1;
    std::string category2;
    std::shared_ptr<SoundSourceData> data;
    std::string BGM_PATH_ROOT;
    std::string EFFECT_PATH_ROOT;
    std::string NARRATION_PATH_ROOT;
    std::string UI_PATH_ROOT;

    // Reads the fields from the settings under "sound_sheet." (document_prefix, sheet_url,
    // script_url, sheet_name, category1, category2, bgm_path_root, narration_path_root,
    // effect_path_root, ui_path_root).
    void ApplySettings();

    void Download();
    void Upload();
    // onEnded(true) once the rows are replaced and saved; false for an answer that is not a
    // sheet (the rows stay). Not called when no answer came.
    void DownloadSheetData(ResultCallback onEnded);
    // onEnded(whether the service answered with a JSON object). Not called when no answer came.
    void UploadSheetData(ResultCallback onEnded);
    void FindAudioFile();

    // Whether a service address may be used: https, or http to loopback.
    static bool IsAllowedServiceUrl(const std::string& url);
    std::string MakeURL() const;

private:
    std::vector<std::shared_ptr<engine::AudioClip>> GetClipsByName(ESoundType type, const std::string& fileName) const;
    SoundClipFolders Folders() const;
    static bool ValidJson(const std::string& json);
    engine::Routine CWebGetRequest(ResultCallback onEnded);
    engine::Routine CWebPostRequest(std::shared_ptr<SoundSourceData> soundSourceData, ResultCallback onEnded);
    void LogResponse(const std::string& body) const;
};

}  // namespace Morvo::Module::Sound
