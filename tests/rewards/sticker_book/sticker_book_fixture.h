/*
 * Tests build on a fixture with a fixed order: SetUp registers the scenes, Own, OwnAll and
 * StorePlacement write the stored state, and LoadMap opens the map that starts from it. After
 * that, Manager finds the book by name, and Panel, Strip and Board are reached through it.
 * SlotShowing and Placed search the strip and the board by sticker id, and LiftAndDrop plays a
 * whole gesture from one to the other.
 */
#pragma once
// A sticker-book map driven headless: owned stickers and stored placements set up before the
// scene starts, presses, holds and drags at world points, and what the strip, the board, the
// store and analytics show.
#include <initializer_list>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/storage/player_prefs.h"
#include "engine/testing/analytics_recorder.h"
#include "engine/testing/harness.h"
#include "engine/testing/input_driver.h"
#include "game/hub/hub_scene.h"
#include "rewards/sticker_book/sticker.h"
#include "rewards/sticker_book/sticker_board.h"
#include "rewards/sticker_book/sticker_book_manager.h"
#include "rewards/sticker_book/sticker_book_scene.h"
#include "rewards/sticker_book/sticker_contents.h"
#include "rewards/sticker_book/sticker_panel.h"
#include "rewards/sticker_book/sticker_slot.h"
#include "services/analytics/analytics_manager.h"

namespace stickertest {

using engine::PlayerPrefs;
using engine::Vector3;
using State = Zaridar::StickerBookEnum::StickerState;

class StickerBookTest : public engine::testing::EngineTest {
protected:
    engine::testing::InputDriver input{h};

    void SetUp() override {
        Zaridar::RegisterStickerBookScenes();
        Zaridar::RegisterHubScenes();
        AnalyticsManager::Instance()->Init();
        h.Step(5);
    }

    static void Own(std::initializer_list<int> ids) {
        for (int id : ids) PlayerPrefs::SetInt(fmt::format("Zaridar_own_sticker_infos_key_{0}", id), 1);
        PlayerPrefs::Save();
    }
    static void OwnAll() {
        // Covers sticker ids 0 to 29.
        for (int id = 0; id < 30; ++id) PlayerPrefs::SetInt(fmt::format("Zaridar_own_sticker_infos_key_{0}", id), 1);
        PlayerPrefs::Save();
    }
    // Builds the store key of one placement field: map 0, sticker 12 and "layer" give
    // Zaridar_sticker_attach_info_0_12_layer.
    static std::string Key(int map, int id, const char* field) {
        return fmt::format("Zaridar_sticker_attach_info_{0}_{1}_{2}", map, id, field);
    }
    // Writes all eight fields of a placement, so that none is left from an earlier one. Only the X
    // scale can be chosen; Y and Z are 1 and the sticker is not flipped.
    static void StorePlacement(int map, int id, Vector3 pos, int layer, float scaleX = 1) {
        PlayerPrefs::SetFloat(Key(map, id, "positionX"), pos.x);
        PlayerPrefs::SetFloat(Key(map, id, "positionY"), pos.y);
        PlayerPrefs::SetFloat(Key(map, id, "positionZ"), pos.z);
        PlayerPrefs::SetFloat(Key(map, id, "scaleX"), scaleX);
        PlayerPrefs::SetFloat(Key(map, id, "scaleY"), 1);
        PlayerPrefs::SetFloat(Key(map, id, "scaleZ"), 1);
        PlayerPrefs::SetInt(Key(map, id, "layer"), layer);
        PlayerPrefs::SetInt(Key(map, id, "flip"), 0);
        PlayerPrefs::Save();
    }

    // Loads a map and waits until its white fade has cleared (the fade blocks touches).
    void LoadMap(int map) {
        // Maps count from 0 here but scene names from 1, so LoadMap(0) opens ZaridarStickerMap01.
        h.LoadScene(fmt::format("ZaridarStickerMap0{0}", map + 1));
        h.RunFor(1.2);
    }
    // Returns null outside a map. Panel, Strip and Board do not check for that, so they need a
    // loaded map.
    Zaridar::StickerBookManager* Manager() const {
        auto* go = engine::GameObject::Find("StickerBook");
        return go ? go->GetComponent<Zaridar::StickerBookManager>() : nullptr;
    }
    Zaridar::StickerPanel* Panel() const { return Manager()->panel.get(); }
    Zaridar::StickerContents* Strip() const { return Manager()->contents.get(); }
    Zaridar::StickerBoard* Board() const { return Manager()->board.get(); }
    Zaridar::StickerSlot* SlotShowing(int id) const {
        for (auto* s : Strip()->GetSlotList())
            if (s->Id() == id) return s;
        // Null means that no slot shows this sticker at the moment.
        return nullptr;
    }
    Zaridar::Sticker* Placed(int id) const {
        for (auto* s : Board()->Stickers())
            if (s->Info().id == id) return s;
        return nullptr;
    }
    static std::string PathOf(engine::GameObject* go) {
        std::string p = go->name;
        // Walks up to the root and puts each parent in front, giving a path such as
        // Canvas/Panel/Button.
        for (auto* g = go->parentObject(); g; g = g->parentObject()) p = g->name + "/" + p;
        return p;
    }
    std::string Scene() const { return engine::SceneManager::GetActiveScene().name(); }
    static int Events(const std::string& name) { return engine::testing::AnalyticsRecorder::Current().Count(name); }

    // Holds still on the slot of sticker `id` until it lifts, drags the sticker to `to` and lets go.
    void LiftAndDrop(int id, Vector3 to, int frames = 20) {
        auto* slot = SlotShowing(id);
        // A failed assertion leaves only this helper, and the calling test goes on.
        ASSERT_NE(slot, nullptr) << "no slot shows sticker " << id;
        ASSERT_TRUE(input.PressWorld(slot->transform()->position()));
        // The finger must rest before it moves; the next line confirms that the hold has lifted
        // the sticker.
        h.RunFor(0.15);
        ASSERT_NE(Panel()->liftedSticker(), nullptr);
        for (int i = 1; i <= frames; ++i) {
            // Runs from just above 0 to exactly 1: with 20 frames, step 5 is a quarter of the way
            // and the last step lands on the target.
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            input.MoveWorld(slot->transform()->position() * (1 - t) + to * t);
        }
        input.Release();
        // One frame for the release to be handled before the test looks at the result.
        h.Step();
    }
};

}  // namespace stickertest
