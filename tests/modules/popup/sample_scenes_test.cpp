/*
 * Drives two sample scenes through simulated taps and key presses, after registering the scenes so
 * that they can be loaded by name. One test follows the order in which the back key closes panels,
 * the other a canvas that disappears while a popup is open.
 */
#include <gtest/gtest.h>

#include "engine/testing/harness.h"
#include "engine/testing/input_driver.h"
#include "modules/popup/popup_manager.h"
#include "modules/popup/popup_sample_scene.h"

namespace {
using engine::GameObject;

class SampleScenesTest : public engine::testing::EngineTest {
protected:
    void SetUp() override { Morvo::Module::Popup::RegisterPopupScenes(); }
    engine::testing::InputDriver input{h};
};

TEST_F(SampleScenesTest, BackKeyClosesTheNewestPanel) {
    h.LoadScene("BackKeySample");
    // The panels start inactive and GameObject::Find does not return inactive objects, so they are
    // reached through the transform of the active canvas.
    engine::Ref<GameObject> p0 = GameObject::Find("Canvas")->transform()->Find("Panel0")->gameObject();
    engine::Ref<GameObject> p2 = GameObject::Find("Canvas")->transform()->Find("Panel2")->gameObject();
    EXPECT_FALSE(p0->activeSelf());
    ASSERT_TRUE(input.TapUI("Canvas/OpenButton0"));
    ASSERT_TRUE(input.TapUI("Canvas/OpenButton2"));
    h.Step();
    EXPECT_TRUE(p0->activeSelf() && p2->activeSelf());
    // Panel2 was opened last, so it goes first, and one press closes one panel.
    input.PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(p2->activeSelf());
    EXPECT_TRUE(p0->activeSelf());
    input.PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(p0->activeSelf());
}

TEST_F(SampleScenesTest, PopupSampleHidesItsButtonsWhilePopupsAreOpen) {
    h.LoadScene("PopupSample");
    ASSERT_TRUE(input.TapUI("TestCanvas/Notice"));
    h.Step();
    auto* m = Morvo::Module::Popup::PopupManager::Instance();
    EXPECT_EQ(m->ActiveCount(), 1);
    EXPECT_EQ(GameObject::Find("TestCanvas"), nullptr);  // hidden
    m->DestroyPopup();
    h.Step(2);
    EXPECT_NE(GameObject::Find("TestCanvas"), nullptr);
}

}  // namespace
