#pragma once
// The built-in default texts ("default_localize_text"): a few texts per system language for
// the moments before any language bundle is loaded. Stored as JSON among the resources:
//
//   {"localDataList": [{"key": "English", "dataList": [{"key": "confirm", "value": "OK"}]}]}
//
// Language keys are the engine's system-language names; an entry with an unknown name is
// skipped with a warning.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"

namespace Morvo::Module::Localize {

class DefaultText {
public:
    struct StringData {
        std::string key;
        std::string value;  // may hold backslash-n line breaks and {0}-style placeholders
    };
    struct LocalData {
        engine::SystemLanguage key = engine::SystemLanguage::English;
        std::vector<StringData> dataList;
    };

    std::vector<LocalData> localDataList;

    // The entry of the device's system language, else the English one, else null.
    const LocalData* GetLocalData() const;

    static constexpr const char* kResourcePath = "default_localize_text";
    // Null with a logged error when the JSON is malformed.
    static std::shared_ptr<DefaultText> FromJson(const std::string& text);
    // Registers the JSON loader with Resources (once).
    static void RegisterLoader();
};

}  // namespace Morvo::Module::Localize
