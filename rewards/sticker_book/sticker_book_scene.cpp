#include "rewards/sticker_book/sticker_book_scene.h"

#include <array>
#include <string>

#include <fmt/format.h>

#include "engine/assets/prefab.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/common/world_figures.h"
#include "game/sticker/sticker_data_manager.h"
#include "modules/input/input_manager.h"
#include "modules/input/user_input.h"
#include "modules/sound/sound_source_data.h"
#include "rewards/sticker_book/flexible_attach_area.h"
#include "rewards/sticker_book/sticker.h"
#include "rewards/sticker_book/sticker_board.h"
#include "rewards/sticker_book/sticker_book_manager.h"
#include "rewards/sticker_book/sticker_contents.h"
#include "rewards/sticker_book/sticker_panel.h"
#include "rewards/sticker_book/sticker_slot.h"

namespace Zaridar {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using Morvo::Module::Input::UserInput;

constexpr const char* kSoundSheet = "Sound/Sheets/sticker_sound_sheet";
constexpr float kStripY = -2.75f;
constexpr float kStripHeight = 1.7f;
constexpr float kCellSize = 1.4f;
constexpr float kCellGap = 0.2f;
constexpr int kCellCount = 11;
constexpr int kSlotOrder = 800;
constexpr int kButtonOrder = 950;
constexpr float kAreaPadding = 0.5f;

const std::array<Color, 4> kMapColor{Color{0.72f, 0.88f, 0.98f, 1}, Color{0.78f, 0.93f, 0.72f, 1},
                                     Color{0.99f, 0.86f, 0.72f, 1}, Color{0.86f, 0.8f, 0.97f, 1}};
// Each map's backdrop (sky and ground) covers the widest and the tallest screen the camera shows.
constexpr Vector2 kBackdropSize{15.6f, 9.6f};

// Scenery of each map's picture, behind the stickers: position, size, colour (without its
// picture) and its picture in the art kit's maps; the bands of water and ground run across the
// widest screen, and nothing sits under the buttons. A meadow with a house, the sea with a boat, a
// beach with a palm and a stand, a night with the moon.
struct Scenery {
    Vector3 pos;
    Vector2 size;
    Color color;
    const char* art;
};
const std::array<std::array<Scenery, 4>, 4> kScenery{{
    {{{{-3.5f, -0.9f, 0}, {7.5f, 2.2f}, {0.55f, 0.8f, 0.45f, 1}, "map0_hill_left"},
      {{3.6f, -0.7f, 0}, {6.5f, 2.6f}, {0.5f, 0.75f, 0.42f, 1}, "map0_hill_right"},
      {{2.6f, 2.3f, 0}, {1.4f, 1.4f}, {1.0f, 0.9f, 0.45f, 1}, "map0_sun"},
      {{-0.5f, 0.6f, 0}, {2.2f, 2.0f}, {0.95f, 0.7f, 0.55f, 1}, "map0_house"}}},
    {{{{0, -1.2f, 0}, {15.6f, 1.8f}, {0.4f, 0.62f, 0.9f, 1}, "map1_water"},
      {{-3.0f, 1.2f, 0}, {3.0f, 1.2f}, {1, 1, 1, 0.9f}, "map1_cloud_big"},
      {{2.4f, 1.6f, 0}, {2.4f, 1.0f}, {1, 1, 1, 0.9f}, "map1_cloud_small"},
      {{0.6f, 0.2f, 0}, {1.8f, 1.1f}, {0.9f, 0.5f, 0.4f, 1}, "map1_boat"}}},
    {{{{0, -1.3f, 0}, {15.6f, 1.6f}, {0.9f, 0.8f, 0.55f, 1}, "map2_sand"},
      {{-3.2f, 0.6f, 0}, {1.6f, 3.4f}, {0.55f, 0.38f, 0.25f, 1}, "map2_trunk"},
      {{-3.2f, 2.1f, 0}, {3.0f, 1.8f}, {0.4f, 0.7f, 0.35f, 1}, "map2_leaves"},
      {{3.2f, 0.4f, 0}, {3.4f, 2.4f}, {0.98f, 0.96f, 0.9f, 1}, "map2_hut"}}},
    {{{{0, -1.2f, 0}, {15.6f, 1.8f}, {0.35f, 0.3f, 0.55f, 1}, "map3_ground"},
      {{2.6f, 2.1f, 0}, {1.3f, 1.3f}, {0.98f, 0.97f, 0.85f, 1}, "map3_moon"},
      {{-2.5f, 1.6f, 0}, {0.5f, 0.5f}, {1, 1, 0.8f, 1}, "map3_star"},
      {{0.8f, 2.4f, 0}, {0.4f, 0.4f}, {1, 1, 0.8f, 1}, "map3_star"}}},
}};

// A placeholder of one colour that the window draws as the kit's picture maps/<art>.png.
std::shared_ptr<engine::Sprite> MapArt(const std::string& art, Vector2 size, Color color) {
    auto sprite = Figures::Placeholder("", size, color);
    sprite->art = "art/maps/" + art + ".png";
    return sprite;
}

std::shared_ptr<engine::Prefab> SlotTemplate() {
    return std::make_shared<engine::Prefab>("Zaridar/Sticker/StickerSlot", [](Transform* parent) {
        GameObject* go = GameObject::Create("StickerSlot", parent);
        go->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(kSlotOrder);
        Figures::Box(go, {kCellSize, kCellSize});
        auto* input = go->AddComponent<UserInput>();
        input->colliderType = Morvo::Module::Input::EColliderType::Box;
        go->AddComponent<StickerSlot>();
        return go;
    });
}

std::shared_ptr<engine::Prefab> StickerTemplate() {
    return std::make_shared<engine::Prefab>("Zaridar/Sticker/Sticker", [](Transform* parent) {
        GameObject* go = GameObject::Create("Sticker", parent);
        go->SetActive(false);
        go->AddComponent<engine::PolygonCollider2D>();
        auto* input = go->AddComponent<UserInput>();
        input->colliderType = Morvo::Module::Input::EColliderType::Polygon;
        go->AddComponent<Sticker>();
        Figures::Create("Picture", go->transform())->AddComponent<engine::SpriteRenderer>();
        go->SetActive(true);
        return go;
    });
}

// A round button in the world with its touch box (which is also the block area at the button).
// `symbol` names its picture in the art kit's buttons.
engine::BoxCollider2D* WorldButton(const std::string& name, Transform* parent, Vector3 pos, const std::string& symbol,
                                   std::function<void()> onTap) {
    auto look = Figures::Placeholder("", {1.0f, 1.0f}, {1, 1, 1, 0.95f});
    look->art = "art/buttons/button_" + symbol + ".png";
    auto* r = Figures::SpriteObject(name, parent, look, pos, kButtonOrder);
    UserInput* input = Figures::Touchable(r->gameObject(), {1.0f, 1.0f});
    input->onRelease.AddListener([onTap](UserInput* u) {
        if (u->IsEnter()) onTap();
    });
    return r->gameObject()->GetComponent<engine::BoxCollider2D>();
}

}  // namespace

void BuildStickerMap(int mapId) {
    const std::string sceneName = fmt::format("ZaridarStickerMap0{0}", mapId + 1);
    Morvo::Module::Input::InputManager::Instance();
    // The camera fits the design area to the screen and tells the playable size.
    Figures::MainCamera();

    auto table = StickerResourceData::Load(StickerDataManager::kStickerTablePath);

    // The manager first, so that its start runs before the panel's.
    GameObject* root = GameObject::Create("StickerBook");
    root->SetActive(false);
    auto* manager = root->AddComponent<StickerBookManager>();
    manager->sceneType = sceneName;
    manager->stickerResourceData = table;
    manager->sourceData = Morvo::Module::Sound::SoundSourceData::Load(kSoundSheet);

    auto* store = Figures::Create("StickerDataManager", root->transform())->AddComponent<StickerDataManager>();
    store->stickerResourceData = table;
    manager->stickerDataManager = Ref<StickerDataManager>(store);

    const auto map = static_cast<size_t>(mapId);
    Figures::SpriteObject("Map", root->transform(),
                          MapArt(fmt::format("map{}_back", mapId), kBackdropSize, kMapColor[map]), {}, -10);
    for (const Scenery& sc : kScenery[map])
        Figures::SpriteObject("Scenery", root->transform(), MapArt(sc.art, sc.size, sc.color), sc.pos, -9);

    // Where stickers may go: the screen less a margin, refitted to the screen every frame.
    GameObject* movable = Figures::Create("MovableArea", root->transform());
    auto* movableBox = Figures::Box(movable, {12.8f, 7.2f}, {0, 0}, true);
    auto* fit = movable->AddComponent<FlexibleAttachArea>();
    fit->paddingLeft = fit->paddingRight = fit->paddingUp = fit->paddingDown = kAreaPadding;

    auto stickerPrf = StickerTemplate();
    auto* board = Figures::Create("Board", root->transform())->AddComponent<StickerBoard>();
    board->stickerDataManager = Ref<StickerDataManager>(store);
    board->resourceData = table;
    board->movableArea = Ref<engine::BoxCollider2D>(movableBox);
    board->stickerPrf = stickerPrf;
    manager->board = Ref<StickerBoard>(board);

    // The strip along the bottom: its backing, the rewind area, the scrolling row and the area
    // that takes the presses (the panel). The backing runs past the widest screen, as the endless
    // row does.
    Figures::SpriteObject("StripBack", root->transform(),
                          Figures::Placeholder("", {kBackdropSize.x, kStripHeight}, {1, 1, 1, 0.7f}), {0, kStripY, 0},
                          kSlotOrder - 10);
    GameObject* rewind = Figures::Create("RewindArea", root->transform(), {0, kStripY, 0});
    auto* rewindBox = Figures::Box(rewind, {13.6f, kStripHeight}, {0, 0}, true);

    GameObject* stripObj = Figures::Create("Strip", root->transform(), {0, kStripY, 0});
    stripObj->SetActive(false);
    auto* contents = stripObj->AddComponent<StickerContents>();
    contents->stickerDataManager = Ref<StickerDataManager>(store);
    contents->stickerResourceData = table;
    contents->stickerSlotPrf = SlotTemplate();
    contents->board = Ref<StickerBoard>(board);
    contents->cellSize = kCellSize;
    contents->cellGap = kCellGap;
    contents->cellCount = kCellCount;
    // Slot cellCount / 2 (sticker 0) sits at the strip's own x.
    GameObject* genRoot = Figures::Create("Slots", stripObj->transform(),
                                          {-(kCellSize + kCellGap) * static_cast<float>(kCellCount / 2), 0, 0});
    contents->stickerGenRoot = Ref<Transform>(genRoot->transform());
    contents->startPos = Ref<Transform>(Figures::Create("StartPos", root->transform(), {0, kStripY, 0})->transform());
    stripObj->SetActive(true);
    manager->contents = Ref<StickerContents>(contents);

    GameObject* area = Figures::Create("StripArea", root->transform(), {0, kStripY, 0});
    area->SetActive(false);
    auto* areaBox = Figures::Box(area, {13.6f, kStripHeight});
    auto* areaInput = area->AddComponent<UserInput>();
    areaInput->colliderType = Morvo::Module::Input::EColliderType::Box;
    auto* panel = area->AddComponent<StickerPanel>();
    panel->board = Ref<StickerBoard>(board);
    panel->contents = Ref<StickerContents>(contents);
    panel->stickerPrf = stickerPrf;
    panel->stickerMovableArea = Ref<engine::BoxCollider2D>(movableBox);
    panel->stickerRewindCheckCollider = Ref<engine::BoxCollider2D>(rewindBox);
    panel->scrollRectCollider = Ref<engine::BoxCollider2D>(areaBox);
    panel->mapId = mapId;
    manager->panel = Ref<StickerPanel>(panel);

    // The three buttons; their boxes are the points a sticker must not cover.
    Ref<StickerBookManager> m(manager);
    Transform* buttons = Figures::Create("Buttons", root->transform())->transform();
    panel->blockAreas.emplace_back(WorldButton("BackButton", buttons, {-5.4f, 2.7f, 0}, "back", [m] {
        if (m) m->OnClickBackButton();
    }));
    panel->blockAreas.emplace_back(WorldButton("ResetButton", buttons, {4.1f, 2.7f, 0}, "refresh", [m] {
        if (m) m->OnClickRefresh();
    }));
    panel->blockAreas.emplace_back(WorldButton("MapButton", buttons, {5.4f, 2.7f, 0}, "map", [m] {
        if (m) m->ShowMapSelectPopup();
    }));

    area->SetActive(true);
    root->SetActive(true);
}

void RegisterStickerBookScenes() {
    for (int m = 0; m < 4; ++m)
        engine::SceneManager::RegisterScene(fmt::format("ZaridarStickerMap0{0}", m + 1),
                                            [m](engine::Scene&) { BuildStickerMap(m); });
}

}  // namespace Zaridar
