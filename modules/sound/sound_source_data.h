#pragma once
// A sound sheet: its rows in sheet order and the key index built from them. Sheets are stored
// as JSON in the exchange form (SoundSheet); clips of rows that are not localised are found
// among the built-in resources by type folder and file name.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/sound/sound_sheet.h"
#include "modules/sound/sound_source.h"

namespace Morvo::Module::Sound {

// Built-in resource folders of the clips, by type.
struct SoundClipFolders {
    std::string bgm, narration, effect, ui;
    // The folder of a type; empty for a value outside the four.
    std::string ForType(ESoundType type) const;
};

class SoundSourceData {
public:
    // Where the sheets of content keep their clips.
    static SoundClipFolders ContentClipFolders();

    std::vector<std::shared_ptr<SoundSource>> soundSourceList;

    // Rebuilds the key index (the first row of a key wins; later ones are logged) and reloads
    // the clips of localised rows from the loaded language bundle.
    void Init();
    const std::map<std::string, std::shared_ptr<SoundSource>>& GetSoundSourcesDic();
    SoundSource* GetSoundSourceByKey(const std::string& key);
    SoundSheet ToSoundSheet() const;
    void Add(std::shared_ptr<SoundSource> soundSource) { soundSourceList.push_back(std::move(soundSource)); }
    void Clear() { soundSourceList.clear(); }
    // Writes the sheet to savePath; the game's sheets have none, so this does nothing there.
    void Save();
    void PlayStateForEditor(SoundSource* source);
    void ResetPlayStateForEditor();

    // The file Save writes (set by the sync tool).
    std::string savePath;

    // Replaces the rows with the sheet's: rows without a key or with an unknown type are
    // dropped, idx counts the accepted rows, clips come from folders.
    void SetRows(const SoundSheet& sheet, const SoundClipFolders& folders);

    // The text as a sheet: a JSON object with a "datas" array; nothing otherwise.
    static std::optional<SoundSheet> ParseSheet(const std::string& text);
    // A sheet of content by resource path ("Sound/Sheets/sample"); empty, with a logged
    // error, when it is missing or unreadable.
    static std::shared_ptr<SoundSourceData> Load(const std::string& resourcePath);
    // A sheet file on disk (the sync tool's); empty rows when the file does not exist yet.
    // Nothing (and a logged error) when the file exists but is not a sheet.
    static std::shared_ptr<SoundSourceData> LoadFile(const std::string& path, const SoundClipFolders& folders);

private:
    std::map<std::string, std::shared_ptr<SoundSource>> _soundDict;
};

}  // namespace Morvo::Module::Sound
