/*
 * Parses the built-in texts from JSON and picks the entry that suits the device. RegisterLoader
 * ties FromJson to Resources, so a resource load yields a ready list that GetLocalData then
 * searches. A malformed document gives null, whereas a bad entry inside a sound one is dropped and
 * the rest kept.
 */
#include "modules/localize/default_text.h"

#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/core/debug.h"

namespace Morvo::Module::Localize {

// Two passes are needed so that an English entry early in the list cannot win over a later match
// for the device language. The pointer refers into localDataList and is valid only while that list
// is alive and unchanged.
const DefaultText::LocalData* DefaultText::GetLocalData() const {
    for (auto& d : localDataList)
        if (d.key == engine::Application::systemLanguage) return &d;
    for (auto& d : localDataList)
        if (d.key == engine::SystemLanguage::English) return &d;
    return nullptr;
}

std::shared_ptr<DefaultText> DefaultText::FromJson(const std::string& text) {
    // The false argument turns parse exceptions off; bad input comes back as a discarded value
    // instead.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("localDataList") || !doc["localDataList"].is_array()) {
        engine::Debug::LogError("DefaultText: the default texts are malformed");
        return nullptr;
    }
    auto out = std::make_shared<DefaultText>();
    for (auto& entry : doc["localDataList"]) {
        if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string()) {
            engine::Debug::LogWarning("DefaultText: an entry without a language is skipped");
            continue;
        }
        LocalData local;
        const std::string lang = entry["key"].get<std::string>();
        // local.key starts as English, so without the skip an unknown language could be filed as
        // English.
        if (!engine::ParseSystemLanguage(lang, local.key)) {
            engine::Debug::LogWarning("DefaultText: unknown language \"" + lang + "\" is skipped");
            continue;
        }
        // A language without a dataList is still recorded, with no texts.
        if (entry.contains("dataList") && entry["dataList"].is_array())
            for (auto& pair : entry["dataList"]) {
                if (!pair.is_object() || !pair.contains("key") || !pair["key"].is_string()) continue;
                StringData s;
                s.key = pair["key"].get<std::string>();
                if (pair.contains("value") && pair["value"].is_string()) s.value = pair["value"].get<std::string>();
                local.dataList.push_back(std::move(s));
            }
        out->localDataList.push_back(std::move(local));
    }
    return out;
}

void DefaultText::RegisterLoader() {
    // A registered extension means the loader is already in place, which makes repeated calls
    // harmless.
    if (!engine::Resources::Extensions(typeid(DefaultText)).empty()) return;
    engine::Resources::RegisterLoader<DefaultText>({".json"},
                                                   [](const engine::ResourceData& d) { return FromJson(d.bytes); });
}

}  // namespace Morvo::Module::Localize
