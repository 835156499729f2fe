/*
 * Exchanges the sound rows with a web script and ties rows to their audio clips. ApplySettings
 * fills the addresses, sheet names and clip folders that the other methods read, so changed
 * settings take effect only once it runs again. Downloads and uploads run as coroutines that build
 * their address with MakeURL and report through a callback. A download replaces the rows only
 * after address, status and body have passed their checks; an upload first sorts the rows in
 * place.
 */
#include "modules/sound/google_sheet_manager.h"

#include <algorithm>
#include <string_view>

#include "engine/core/debug.h"
#include "engine/data/json_utility.h"
#include "engine/net/web_request.h"
#include "engine/net/www_form.h"
#include "engine/storage/settings.h"
#include "modules/sound/sound_util.h"

namespace Morvo::Module::Sound {

namespace {

constexpr int kRequestTimeoutSeconds = 30;

const char* BoolText(bool b) { return b ? "True" : "False"; }

// The character after the host name must end it, so "localhost:8080/x" matches while
// "localhosts/x" does not. The comparison is case-sensitive.
bool LoopbackHost(const std::string& rest) {
    for (const char* h : {"127.0.0.1", "localhost", "[::1]"}) {
        const std::string host = h;
        if (rest.compare(0, host.size(), host) == 0 && (rest.size() == host.size() || rest[host.size()] == ':' ||
                                                        rest[host.size()] == '/' || rest[host.size()] == '?'))
            return true;
    }
    return false;
}

// A ProtocolError means the server did answer, so it is not counted here; the callers judge such
// answers by their status code and can still log the body.
bool NetworkError(const engine::WebRequest& req) {
    return req.result() != engine::WebRequest::Result::Success &&
           req.result() != engine::WebRequest::Result::ProtocolError;
}

bool SuccessStatus(const engine::WebRequest& req) { return req.responseCode() >= 200 && req.responseCode() <= 299; }

}  // namespace

void GoogleSheetManager::ApplySettings() {
    using engine::Settings;
    GOOGLE_SHEET_URL_PREFIX = Settings::GetString("sound_sheet.document_prefix");
    GOOGLE_SHEET_URL = Settings::GetString("sound_sheet.sheet_url");
    GOOGLE_SCRIPT_APP_URL = Settings::GetString("sound_sheet.script_url");
    sheetName = Settings::GetString("sound_sheet.sheet_name");
    category1 = Settings::GetString("sound_sheet.category1");
    category2 = Settings::GetString("sound_sheet.category2");
    BGM_PATH_ROOT = Settings::GetString("sound_sheet.bgm_path_root");
    NARRATION_PATH_ROOT = Settings::GetString("sound_sheet.narration_path_root");
    EFFECT_PATH_ROOT = Settings::GetString("sound_sheet.effect_path_root");
    UI_PATH_ROOT = Settings::GetString("sound_sheet.ui_path_root");
}

bool GoogleSheetManager::IsAllowedServiceUrl(const std::string& url) {
    // The prefix itself is 8 characters long, so at least one more must follow it. The scheme must
    // be in lower case.
    if (url.rfind("https://", 0) == 0) return url.size() > 8;
    if (url.rfind("http://", 0) == 0) return LoopbackHost(url.substr(7));
    return false;
}

// Reduces the configured sheet address to its bare document id and puts it into the query for the
// script. An address ending in "/spreadsheets/d/ABC/edit" gives the id "ABC"; a setting that is
// already just "ABC" passes through unchanged.
std::string GoogleSheetManager::MakeURL() const {
    std::string id = GOOGLE_SHEET_URL;
    std::string prefix = GOOGLE_SHEET_URL_PREFIX;
    if (prefix.empty()) {
        // Without a prefix setting the document address's own one is used; otherwise the
        // scheme ("https:") would be taken for the sheet id.
        constexpr std::string_view kDocumentPath = "/spreadsheets/d/";
        if (auto at = id.find(kDocumentPath); at != std::string::npos)
            prefix = id.substr(0, at + kDocumentPath.size());
        else if (id.find("://") != std::string::npos) {
            engine::Debug::LogError("Sound sheet address has no document id: " + GOOGLE_SHEET_URL);
            id.clear();
        }
    }
    // The empty check is needed for the loop to end: an empty prefix is found at position 0 every
    // time and erases nothing.
    if (!prefix.empty())
        for (auto at = id.find(prefix); at != std::string::npos; at = id.find(prefix)) id.erase(at, prefix.size());
    // Cuts what follows the id, such as "/edit".
    if (auto slash = id.find('/'); slash != std::string::npos) id.resize(slash);
    // Values go through escaping: a sheet name with "&" or "#" must not change the query.
    using engine::WWWForm;
    // The script address must not carry a query of its own, because the "?" is added here.
    return GOOGLE_SCRIPT_APP_URL + "?sheetName=" + WWWForm::EscapeComponent(sheetName) +
           "&category1=" + WWWForm::EscapeComponent(category1) + "&category2=" + WWWForm::EscapeComponent(category2) +
           "&sheetId=" + WWWForm::EscapeComponent(id);
}

// A cheap shape test on the first and last character, not a parse: "{x}" passes, while an object
// followed by a line break fails. The empty check comes first because front() and back() need at
// least one character.
bool GoogleSheetManager::ValidJson(const std::string& json) {
    return !json.empty() && json.front() == '{' && json.back() == '}';
}

SoundClipFolders GoogleSheetManager::Folders() const {
    return {BGM_PATH_ROOT, NARRATION_PATH_ROOT, EFFECT_PATH_ROOT, UI_PATH_ROOT};
}

std::vector<std::shared_ptr<engine::AudioClip>> GoogleSheetManager::GetClipsByName(ESoundType type,
                                                                                   const std::string& fileName) const {
    return Util::LoadBuiltInClips(Folders().ForType(type), fileName);
}

// Looks up the clips again from the current folders and each row's type and file name, without any
// download. Empty row pointers are skipped.
void GoogleSheetManager::FindAudioFile() {
    if (!data) return;
    for (auto& row : data->soundSourceList)
        if (row) row->clips = GetClipsByName(row->type, row->fileName);
}

void GoogleSheetManager::Download() {
    DownloadSheetData([](bool r) { engine::Debug::Log(std::string("download result : ") + BoolText(r)); });
}

void GoogleSheetManager::Upload() {
    UploadSheetData([](bool r) { engine::Debug::Log(std::string("upload result : ") + BoolText(r)); });
}

void GoogleSheetManager::DownloadSheetData(ResultCallback onEnded) {
    StartCoroutine(CWebGetRequest(std::move(onEnded)));
}

void GoogleSheetManager::UploadSheetData(ResultCallback onEnded) {
    StartCoroutine(CWebPostRequest(data, std::move(onEnded)));
}

void GoogleSheetManager::LogResponse(const std::string& body) const {
    engine::Debug::Log("<color=green>Response</color> : " + sheetName + "\n" + body);
}

engine::Routine GoogleSheetManager::CWebGetRequest(ResultCallback onEnded) {
    engine::Debug::Log("<color=blue>Downloading..</color> : " + sheetName);
    // Both conditions are settled before any request is made, so a refused address is never
    // contacted.
    if (!data || !IsAllowedServiceUrl(GOOGLE_SCRIPT_APP_URL)) {
        engine::Debug::LogError(data ? "Sound sheet service address refused (https only): " + GOOGLE_SCRIPT_APP_URL
                                     : std::string("Sound sheet download: no sheet to fill"));
        if (onEnded) onEnded(false);
        co_return;
    }
    auto req = engine::WebRequest::Get(MakeURL());
    req->timeout = kRequestTimeoutSeconds;
    co_await req->SendWebRequest();
    if (NetworkError(*req)) {
        engine::Debug::LogError(req->error());
        co_return;
    }
    const std::string body = req->text();
    // Logged before the status check, so that the text of an error answer can be read as well.
    LogResponse(body);
    if (!SuccessStatus(*req)) {
        // An error page or error object is not a sheet: the rows stay.
        engine::Debug::LogError("Sound sheet download failed with status " + std::to_string(req->responseCode()));
        if (onEnded) onEnded(false);
        co_return;
    }
    // The shape test runs first, so ParseSheet only sees text in braces. Either step failing
    // leaves the optional empty and the present rows untouched.
    auto sheet = ValidJson(body) ? SoundSourceData::ParseSheet(body) : std::nullopt;
    if (!sheet) {
        if (ValidJson(body)) engine::Debug::LogError("Sound sheet download: the answer has no \"datas\" array");
        if (onEnded) onEnded(false);
        co_return;
    }
    // The rows must be in place before Save, which would otherwise store the old ones. The folders
    // go along with the parsed sheet.
    data->SetRows(*sheet, Folders());
    data->Save();
    if (onEnded) onEnded(true);
}

// The sheet is held by its own shared pointer, which keeps it alive while the request is pending
// even if the member is changed meanwhile.
engine::Routine GoogleSheetManager::CWebPostRequest(std::shared_ptr<SoundSourceData> soundSourceData,
                                                    ResultCallback onEnded) {
    if (!soundSourceData || !IsAllowedServiceUrl(GOOGLE_SCRIPT_APP_URL)) {
        engine::Debug::LogError(soundSourceData
                                    ? "Sound sheet service address refused (https only): " + GOOGLE_SCRIPT_APP_URL
                                    : std::string("Sound sheet upload: no sheet to send"));
        if (onEnded) onEnded(false);
        co_return;
    }
    auto& rows = soundSourceData->soundSourceList;
    // Reorders the asset's own list, not a copy, and does so before the body is built so that rows
    // are sent in idx order. Empty pointers count as idx 0: 3, null, 1 becomes null, 1, 3. Rows
    // with equal idx keep their order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return (a ? a->idx : 0) < (b ? b->idx : 0); });
    engine::Debug::Log("<color=blue>Uploading..</color> : " + sheetName);
    const std::string body = engine::JsonUtility::ToJson(soundSourceData->ToSoundSheet());
    engine::Debug::Log(body);
    auto req = engine::WebRequest::Post(MakeURL(), body, "application/json");
    req->timeout = kRequestTimeoutSeconds;
    co_await req->SendWebRequest();
    if (NetworkError(*req)) {
        engine::Debug::LogError(req->error());
        co_return;
    }
    LogResponse(req->text());
    if (!SuccessStatus(*req)) {
        engine::Debug::LogError("Sound sheet upload failed with status " + std::to_string(req->responseCode()));
        if (onEnded) onEnded(false);
        co_return;
    }
    // A good status alone is not success: the answer must also look like a JSON object, so a plain
    // text or HTML page reports false.
    if (onEnded) onEnded(ValidJson(req->text()));
}

}  // namespace Morvo::Module::Sound
