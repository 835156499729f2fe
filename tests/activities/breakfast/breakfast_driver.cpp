/*
 * Drives the breakfast scene for the tests, frame by frame and through simulated touches. SetUp
 * fills a table with one player per stage, Load enters the scene, and PlayTo then runs the player
 * of whichever stage is active until the wanted stage, or the end of the scene, is reached. A
 * watcher object in the scene notes the stages seen active, which Visited turns into a list for
 * comparison. Load or Watch has to come before PlayTo, because both clear the records of what was
 * visited and played.
 */
#include "tests/activities/breakfast/breakfast_driver.h"

#include <fmt/format.h>

#include "activities/breakfast/breakfast_scene.h"
#include "activities/breakfast/game05_100.h"
#include "activities/breakfast/game05_101.h"
#include "engine/core/behaviour.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "game/data/game_data.h"
#include "game/hub/hub_scene.h"
#include "modules/input/user_input.h"
#include "modules/sound/sound_trace.h"

namespace breakfast_test {

using engine::Transform;
using engine::Vector3;
using Zaridar::GameData;

namespace {

// Marks every entry seen active in a frame.
class StageWatcher : public engine::Behaviour {
public:
    // Not owned. Watch sets it in the statement that adds the component, and it must be set before
    // the first Update, which uses it unchecked.
    BreakfastTest* test = nullptr;
    void Update() override {
        auto* m = test->Manager();
        // There is no manager while another scene is up, so such frames record nothing.
        if (!m) return;
        for (size_t i = 0; i < m->games.size() && i < test->visited().size(); ++i)
            if (m->games[i] && m->games[i]->gameObject()->activeSelf()) test->visited()[i] = true;
    }
};

}  // namespace

void BreakfastTest::SetUp() {
    Zaridar::RegisterBreakfastScene();
    Zaridar::RegisterHubScenes();
    AddFramePlayers(players);
    AddPanPlayers(players);
    AddKnifePlayers(players);
    AddToastPlayers(players);
    AddTablePlayers(players);
    AddGermPlayers(players);
    h.Step(2);
}

// The character is set and the sound trace enabled before the scene loads, so that both are in
// place for its first frames.
void BreakfastTest::Load(int character) {
    GameData::Instance()->selectChar = character;
    Morvo::Module::Sound::SoundTrace::Enable();
    h.LoadScene(Zaridar::kBreakfastScene);
    h.Step(2);
    Watch();
}

// Clearing both arrays lets one test load the scene several times, with each run recorded and
// played afresh.
void BreakfastTest::Watch() {
    visited_ = {};
    played_ = {};
    engine::GameObject::Create("StageWatcher")->AddComponent<StageWatcher>()->test = this;
}

Zaridar::StageManager05* BreakfastTest::Manager() const {
    auto* go = engine::GameObject::Find("StageManager");
    return go ? go->GetComponent<Zaridar::StageManager05>() : nullptr;
}

std::string BreakfastTest::Scene() const { return engine::SceneManager::GetActiveScene().name(); }
Vector3 BreakfastTest::Basket() const { return Menu()->tray->bounds().center; }
// The foods lie in pairs, two per course: course 3 with k = 1 is objets[7].
Transform* BreakfastTest::Food(int course, int k) const {
    return Menu()->objets[static_cast<size_t>(2 * course + k)]->transform();
}

void BreakfastTest::Choose(int course, int k) {
    ASSERT_TRUE(h.RunUntil(
        [&] {
            return Menu()->armed() && Menu()->index == course &&
                   Menu()->objets[static_cast<size_t>(2 * course + k)]->enabled();
        },
        8));
    // The short wait before the drag and the 0.6 s after it give the food time to settle, so the
    // next step does not start in the middle of a movement.
    h.RunFor(0.1);
    ASSERT_TRUE(input.DragWorld(Food(course, k)->position(), Basket(), 12));
    h.RunFor(0.6);
}

void BreakfastTest::PlayMenu(const std::array<int, 5>& menuChoice) {
    // The menu's player passes choice itself as the argument, in which case this assignment
    // changes nothing.
    choice = menuChoice;
    for (int c = 0; c < 5; ++c) {
        Choose(c, choice[static_cast<size_t>(c)]);
        // A failed ASSERT leaves only the function it stands in, so the loop has to check for it
        // and stop.
        if (HasFatalFailure()) return;
    }
}

void BreakfastTest::PlayMeat() {
    auto* meat = Stage<Zaridar::Game05_100>(1);
    ASSERT_TRUE(h.RunUntil([&] { return meat->gameObject()->activeSelf() && meat->input->enabled(); }, 6));
    h.RunFor(0.1);
    ASSERT_TRUE(input.DragWorld(meat->input->transform()->position(), meat->coll->bounds().center, 12));
}

void BreakfastTest::PlayOvenButton() {
    auto* oven = Stage<Zaridar::Game05_101>(2);
    // Armed once the oven has come to the middle.
    ASSERT_TRUE(h.RunUntil([&] { return oven->gameObject()->activeSelf() && oven->oven->position().x == 0; }, 6));
    h.RunFor(0.1);
    ASSERT_TRUE(input.TapWorld(oven->input->transform()->position()));
}

// Call it straight after Load, before another frame runs: the menu is then off before the
// watcher's first look, and stage 0 stays out of Visited. Marking it as played keeps PlayTo from
// playing it. The choice is stored before SetGame(1), because the meat stage shows the chosen
// meat.
void BreakfastTest::SkipMenu(const std::array<int, 5>& menuChoice) {
    choice = menuChoice;
    GameData::Instance()->stage05Select = choice;
    played_[0] = true;
    Menu()->gameObject()->SetActive(false);
    Menu()->changeBackground[0]->SetActive(false);
    Menu()->changeBackground[1]->SetActive(true);
    Manager()->SetGame(1);
}

int BreakfastTest::Active() const {
    if (Scene() != Zaridar::kBreakfastScene) return -1;
    auto* m = Manager();
    if (!m) return -1;
    // Searches from the end, so if two stages are active during a handover the later one counts.
    for (int i = static_cast<int>(m->games.size()) - 1; i >= 0; --i)
        if (m->games[static_cast<size_t>(i)] && m->games[static_cast<size_t>(i)]->gameObject()->activeSelf()) return i;
    return -1;
}

void BreakfastTest::PlayTo(int until, double timeoutSeconds) {
    // The limit counts passes of this loop: 180 s at 1/60 s a frame is 10800. Frames that a player
    // steps through itself are not counted.
    const int frames = static_cast<int>(timeoutSeconds / h.frameTime());
    for (int f = 0; f < frames; ++f) {
        if (until < 0 ? Scene() != Zaridar::kBreakfastScene : Active() == until) return;
        const int i = Active();
        if (i >= 0 && !played_[static_cast<size_t>(i)]) {
            // Marked before playing, so a stage that stays active after its touches is not played
            // a second time.
            played_[static_cast<size_t>(i)] = true;
            visited_[static_cast<size_t>(i)] = true;
            // A stage without a player has an empty function here and simply gets frames until it
            // passes on. After a player has run, the loop checks the target again before it steps,
            // as the player may already have moved the chain.
            if (const auto& play = players[static_cast<size_t>(i)]) {
                SCOPED_TRACE(fmt::format("playing stage {}", i));
                play(*this);
                if (HasFatalFailure()) return;
                continue;
            }
        }
        h.Step();
    }
    FAIL() << "the chain did not reach "
           << (until < 0 ? std::string("the end of the scene") : fmt::format("stage {}", until))
           << "; it stands at stage " << Active();
}

std::vector<int> BreakfastTest::Visited() const {
    std::vector<int> out;
    for (int i = 0; i < Zaridar::Breakfast::kStages; ++i)
        if (Visits(i)) out.push_back(i);
    return out;
}

// Both ends of a span are included: {{1, 2}, {6, 8}} gives 1, 2, 6, 7, 8.
std::vector<int> BreakfastTest::Range(std::initializer_list<std::pair<int, int>> spans) {
    std::vector<int> out;
    for (auto [a, b] : spans)
        for (int i = a; i <= b; ++i) out.push_back(i);
    return out;
}

void AddFramePlayers(Players& p) {
    // The choice is read when the menu is played, not when the table is filled, so a test can set
    // it after SetUp.
    p[0] = [](BreakfastTest& t) { t.PlayMenu(t.choice); };
    p[1] = [](BreakfastTest& t) { t.PlayMeat(); };
    p[2] = [](BreakfastTest& t) { t.PlayOvenButton(); };
}

}  // namespace breakfast_test
