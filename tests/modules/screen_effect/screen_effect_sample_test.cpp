/*
 * Runs the sample scenes as a user would, tapping their buttons to move between them with the
 * chosen effect. The choice lives in a static of ScreenData, which the scene's buttons and
 * dropdown share with the tests. The fixture adds the sample scenes to those of its base and
 * resets that static afterwards.
 */
#include "modules/screen_effect/screen_effect_sample.h"

#include "engine/testing/input_driver.h"
#include "modules/screen_effect/screen_data.h"
#include "screen_effect_fixture.h"

namespace screen_effect_test {
namespace {

using Morvo::Module::ScreenEffect::ScreenData;
using Type = ScreenData::ScreenEffectType;

class SampleSceneTest : public ScreenEffectTest {
protected:
    void SetUp() override {
        ScreenEffectTest::SetUp();
        Morvo::Module::ScreenEffect::RegisterScreenEffectScenes();
    }
    void TearDown() override {
        // The static outlives the test, and the dropdown test expects to start from Fade.
        ScreenData::curScreenEffectType = Type::Fade;
        ScreenEffectTest::TearDown();
    }
    const std::string& Active() { return engine::SceneManager::GetActiveScene().name(); }
    bool ButtonShown(const std::string& name) { return engine::GameObject::Find("SampleCanvas/" + name) != nullptr; }
    engine::testing::InputDriver input{h};
};

TEST_F(SampleSceneTest, EveryEffectMovesToTheNextSceneAndFreesTouchesAgain) {
    for (Type t : {Type::Fade, Type::LoadingSkeleton, Type::LoadingProgress, Type::LoadingAnimation}) {
        SCOPED_TRACE(static_cast<int>(t));
        ScreenData::curScreenEffectType = t;
        h.LoadScene("SampleScene1");
        h.Step();
        EXPECT_FALSE(ButtonShown("Prev"));
        ASSERT_TRUE(input.TapUI("SampleCanvas/Next"));
        EXPECT_TRUE(Blocked());
        ASSERT_TRUE(h.RunUntil([&] { return Active() == "SampleScene2"; }, 5));
        // The scene changes while the effect is still covering it; this leaves time for the
        // closing half to finish and free touches.
        h.RunFor(4);
        EXPECT_FALSE(Blocked());
        EXPECT_TRUE(ButtonShown("Prev"));
        EXPECT_TRUE(ButtonShown("Next"));
    }
}

TEST_F(SampleSceneTest, DropDownStoresTheChoiceAndNoneMovesNowhere) {
    h.LoadScene("SampleScene3");
    h.Step();
    EXPECT_TRUE(ButtonShown("Prev"));
    EXPECT_FALSE(ButtonShown("Next"));
    auto* dd = engine::GameObject::Find("SampleCanvas/Effect")->GetComponent<engine::ui::Dropdown>();
    // An entry is the type's value plus 1, so entry 0 stands for None.
    EXPECT_EQ(dd->value(), static_cast<int>(Type::Fade) + 1);
    dd->SetValue(0);
    EXPECT_EQ(ScreenData::curScreenEffectType, Type::None);
    ASSERT_TRUE(input.TapUI("SampleCanvas/Prev"));
    // Time enough for a move to have shown itself; with None the tap changes neither scene nor
    // block.
    h.RunFor(2);
    EXPECT_EQ(Active(), "SampleScene3");
    EXPECT_FALSE(Blocked());
}

}  // namespace
}  // namespace screen_effect_test
