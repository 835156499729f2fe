// The dress-up screen driven headless: the stored character, putting outfits on by dragging,
// the slide back, the locked wiggle, the click log and the worn outfit reaching the hub.
#include "rewards/clothes/clothes.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/screen.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/storage/player_prefs.h"
#include "engine/testing/analytics_recorder.h"
#include "engine/testing/harness.h"
#include "engine/testing/input_driver.h"
#include "engine/tween/tweening.h"
#include "game/common/screen_layout.h"
#include "game/data/game_data.h"
#include "game/hub/hub_scene.h"
#include "modules/input/user_input.h"
#include "modules/sound/sound_trace.h"
#include "rewards/clothes/clothes_scene.h"
#include "services/analytics/analytics_manager.h"

namespace {

using engine::PlayerPrefs;
using engine::Vector3;
using Morvo::Module::Sound::SoundTrace;
using Zaridar::Clothes;
using Zaridar::GameData;

// Tests set up stored values and open outfits first, then call Load, then act through the helpers,
// which look up the live screen on every call.
class ClothesTest : public engine::testing::EngineTest {
protected:
    engine::testing::InputDriver input{h};

    // The scenes have to be registered before they can be loaded by name, and the hub is needed as
    // well because the back button leads there.
    void SetUp() override {
        Zaridar::RegisterClothesScene();
        Zaridar::RegisterHubScenes();
        AnalyticsManager::Instance()->Init();
        h.Step(5);
    }
    // Marks outfits as unlocked in the in-memory game data. The tests call it before Load, so the
    // screen starts with them open.
    void Open(std::initializer_list<int> outfits) {
        for (int k : outfits) GameData::Instance()->clothesIsOpen[static_cast<size_t>(k)] = 1;
    }
    void Load() {
        // Tracing is switched on before the scene loads, so that sounds played on entry, such as
        // bgm_cloth, are recorded.
        SoundTrace::Enable();
        h.LoadScene(Clothes::kSceneName);
        h.Step(2);
    }
    // Searches by name each time, so after a reload it finds the new screen and not a stale
    // pointer. It returns null when there is none; the helpers below do not check for that and
    // need a loaded screen.
    Clothes* Screen() const {
        auto* go = engine::GameObject::Find("Clothes");
        return go ? go->GetComponent<Clothes>() : nullptr;
    }
    // The icon is the first child of its slot. The slot marks its home, so a local position of
    // zero means the icon is in place.
    engine::Transform* Icon(int k) const { return Screen()->clothesParent->GetChild(k)->GetChild(0); }
    Morvo::Module::Input::UserInput* IconInput(int k) const {
        return Icon(k)->gameObject()->GetComponent<Morvo::Module::Input::UserInput>();
    }
    engine::skeleton::SkeletonAnimation* Shown() const {
        auto* chars = Screen()->charParent.get();
        auto* sk = chars->GetChild(Screen()->charSelectIndex)
                       ->gameObject()
                       ->GetComponent<engine::skeleton::SkeletonAnimation>();
        return sk;
    }
    // Gives an empty string when the skeleton has no skin set.
    std::string Skin() const { return Shown()->skeleton()->skin() ? Shown()->skeleton()->skin()->name : ""; }
    Vector3 DropPoint() const { return Screen()->coll->bounds().center; }
};

TEST_F(ClothesTest, TheFirstVisitShowsCharacterZeroAndLaterVisitsTheStoredOneWithoutTheEffect) {
    struct Case {
        int stored;  // -99: nothing stored
        int shown;
        bool error;
    };
    // There are five characters, 0 to 4. A stored number outside that range is moved to the
    // nearest end and logs an error: 7 shows 4 and -1 shows 0. With nothing stored, character 0
    // appears without an error.
    const Case cases[] = {{-99, 0, false}, {2, 2, false}, {4, 4, false}, {7, 4, true}, {-1, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Loading writes the shown character back to the store, so without this the "nothing
        // stored" case could pick up an old choice.
        PlayerPrefs::DeleteAll();
        if (c.stored != -99) PlayerPrefs::SetInt(Clothes::kCharSelectKey, c.stored);
        h.ClearLog();
        Load();
        EXPECT_EQ(Screen()->charSelectIndex, c.shown);
        // The fallback of -5 matches no expected value, so a choice that was never written fails
        // the check.
        EXPECT_EQ(PlayerPrefs::GetInt(Clothes::kCharSelectKey, -5), c.shown);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(Screen()->charParent->GetChild(i)->gameObject()->activeSelf(), i == c.shown);
            // Child 0 of a button is active for the shown character and child 1 for the other
            // four, so exactly one of the two is visible.
            EXPECT_EQ(Screen()->buttonParent->GetChild(i)->GetChild(0)->gameObject()->activeSelf(), i == c.shown);
            EXPECT_EQ(Screen()->buttonParent->GetChild(i)->GetChild(1)->gameObject()->activeSelf(), i != c.shown);
            // An outfit icon holds one child for each character, and the one for the shown
            // character is active.
            EXPECT_EQ(Icon(0)->GetChild(i)->gameObject()->activeSelf(), i == c.shown);
        }
        EXPECT_FALSE(SoundTrace::Played("cloth_character_select"));
        EXPECT_TRUE(SoundTrace::Played("bgm_cloth"));
        EXPECT_TRUE(SoundTrace::Played("narr_wonly_17"));
        EXPECT_EQ(Shown()->AnimationName(), "04_reward/idle");
        // Both sides are booleans: the error log must be empty exactly when the case expects no
        // error.
        EXPECT_EQ(h.Logs(engine::LogType::Error).empty(), !c.error);
    }
}

TEST_F(ClothesTest, AnOutfitDroppedOnTheCharacterIsWornStoredAndTheOldIconComesBack) {
    Open({3});
    PlayerPrefs::SetInt(Clothes::kCharSelectKey, 1);
    Load();
    // Gives the icons time to settle after loading before their scale is read.
    h.RunFor(0.3);
    EXPECT_EQ(Icon(0)->localScale().x, 0);  // the worn basic outfit is hidden
    EXPECT_FALSE(IconInput(0)->enabled());
    ASSERT_TRUE(input.DragWorld(Icon(3)->position(), DropPoint(), 20));
    h.Step();
    EXPECT_EQ(Skin(), "clothes_3");
    EXPECT_EQ(Shown()->AnimationName(), "04_reward/dressup");
    EXPECT_EQ(GameData::Instance()->clothesIndex[1], 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Zaridar_ClothesData_1", -1), 3);
    // The Temp key keeps outfit 0 from before the change, while the key without Temp already holds
    // 3.
    EXPECT_EQ(PlayerPrefs::GetInt("Zaridar_ClothesData_Temp_1", -1), 0);  // what was worn on entry
    EXPECT_TRUE(SoundTrace::Played("cloth_put_on"));
    EXPECT_TRUE(SoundTrace::Played("cloth_mumo_wow"));
    EXPECT_EQ(Icon(3)->localScale().x, 0);
    EXPECT_FALSE(IconInput(3)->enabled());
    // The newly worn icon is gone at once, but the old one is checked only after this wait.
    h.RunFor(0.3);
    EXPECT_FLOAT_EQ(Icon(0)->localScale().x, 1);  // the outfit worn before shows again
    EXPECT_TRUE(IconInput(0)->enabled());
    // The dress-up animation plays once and then gives way to idle.
    h.RunFor(1.5);
    EXPECT_EQ(Shown()->AnimationName(), "04_reward/idle");
}

TEST_F(ClothesTest, ADropOutsideSlidesHomeAndAWornIconStaysOffAfterASwitchDuringTheSlide) {
    Open({2});
    // Character 4 is given outfit 2 while character 0 is on screen, so the icon is free to drag
    // now and becomes a worn one after the switch below.
    GameData::Instance()->clothesIndex[4] = 2;
    Load();
    h.RunFor(0.3);
    const Vector3 home = Icon(2)->position();
    // 1.6 units below home misses the character, so the outfit is not put on.
    ASSERT_TRUE(input.DragWorld(home, home + Vector3{0, -1.6f, 0}, 10));
    EXPECT_TRUE(SoundTrace::Played("cloth_object_put"));
    EXPECT_FALSE(IconInput(2)->enabled());
    // After 0.25 seconds the icon is still on its way and after 0.55 it is home. Its input stays
    // off until then, so it cannot be grabbed in mid-slide.
    h.RunFor(0.25);
    EXPECT_GT(Icon(2)->localPosition().magnitude(), 0.01f);
    h.RunFor(0.3);
    EXPECT_NEAR(Icon(2)->localPosition().magnitude(), 0, 1e-4f);
    EXPECT_TRUE(IconInput(2)->enabled());

    // Character 4 wears outfit 2: switching to it during the slide keeps that icon hidden and off.
    ASSERT_TRUE(input.DragWorld(home, home + Vector3{0, -1.6f, 0}, 10));
    Screen()->OnClickButton(4);
    // Longer than the slide takes, so its end, which normally turns the input back on, has passed
    // before the checks.
    h.RunFor(0.6);
    EXPECT_FALSE(IconInput(2)->enabled());
    EXPECT_EQ(Icon(2)->localScale().x, 0);
    EXPECT_EQ(Skin(), "clothes_2");
    EXPECT_TRUE(SoundTrace::Played("cloth_character_select"));
}

TEST_F(ClothesTest, ALockedIconWigglesOnceAndATapDuringTheWiggleDoesNotRestartIt) {
    // No outfit has been opened, so icon 5 is locked.
    Load();
    h.RunFor(0.3);
    const Vector3 home = Icon(5)->position();
    ASSERT_TRUE(input.TapWorld(home));
    EXPECT_EQ(SoundTrace::Count("cloth_object_wrong"), 1);
    EXPECT_TRUE(engine::tween::Tweening::IsTweeningTarget(Icon(5)));
    ASSERT_TRUE(input.TapWorld(home));
    // The count stays at 1 because the second tap lands during the wiggle; once that has run out,
    // a third tap raises it to 2.
    EXPECT_EQ(SoundTrace::Count("cloth_object_wrong"), 1);
    h.RunFor(0.3);
    EXPECT_NEAR(Icon(5)->localPosition().x, 0, 1e-4f);
    ASSERT_TRUE(input.TapWorld(home));
    EXPECT_EQ(SoundTrace::Count("cloth_object_wrong"), 2);
    // A locked icon cannot be dragged onto the character.
    ASSERT_TRUE(input.DragWorld(home, DropPoint(), 10));
    // With no stored choice, character 0 is shown, and its outfit is still the basic one.
    EXPECT_EQ(GameData::Instance()->clothesIndex[0], 0);
}

TEST_F(ClothesTest, AButtonLogsItsClickAndShowsTheCharacterWithTheEffect) {
    Load();
    Screen()->OnClickButton(3);
    h.Step();
    EXPECT_EQ(engine::testing::AnalyticsRecorder::Current().Count("contents_click_Clothes_PipPip"), 1);
    EXPECT_EQ(Screen()->charSelectIndex, 3);
    EXPECT_EQ(PlayerPrefs::GetInt(Clothes::kCharSelectKey, -1), 3);
    // This sound belongs to a switch by button; the plain entry tested above plays no selection
    // sound.
    EXPECT_TRUE(SoundTrace::Played("cloth_character_particle"));
    // The stored choice survives a new visit.
    h.LoadScene(Clothes::kSceneName);
    // The choice has to come back from the store, since the reload builds a new screen.
    h.Step(2);
    EXPECT_EQ(Screen()->charSelectIndex, 3);
}

TEST_F(ClothesTest, TheBackControlLeavesForTheHubWhereTheCharacterWearsTheNewOutfit) {
    Open({6});
    Load();
    h.RunFor(0.3);
    ASSERT_TRUE(input.DragWorld(Icon(6)->position(), DropPoint(), 20));
    h.RunFor(0.5);
    ASSERT_TRUE(input.TapUI("Canvas/BackButton"));
    // Leaving takes some frames, so the test waits up to five seconds for the hub to become the
    // active scene.
    ASSERT_TRUE(h.RunUntil([] { return engine::SceneManager::GetActiveScene().name() == Zaridar::kHubScene; }, 5));
    EXPECT_EQ(GameData::Instance()->clothesIndex[0], 6);
    EXPECT_EQ(PlayerPrefs::GetInt("Zaridar_ClothesData_0", -1), 6);
}

// The dress-up screen at the shapes of phones and tablets: the five character buttons, the back
// button and every outfit are on screen and the names fit their buttons.
TEST_F(ClothesTest, EveryButtonAndOutfitIsOnScreenAtEachShape) {
    using Zaridar::ScreenLayout::Element;
    Open({0, 1, 2, 3, 4, 5, 6, 7});
    // The height stays at 720 while the width grows, from 4:3 (960) through 16:10 and 16:9 to
    // about 2.17:1 (1560).
    for (auto [w, hgt] : {std::pair{960, 720}, {1152, 720}, {1280, 720}, {1560, 720}}) {
        SCOPED_TRACE(fmt::format("{} x {}", w, hgt));
        // Set before loading, so the screen lays itself out for this size from the start.
        engine::Screen::SetResolution(w, hgt);
        Load();
        auto all = Zaridar::ScreenLayout::Collect();
        int controls = 0, touches = 0;
        for (const Element& e : all) {
            controls += e.kind == Element::Kind::Control;
            touches += e.kind == Element::Kind::Touch;
            if (e.kind == Element::Kind::Label) { EXPECT_TRUE(e.fits) << e.path; }
        }
        EXPECT_EQ(controls, 5 + 1) << "the character buttons and the back button";
        // The worn outfit has its input switched off and is therefore not counted as a touch
        // target.
        EXPECT_EQ(touches, Clothes::kSlots - 1) << "every open outfit but the one worn";
        // Each element off screen is reported by its path, and the loop carries on, so one run
        // names all of them.
        for (const Element& e : Zaridar::ScreenLayout::Outside(all, static_cast<float>(w), static_cast<float>(hgt)))
            ADD_FAILURE() << e.path << " is off screen";
    }
}

}  // namespace
