#pragma once
// The hub scene driven headless: stored rounds and flags set up before the scene starts, taps
// on slots and buttons, and what the scene, the store, the log and analytics show.
#include <array>
#include <initializer_list>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/storage/player_prefs.h"
#include "engine/testing/analytics_recorder.h"
#include "engine/testing/harness.h"
#include "engine/testing/input_driver.h"
#include "game/data/game_data.h"
#include "game/hub/contents.h"
#include "game/hub/hub_scene.h"
#include "services/analytics/analytics_manager.h"

namespace hubtest {

using engine::PlayerPrefs;
using Zaridar::Contents;
using Zaridar::GameData;

class HubTest : public engine::testing::EngineTest {
protected:
    engine::testing::InputDriver input{h};

    void SetUp() override {
        Zaridar::RegisterHubScenes();
        AnalyticsManager::Instance()->Init();
        h.Step(5);
    }

    static void StoreArray(const std::string& key, const std::array<int, 5>& a) {
        for (int i = 0; i < 5; ++i)
            PlayerPrefs::SetInt(fmt::format("Zaridar_{0}_{1}", key, i), a[static_cast<size_t>(i)]);
    }
    static std::array<int, 5> StoredArray(const std::string& key) {
        std::array<int, 5> a{};
        for (int i = 0; i < 5; ++i)
            a[static_cast<size_t>(i)] = PlayerPrefs::GetInt(fmt::format("Zaridar_{0}_{1}", key, i), -1);
        return a;
    }
    // A round that was dealt and introduced before: slot s shows character s with activity s.
    static void StoreSeenRound(const std::array<int, 5>& clears = {}) {
        StoreArray("charPosIndex", {0, 1, 2, 3, 4});
        StoreArray("gameIndex", {0, 1, 2, 3, 4});
        StoreArray("gameClear", clears);
        PlayerPrefs::SetInt("Zaridar_Intro", 1);
        PlayerPrefs::SetInt("Zaridar_Tutorial", 1);
        PlayerPrefs::Save();
    }
    static void Own(std::initializer_list<int> ids) {
        for (int id : ids) PlayerPrefs::SetInt(fmt::format("Zaridar_own_sticker_infos_key_{0}", id), 1);
        PlayerPrefs::Save();
    }
    static void OwnRange(int from, int to) {
        for (int id = from; id <= to; ++id)
            PlayerPrefs::SetInt(fmt::format("Zaridar_own_sticker_infos_key_{0}", id), 1);
        PlayerPrefs::Save();
    }
    // As if the activity of `slot` had just ended with a clear (slot s = character s, activity s).
    static void ClearCameBack(int slot, int character, int activity) {
        GameData* d = GameData::Instance();
        d->gameClear = true;
        d->selectIndex = slot;
        d->selectChar = character;
        d->selectGame = activity;
    }

    Contents* Hub() const {
        engine::GameObject* go = engine::GameObject::Find("ContentSelect");
        return go ? go->GetComponent<Contents>() : nullptr;
    }
    // Loads the hub and runs its start.
    void LoadHub() {
        h.LoadScene(Zaridar::kHubScene);
        h.Step();
    }
    // Loads the hub and runs until the child may tap (false when that does not come).
    bool OpenUntilIdle(double timeout = 40) {
        h.LoadScene(Zaridar::kHubScene);
        return h.RunUntil([this] { return Hub() && Hub()->inputOn(); }, timeout);
    }
    bool Played(const std::string& key) const { return h.HasLogContaining("fdasffff  " + key + " "); }
    static int Events(const std::string& name) { return engine::testing::AnalyticsRecorder::Current().Count(name); }

    engine::skeleton::SkeletonAnimation* Character(int c) const {
        return Hub()->charParent->GetChild(c)->gameObject()->GetComponent<engine::skeleton::SkeletonAnimation>();
    }
    engine::Vector3 SlotPoint(int s) const {
        return Hub()->posParent->GetChild(s)->position() + engine::Vector3{0, 1.2f, 0};
    }
    bool GoalStarShown(int j) const {
        return Hub()->effGoalPos[static_cast<size_t>(j)]->GetChild(1)->gameObject()->activeSelf();
    }
    std::string Scene() const { return engine::SceneManager::GetActiveScene().name(); }
    static void RegisterStandIn(const std::string& name) {
        engine::SceneManager::RegisterScene(name, [](engine::Scene&) { engine::GameObject::Create("StandIn"); });
    }
    void ExpectNoErrors() const {
        for (auto& e : h.Logs(engine::LogType::Error)) ADD_FAILURE() << e;
    }
};

}  // namespace hubtest
