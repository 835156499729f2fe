#pragma once
// The sticker table: one entry per sticker, its id equal to its index. Read from a JSON file
// of content ("datas": [{"id", "name", "reward": {"name", "size": [w, h], "color": "#RRGGBB"}}]).
// Header-only, so that the hub and the sticker store below the rewards layer can read it.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/debug.h"
#include "engine/platform/content_path.h"
#include "engine/render/sprite.h"

class StickerResourceData {
public:
    struct Info {
        int id = 0;
        std::string name;
        std::shared_ptr<engine::Sprite> reward;  // the picture of the hub's sticker popup
    };

    std::vector<Info> datas;

    // The table at `relativePath` below the content folder; empty (with a logged error) when
    // the file is missing or unreadable. Entries whose id is not their index are logged and
    // given their index, since every reader looks stickers up by position.
    static std::shared_ptr<StickerResourceData> Load(const std::string& relativePath) {
        auto table = std::make_shared<StickerResourceData>();
        std::string text;
        auto path = engine::ResolveContentPath(relativePath);
        if (!path || !engine::ReadTextFile(*path, text)) {
            engine::Debug::LogError("StickerResourceData: cannot read " + relativePath);
            return table;
        }
        nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        if (!doc.is_object() || !doc.contains("datas") || !doc["datas"].is_array()) {
            engine::Debug::LogError("StickerResourceData: " + relativePath + " has no \"datas\" array");
            return table;
        }
        for (const auto& e : doc["datas"]) {
            Info info;
            const int index = static_cast<int>(table->datas.size());
            if (!e.is_object()) {
                engine::Debug::LogError("StickerResourceData: entry " + std::to_string(index) + " is not a record");
                info.id = index;
                table->datas.push_back(std::move(info));
                continue;
            }
            info.id = e.contains("id") && e["id"].is_number_integer() ? e["id"].get<int>() : -1;
            if (info.id != index) {
                engine::Debug::LogError("StickerResourceData: entry " + std::to_string(index) + " has id " +
                                        std::to_string(info.id));
                info.id = index;
            }
            if (e.contains("name") && e["name"].is_string()) info.name = e["name"].get<std::string>();
            if (e.contains("reward") && e["reward"].is_object()) info.reward = RewardSprite(e["reward"]);
            table->datas.push_back(std::move(info));
        }
        return table;
    }

private:
    static std::shared_ptr<engine::Sprite> RewardSprite(const nlohmann::json& r) {
        engine::Vector2 size{1, 1};
        if (r.contains("size") && r["size"].is_array() && r["size"].size() == 2 && r["size"][0].is_number() &&
            r["size"][1].is_number())
            size = {r["size"][0].get<float>(), r["size"][1].get<float>()};
        engine::Color color = engine::Color::white();
        if (r.contains("color") && r["color"].is_string()) engine::Color::TryParseHtmlString(r["color"].get<std::string>(), color);
        std::string name = r.contains("name") && r["name"].is_string() ? r["name"].get<std::string>() : "sticker";
        return engine::Sprite::CreatePlaceholder(name, size, color);
    }
};
