/*
 * Converts sound sheets between JSON and run-time rows, indexes the rows by key and writes them
 * back to disk. Load and LoadFile read the text, ParseSheet checks its shape, and SetRows fills
 * the row list with built-in clips. The index is built at the first lookup, and that is also when
 * localised rows swap those clips for the ones of the language bundle. List and index share the
 * same row objects, but changing the list leaves a filled index as it is, so Init has to run again
 * before lookups see the change.
 */
#include "modules/sound/sound_source_data.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"
#include "engine/core/debug.h"
#include "engine/data/json_utility.h"
#include "engine/platform/content_path.h"
#include "modules/localize/localize_resource_manager.h"
#include "modules/sound/sound_util.h"

namespace Morvo::Module::Sound {

std::string SoundClipFolders::ForType(ESoundType type) const {
    switch (type) {
        case ESoundType::Bgm: return bgm;
        case ESoundType::Narration: return narration;
        case ESoundType::Effect: return effect;
        case ESoundType::UI: return ui;
    }
    return "";
}

SoundClipFolders SoundSourceData::ContentClipFolders() {
    return {"Sound/Bgm", "Sound/Narration", "Sound/Effect", "Sound/UI"};
}

namespace {

// Clips keep the order of the names. A name the bundle has no clip for is skipped, so the result
// can be shorter than the range.
std::vector<std::shared_ptr<engine::AudioClip>> LocalizedClips(const std::string& fileName) {
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    // Without the manager no bundle can be loaded; asking must not create one.
    if (!Localize::LocalizeResourceManager::Exist()) return clips;
    auto* localize = Localize::LocalizeResourceManager::Instance();
    for (auto& name : Util::GetClipNames(fileName))
        if (auto clip = localize->GetAudioClipByName(name)) clips.push_back(std::move(clip));
    return clips;
}

}  // namespace

void SoundSourceData::Init() {
    _soundDict.clear();
    for (auto& row : soundSourceList) {
        if (!row) continue;
        // The test comes before the clips are fetched, so a repeated row costs no bundle access.
        // It stays in soundSourceList and is still exported; only lookups by key pass it over.
        if (_soundDict.count(row->key)) {
            engine::Debug::LogError("중복키가 사용되었습니다. " + row->key);
            continue;
        }
        // This replaces the whole list, even with an empty one, so a localised row does not fall
        // back to its built-in clips. After a change of language, Init must run again to fetch the
        // new clips.
        if (row->localize) row->clips = LocalizedClips(row->fileName);
        _soundDict.emplace(row->key, row);
    }
}

const std::map<std::string, std::shared_ptr<SoundSource>>& SoundSourceData::GetSoundSourcesDic() {
    if (_soundDict.empty()) Init();
    return _soundDict;
}

SoundSource* SoundSourceData::GetSoundSourceByKey(const std::string& key) {
    auto& dict = GetSoundSourcesDic();
    // A find instead of operator[] keeps unknown keys out of the index. The returned pointer does
    // not own the row; it is valid only while the list, the index or another holder keeps the row
    // alive.
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : it->second.get();
}

// Reads the list and not the index, so rows with a repeated key survive a save, in the current
// list order. The run-time fields clips, idx and playing are left out.
SoundSheet SoundSourceData::ToSoundSheet() const {
    SoundSheet sheet;
    for (auto& s : soundSourceList) {
        if (!s) continue;
        SoundSheetRow r;
        r.category1 = s->category1;
        r.category2 = s->category2;
        r.type = ToString(s->type);
        r.localize = s->localize;
        r.file_name = s->fileName;
        r.ext = s->ext;
        r.delay = s->delay;
        r.loop = s->loop;
        r.interval = s->interval;
        r.volume = s->volume;
        r.overlap = s->overlap;
        r.key = s->key;
        sheet.datas.push_back(std::move(r));
    }
    return sheet;
}

void SoundSourceData::Save() {
    if (savePath.empty()) return;
    const std::string tmp = savePath + ".tmp";
    {
        // The inner scope closes the stream, and so flushes it, before the rename; otherwise the
        // last buffered bytes could be missing from the moved file. Binary mode keeps the line end
        // a single byte on every platform.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << engine::JsonUtility::ToJson(ToSoundSheet()) << '\n';
        if (!out) {
            engine::Debug::LogError("Sound sheet cannot be written: " + savePath);
            return;
        }
    }
    // Replacing in one step keeps the old sheet whole when writing fails part-way.
    std::error_code ec;
    // The temporary file lies beside the target, so the rename stays inside one directory. The
    // error_code form reports a failure here instead of throwing.
    std::filesystem::rename(tmp, savePath, ec);
    if (ec) engine::Debug::LogError("Sound sheet cannot be written: " + savePath + " (" + ec.message() + ")");
}

void SoundSourceData::PlayStateForEditor(SoundSource* source) {
    auto it = std::find_if(soundSourceList.begin(), soundSourceList.end(),
                           [&](const std::shared_ptr<SoundSource>& s) { return s.get() == source; });
    if (it == soundSourceList.end()) return;
    // The shared pointer is copied first, because erase destroys the list's own copy and
    // invalidates the iterator. With rows A, B, C, playing C leaves C, A, B; each idx stays as it
    // was.
    auto row = *it;
    row->playing = true;
    soundSourceList.erase(it);
    soundSourceList.insert(soundSourceList.begin(), row);
    engine::Debug::Log(fmt::format(
        "<color={0}>Play Sound.</color>  type:<b>{1}</b> : key:<b>{2}</b>  fileName:<b>{3}</b>  ext:<b>{4}</b>  "
        "delay:<b>{5}</b>  interval:<b>{6}</b> localize:<b>{7}</b>  loop:<b>{8}</b>  clipCount:<b>{9}</b>",
        row->HasClip() ? "green" : "red", ToString(row->type), row->key, row->fileName, row->ext, row->delay,
        row->interval, row->localize ? "True" : "False", row->loop ? "True" : "False", row->clips.size()));
}

void SoundSourceData::ResetPlayStateForEditor() {
    for (auto& s : soundSourceList)
        if (s) s->playing = false;
}

void SoundSourceData::SetRows(const SoundSheet& sheet, const SoundClipFolders& folders) {
    Clear();
    int idx = 0;
    for (auto& r : sheet.datas) {
        auto type = ParseSoundType(r.type);
        // Only accepted rows advance idx: of three rows whose second has no key, the others get 0
        // and 1. Repeated keys are accepted here and sorted out by Init.
        if (r.key.empty() || !type) continue;
        auto s = std::make_shared<SoundSource>();
        s->category1 = r.category1;
        s->category2 = r.category2;
        s->type = *type;
        s->localize = r.localize;
        s->fileName = r.file_name;
        s->ext = r.ext;
        s->delay = r.delay;
        s->loop = r.loop;
        s->interval = r.interval;
        s->volume = r.volume;
        s->overlap = r.overlap;
        s->key = r.key;
        s->idx = idx++;
        s->clips = Util::LoadBuiltInClips(folders.ForType(*type), r.file_name);
        Add(std::move(s));
    }
}

std::optional<SoundSheet> SoundSourceData::ParseSheet(const std::string& text) {
    auto tree = engine::JsonUtility::ParseTree(text);
    // The shape is checked before the conversion: [] and {"datas": 3} give nothing, while
    // {"datas": []} passes as a sheet without rows.
    if (!tree || !tree->is_object()) return std::nullopt;
    auto datas = tree->find("datas");
    if (datas == tree->end() || !datas->is_array()) return std::nullopt;
    return engine::JsonUtility::FromJson<SoundSheet>(text);
}

std::shared_ptr<SoundSourceData> SoundSourceData::Load(const std::string& resourcePath) {
    auto data = std::make_shared<SoundSourceData>();
    auto text = engine::Resources::Load<engine::TextAsset>(resourcePath);
    if (!text) {
        engine::Debug::LogError("Sound sheet not found: " + resourcePath);
        return data;
    }
    auto sheet = ParseSheet(text->text());
    if (!sheet) {
        engine::Debug::LogError("Sound sheet is not a sheet: " + resourcePath);
        return data;
    }
    data->SetRows(*sheet, ContentClipFolders());
    return data;
}

std::shared_ptr<SoundSourceData> SoundSourceData::LoadFile(const std::string& path, const SoundClipFolders& folders) {
    auto data = std::make_shared<SoundSourceData>();
    // Set before the existence test, so that a sheet for a file not yet on disk can still be saved
    // there.
    data->savePath = path;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return data;
    std::string text;
    auto sheet = engine::ReadTextFile(path, text) ? ParseSheet(text) : std::nullopt;
    if (!sheet) {
        engine::Debug::LogError("Sound sheet is not a sheet: " + path);
        // Null instead of an empty sheet: saving an empty one to this path would replace the
        // content that could not be read.
        return nullptr;
    }
    data->SetRows(*sheet, folders);
    return data;
}

}  // namespace Morvo::Module::Sound
