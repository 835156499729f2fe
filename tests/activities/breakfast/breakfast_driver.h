#pragma once
// The breakfast test fixture: loads the scene, plays the menu and the oven, and plays the chain
// stage by stage. Each branch's tests give the players of their stages (the Add*Players
// functions), so a scripted run goes through whatever stages are built; placeholders pass on by
// themselves.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities/breakfast/breakfast_common.h"
#include "activities/breakfast/game05_000.h"
#include "engine/core/game_object.h"
#include "engine/testing/harness.h"
#include "engine/testing/input_driver.h"
#include "game/stage/stage_managers.h"

namespace breakfast_test {

class BreakfastTest;
// Plays one stage from the moment it is active until its touches are done.
using Player = std::function<void(BreakfastTest&)>;
using Players = std::array<Player, Zaridar::Breakfast::kStages>;

void AddFramePlayers(Players& p);  // the menu, the meat and the oven
void AddPanPlayers(Players& p);
void AddKnifePlayers(Players& p);
void AddToastPlayers(Players& p);
void AddTablePlayers(Players& p);
void AddGermPlayers(Players& p);

class BreakfastTest : public engine::testing::EngineTest {
public:
    using engine::testing::EngineTest::h;  // the players drive it
    engine::testing::InputDriver input{h};
    // The menu's choice the players make (and `SkipMenu` sets).
    std::array<int, 5> choice{0, 0, 0, 0, 0};
    Players players;

    void SetUp() override;
    void Load(int character = 1);
    // Records which stages become active from now on; `Load` calls it, a run that enters the
    // scene from the hub calls it once the scene is up.
    void Watch();

    Zaridar::StageManager05* Manager() const;
    template <typename T>
    T* Stage(int i) const {
        auto* m = Manager();
        return m ? dynamic_cast<T*>(m->games[static_cast<size_t>(i)].get()) : nullptr;
    }
    Zaridar::Game05_000* Menu() const { return Stage<Zaridar::Game05_000>(0); }
    std::string Scene() const;
    engine::Vector3 Basket() const;
    engine::Transform* Food(int course, int k) const;

    // Waits for the course to be armed, then drops food k of it into the basket.
    void Choose(int course, int k);
    void PlayMenu(const std::array<int, 5>& menuChoice);
    void PlayMeat();
    void PlayOvenButton();
    void PlayOven() {
        PlayMeat();
        if (!HasFatalFailure()) PlayOvenButton();
    }
    // Past the menu, as its end leaves the scene: the kitchen up, then the meat stage.
    void SkipMenu(const std::array<int, 5>& menuChoice);

    // The highest entry whose object is active (the chain only moves forward), or -1.
    int Active() const;
    // Plays stage after stage until entry `until` is active, or, with -1, until the scene is
    // left; each stage's player runs once when its stage is active.
    void PlayTo(int until, double timeoutSeconds = 180);
    // Whether entry i has been active since `Watch`.
    bool Visits(int i) const { return visited_[static_cast<size_t>(i)]; }
    std::vector<int> Visited() const;
    static std::vector<int> Range(std::initializer_list<std::pair<int, int>> spans);

    std::array<bool, Zaridar::Breakfast::kStages>& visited() { return visited_; }

private:
    std::array<bool, Zaridar::Breakfast::kStages> visited_{};
    std::array<bool, Zaridar::Breakfast::kStages> played_{};
};

}  // namespace breakfast_test
