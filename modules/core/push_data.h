#pragma once
// One local notification, as the native bridge hands it to the app's Android part.
#include <string>

#include "engine/data/json_utility.h"

namespace Morvo::Module::Core {

class PushData {
public:
    std::string key;
    std::string title;
    std::string contents;
    float duration = 0;
    float renewTime = 0;
    bool isTest = false;

    PushData() = default;
    PushData(std::string key, std::string title, std::string contents, float duration, float renewTime, bool isTest);

    // Members in declaration order, no whitespace; titles and contents come from the server
    // and are escaped as JSON strings.
    std::string SaveToJson() const;

    ENGINE_JSON_FIELDS(PushData, key, title, contents, duration, renewTime, isTest)
};

}  // namespace Morvo::Module::Core
