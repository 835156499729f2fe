#pragma once
// The exchange form of a sound sheet: the spreadsheet's twelve columns. Its JSON is the wire
// form of the sync tool and the form of the sheets in content.
#include <string>
#include <vector>

#include "engine/data/json_utility.h"

namespace Morvo::Module::Sound {

class SoundSheetRow {
public:
    std::string category1;
    std::string category2;
    std::string type;
    bool localize = false;
    std::string file_name;
    std::string ext;
    float delay = 0;
    bool loop = false;
    float interval = 0;
    float volume = 0;
    int overlap = 0;
    std::string key;
    ENGINE_JSON_FIELDS(SoundSheetRow, category1, category2, type, localize, file_name, ext, delay, loop, interval,
                       volume, overlap, key)
};

class SoundSheet {
public:
    std::vector<SoundSheetRow> datas;
    ENGINE_JSON_FIELDS(SoundSheet, datas)
};

}  // namespace Morvo::Module::Sound
