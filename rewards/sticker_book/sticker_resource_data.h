#pragma once
// The sticker table: one entry per sticker, its id equal to its index. Read from a JSON file
// of content:
//   "datas": [{"id", "name", "reward": {"name", "size": [w, h], "color": "#RRGGBB"},
//              "look": {"shape": "star", "color": "#RRGGBB", "size": 1.6, "maps": ["#..", ...]},
//              "polygonTolerance": 0.02}]
// The look gives the strip's three slot sprites (basic, used, empty) and the sticker's pictures on
// the maps (`bigs`: one per map colour when "maps" is given, else one), each with its outline as
// the sprite's physics shape. Header-only, so that the hub and the sticker store below the rewards
// layer can read it.
#include <algorithm>
#include <cmath>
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
        std::shared_ptr<engine::Sprite> basic;              // strip slot: owned and free to place
        std::shared_ptr<engine::Sprite> used;               // strip slot: placed on this map, or lifted
        std::shared_ptr<engine::Sprite> empty;              // strip slot: not owned yet
        std::vector<std::shared_ptr<engine::Sprite>> bigs;  // the picture on the map (per map, or one)
        std::shared_ptr<engine::Sprite> reward;             // the picture of the hub's sticker popup
        float polygonTolerance = 0.02f;                     // outline simplification distance
    };

    // Outline of a sticker shape of `size` across, centred on the pivot: 12 to 24 points.
    static std::vector<engine::Vector2> Outline(const std::string& shape, float size) {
        std::vector<engine::Vector2> pts;
        const float r = size * 0.5f;
        const float pi = 3.14159265f;
        auto polar = [&](int n, auto radius) {
            for (int i = 0; i < n; ++i) {
                float a = pi / 2 + 2 * pi * static_cast<float>(i) / static_cast<float>(n);
                float k = radius(i, a);
                pts.push_back({std::cos(a) * r * k, std::sin(a) * r * k});
            }
        };
        if (shape == "star") {
            polar(12, [](int i, float) { return i % 2 == 0 ? 1.0f : 0.5f; });
        } else if (shape == "flower") {
            polar(20, [](int i, float) { return i % 2 == 0 ? 1.0f : 0.78f; });
        } else if (shape == "heart") {
            for (int i = 0; i < 24; ++i) {
                float t = 2 * pi * static_cast<float>(i) / 24.0f;
                float x = 16 * std::pow(std::sin(t), 3.0f);
                float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
                pts.push_back({x / 17.0f * r, (y + 2.5f) / 17.0f * r});
            }
        } else if (shape == "square") {
            // A square with rounded corners, four points a corner.
            const float c = r * 0.25f, h = r * 0.9f;
            const engine::Vector2 centres[4] = {
                {h - c, h - c}, {-(h - c), h - c}, {-(h - c), -(h - c)}, {h - c, -(h - c)}};
            for (int q = 0; q < 4; ++q)
                for (int j = 0; j < 4; ++j) {
                    float a = pi / 2 * static_cast<float>(q) + pi / 2 * static_cast<float>(j) / 3.0f;
                    pts.push_back({centres[q].x + std::cos(a) * c, centres[q].y + std::sin(a) * c});
                }
        } else {  // "circle" and anything unknown
            polar(16, [](int, float) { return 1.0f; });
        }
        return pts;
    }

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
            if (e.contains("polygonTolerance") && e["polygonTolerance"].is_number())
                info.polygonTolerance = e["polygonTolerance"].get<float>();
            if (e.contains("look") && e["look"].is_object()) Looks(e["look"], info);
            table->datas.push_back(std::move(info));
        }
        return table;
    }

private:
    static engine::Color ColorOf(const nlohmann::json& v, engine::Color dflt) {
        engine::Color c = dflt;
        if (v.is_string()) engine::Color::TryParseHtmlString(v.get<std::string>(), c);
        return c;
    }

    // A placeholder picture with the shape's outline as its physics shape. Its name is empty:
    // the sticker's internal name is never drawn.
    static std::shared_ptr<engine::Sprite> Shaped(const std::string& shape, float size, engine::Color color) {
        auto sprite = engine::Sprite::CreatePlaceholder("", {size, size}, color);
        if (!sprite) return sprite;
        sprite->OverridePhysicsShape({Outline(shape, size)});
        // The kit draws each outline in white; the window paints it in the sticker's colour.
        static const char* const kShapes[] = {"star", "heart", "flower", "circle", "square"};
        const bool known = std::find(std::begin(kShapes), std::end(kShapes), shape) != std::end(kShapes);
        sprite->art = "art/stickers/sticker_" + std::string(known ? shape : "circle") + ".png";
        sprite->artTakesColour = true;
        return sprite;
    }

    static void Looks(const nlohmann::json& look, Info& info) {
        const std::string shape =
            look.contains("shape") && look["shape"].is_string() ? look["shape"].get<std::string>() : "circle";
        const engine::Color color =
            ColorOf(look.contains("color") ? look["color"] : nlohmann::json(), engine::Color::white());
        const float size = look.contains("size") && look["size"].is_number() ? look["size"].get<float>() : 1.6f;
        constexpr float kSlot = 1.2f;
        info.basic = Shaped(shape, kSlot, color);
        info.used = Shaped(shape, kSlot, {color.r, color.g, color.b, 0.35f});
        info.empty = Shaped(shape, kSlot, {0.72f, 0.72f, 0.76f, 1});
        if (look.contains("maps") && look["maps"].is_array() && !look["maps"].empty()) {
            for (const auto& m : look["maps"]) info.bigs.push_back(Shaped(shape, size, ColorOf(m, color)));
        } else {
            info.bigs.push_back(Shaped(shape, size, color));
        }
    }

    static std::shared_ptr<engine::Sprite> RewardSprite(const nlohmann::json& r) {
        engine::Vector2 size{1, 1};
        if (r.contains("size") && r["size"].is_array() && r["size"].size() == 2 && r["size"][0].is_number() &&
            r["size"][1].is_number())
            size = {r["size"][0].get<float>(), r["size"][1].get<float>()};
        engine::Color color = engine::Color::white();
        if (r.contains("color") && r["color"].is_string())
            engine::Color::TryParseHtmlString(r["color"].get<std::string>(), color);
        std::string name = r.contains("name") && r["name"].is_string() ? r["name"].get<std::string>() : "sticker";
        return engine::Sprite::CreatePlaceholder(name, size, color);
    }
};
