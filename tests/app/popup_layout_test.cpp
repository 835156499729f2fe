// Every popup the game shows, at the screen shapes of phones and tablets: each control and touch
// target of the popup lies on screen.
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/popup_samples.h"
#include "app/registry.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/image.h"
#include "game/common/screen_layout.h"
#include "game/common/world_figures.h"
#include "game/widgets/game_popup_manager.h"
#include "modules/popup/popup_base.h"
#include "modules/popup/popup_manager.h"
#include "modules/popup/review_star.h"
#include "modules/popup/types/image4_button.h"

namespace {

using Zaridar::ScreenLayout::Element;

// Opens popups at several screen shapes and measures the layout elements that belong to them.
// Shell popups are opened by sample name over a stage holding just a camera, while in-stage popups
// are opened by index through the manager of their own scene. The resolution is set before the
// scene loads, and a second of simulated time passes after each opening, so that positions are
// read when the popup has come to rest. The last test leaves the layout aside and follows the
// sprites of buttons and stars to picture files on disk.
struct Shape {
    const char* name;
    int width, height;
};
// The height stays at 720 and only the width changes: 1560 / 720 is the same ratio as 19.5 / 9.
const Shape kShapes[] = {{"4:3", 960, 720}, {"16:10", 1152, 720}, {"16:9", 1280, 720}, {"19.5:9", 1560, 720}};

std::string Describe(const Element& e) {
    return std::string(Zaridar::ScreenLayout::KindName(e.kind)) + " " + e.path + " at (" + std::to_string(e.rect.x) +
           ", " + std::to_string(e.rect.y) + ") " + std::to_string(e.rect.width) + " x " +
           std::to_string(e.rect.height);
}

class PopupLayoutTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        app::RegisterAll();
        engine::SceneManager::RegisterScene("PopupLayoutStage", [](engine::Scene&) { Zaridar::Figures::MainCamera(); });
    }
    // The elements under `root` (a path prefix), checked against the screen; returns how many.
    int ExpectOnScreen(const std::string& root, const Shape& s) {
        int n = 0;
        for (const Element& e : Zaridar::ScreenLayout::Collect()) {
            // root may match anywhere in the path, so callers need not know what the popup canvas
            // itself hangs under.
            if (e.path.find(root) == std::string::npos) continue;
            ++n;
            // Elements are tested one at a time, so that each one off the screen gets its own
            // message. The count includes those too.
            auto off = Zaridar::ScreenLayout::Outside({e}, static_cast<float>(s.width), static_cast<float>(s.height));
            EXPECT_TRUE(off.empty()) << Describe(e) << " is off the " << s.width << " x " << s.height << " screen";
        }
        return n;
    }
};

TEST_F(PopupLayoutTest, ShellPopupsFitEveryShape) {
    for (const Shape& s : kShapes) {
        for (const std::string& name : app::PopupSampleNames()) {
            if (name == "stage") continue;
            SCOPED_TRACE(std::string(s.name) + " " + name);
            engine::Screen::SetResolution(s.width, s.height);
            // Popups of the previous round may still be open under the shared manager. The loop
            // relies on each DestroyPopup lowering the count.
            while (Morvo::Module::Popup::PopupManager::Instance()->ActiveCount() > 0)
                Morvo::Module::Popup::PopupManager::Instance()->DestroyPopup();
            h.LoadScene("PopupLayoutStage");
            ASSERT_TRUE(app::OpenPopupSample(name));
            h.RunFor(1.0);  // past the opening animations
            // Whether texts fit is checked on the screenshots, measured with the fonts that draw them.
            EXPECT_GT(ExpectOnScreen("PopupManager/PopupCanvas/", s), 0);
        }
    }
}

TEST_F(PopupLayoutTest, InStagePopupsFitEveryShape) {
    for (const char* scene : {"WidgetGallery", "Zaridar101Toilet", "Zaridar103Bath", "Zaridar104Clean"}) {
        for (const Shape& s : kShapes) {
            SCOPED_TRACE(std::string(scene) + " " + s.name);
            engine::Screen::SetResolution(s.width, s.height);
            h.LoadScene(scene);
            // One frame runs before the manager is looked up and its popup list is read.
            h.Step();
            auto* m = engine::FindObjectOfType<Zaridar::GamePopupManager>();
            ASSERT_NE(m, nullptr);
            ASSERT_FALSE(m->popups.empty());
            for (size_t i = 0; i < m->popups.size(); ++i) {
                engine::GameObject* panel = m->GetPopup(static_cast<int>(i));
                ASSERT_NE(panel, nullptr);
                m->OpenPopup(static_cast<int>(i));
                h.RunFor(1.0);
                std::string path = panel->name;
                // Builds the full path from the panel up to its topmost parent, such as
                // Canvas/Group/Panel. The slash added below limits the match to what lies under
                // the panel and keeps out a sibling called Panel2.
                for (auto* g = panel->parentObject(); g; g = g->parentObject()) path = g->name + "/" + path;
                ExpectOnScreen(path + "/", s);
                // The next popup opens only after this one has had a second to close, so the two
                // are not on screen together.
                m->ClosePopup();
                h.RunFor(1.0);
            }
        }
    }
}

// The close button of every popup kind, and the review stars in both looks, draw a picture of the
// art kit that is there under the content root.
TEST_F(PopupLayoutTest, CloseButtonsAndStarsDrawArtThatExists) {
    // Sprites name their pictures relative to this folder, so the test cannot run without the
    // variable.
    const char* root = std::getenv("ZARIDAR_CONTENT");
    ASSERT_NE(root, nullptr);
    // An ASSERT inside the lambda leaves only the lambda, and the test goes on. That is why the
    // code below checks a sprite for null again before reading its art.
    auto expectArt = [&](const std::shared_ptr<engine::Sprite>& sprite, const std::string& what) {
        ASSERT_NE(sprite, nullptr) << what;
        EXPECT_FALSE(sprite->art.empty()) << what << " has no picture";
        if (!sprite->art.empty()) {
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(root) / sprite->art))
                << what << " names " << sprite->art << ", which is not there";
        }
    };
    int closeButtons = 0;
    for (const std::string& name : app::PopupSampleNames()) {
        if (name == "stage" || name == "toast") continue;
        SCOPED_TRACE(name);
        while (Morvo::Module::Popup::PopupManager::Instance()->ActiveCount() > 0)
            Morvo::Module::Popup::PopupManager::Instance()->DestroyPopup();
        h.LoadScene("PopupLayoutStage");
        ASSERT_TRUE(app::OpenPopupSample(name));
        h.RunFor(1.0);
        for (auto* popup : engine::FindObjectsOfType<Morvo::Module::Popup::PopupBase>()) {
            auto* exit = popup->exitButton.get();
            // A popup with no close button, or with a hidden one, is passed over. The total at the
            // end makes sure that this does not skip nearly all of them.
            if (!exit || !exit->gameObject()->activeInHierarchy()) continue;
            ++closeButtons;
            ASSERT_NE(exit->scaleTarget.get(), nullptr);
            expectArt(exit->scaleTarget->sprite(), name + "'s close button");
        }
        // The map chooser shows each map's own picture.
        for (auto* choice : engine::FindObjectsOfType<Morvo::Module::Popup::Scripts::Types::Image4Button>()) {
            ASSERT_EQ(choice->imageButtons.size(), 4u);
            // A set keeps equal paths once, so two buttons sharing a picture would leave 3 entries
            // instead of 4.
            std::set<std::string> pictures;
            for (auto& ib : choice->imageButtons) {
                auto* img = ib.button->GetComponent<engine::ui::Image>();
                ASSERT_NE(img, nullptr);
                expectArt(img->sprite(), "a map button");
                if (img->sprite()) pictures.insert(img->sprite()->art);
            }
            EXPECT_EQ(pictures.size(), 4u);
        }
        for (auto* review : engine::FindObjectsOfType<Morvo::Module::Popup::ReviewStar>()) {
            ASSERT_FALSE(review->startButtons.empty());
            for (auto& star : review->startButtons) expectArt(star->scaleTarget->sprite(), "an empty star");
            // A press fills the stars up to the pressed one: the filled look is another picture.
            review->startButtons[2]->onPress.Invoke();
            auto filled = review->startButtons[0]->scaleTarget->sprite();
            auto empty = review->startButtons[4]->scaleTarget->sprite();
            expectArt(filled, "a filled star");
            ASSERT_NE(filled, nullptr);
            ASSERT_NE(empty, nullptr);
            EXPECT_NE(filled->art, empty->art);
            // This compares the sprite objects themselves, so filled stars must share one sprite
            // and not merely show the same picture.
            EXPECT_EQ(review->startButtons[2]->scaleTarget->sprite(), filled);
            EXPECT_EQ(review->startButtons[3]->scaleTarget->sprite(), empty);
        }
    }
    // Guards the loop above: if the buttons were no longer found, its checks would be skipped
    // without any failure.
    EXPECT_GT(closeButtons, 5);
}

}  // namespace
