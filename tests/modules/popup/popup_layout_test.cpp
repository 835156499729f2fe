// The popups lay themselves out from their content. Headless text metrics: a glyph is half
// the font size wide, a line 1.2 font sizes high; icons take their native pixel size.
#include "modules/popup/popup_layout.h"
#include "modules/core/custom_ui_button.h"
#include "modules/popup/kidslock.h"
#include "modules/popup/popup_extension.h"
#include "modules/popup/review_input.h"
#include "modules/popup/review_star.h"
#include "modules/popup/types/advertisement.h"
#include "modules/popup/types/exception.h"
#include "modules/popup/types/home.h"
#include "modules/popup/types/setting.h"
#include "popup_fixture.h"

namespace {
using namespace Morvo::Module::Popup;
using Morvo::Module::Popup::layout::H;
using Morvo::Module::Popup::layout::RT;
using Morvo::Module::Popup::layout::W;
using popup_test::PopupTest;

// Vertical position relative to the element's anchor; negative values lie below it.
float Y(const engine::Component* c) { return RT(c)->anchoredPosition().y; }

// Sizes such as 40.8 have no exact float form, so sums of them are compared with a small margin.
constexpr float kTol = 1e-3f;

// Both popups stack an icon, their texts and a button, and the background grows with that content.
// The expected values are written as sums so that each part can be found again when a margin
// changes.
TEST_F(PopupTest, ExceptionAndHomeStackIconTitleAndButton) {
    {
        SCOPED_TRACE("Exception with the wifi icon (130 x 100)");
        // The factory returns a base type, so the cast also checks that the right kind of popup
        // was built.
        auto* p = dynamic_cast<Scripts::Types::Exception*>(
            M()->Extension()->CreateInternetExceptionOrNull("No network", "Retry", nullptr));
        ASSERT_NE(p, nullptr);
        h.Step();  // its first layout comes with the first frame
        // Title 10 x 17 = 170 by 40.8; label 5 x 15 = 75; button 90 high.
        EXPECT_NEAR(H(p->titleImage.get()), 100, kTol);
        EXPECT_NEAR(W(p->backgroundImage.get()), 170 + 260, kTol);
        EXPECT_NEAR(H(p->backgroundImage.get()), 40.8 + 100 + 204 + 90, kTol);
        EXPECT_NEAR(Y(p->titleImage.get()), -67, kTol);
        // The title starts below the icon, so its offset grows with the icon's height: -109 - 100
        // = -209 here and -249 for the taller quit icon.
        EXPECT_NEAR(Y(p->titleText.get()), -109 - 100, kTol);
        EXPECT_NEAR(W(p->confirmButton.get()), 75 + 160, kTol);
        // Measured from the middle of the background: half of 434.8 is 217.4, less 45 for half the
        // button and 53 of margin, which gives -119.4.
        EXPECT_NEAR(Y(p->confirmButton.get()), -(434.8 / 2 - 45 - 53), kTol);
    }
    {
        SCOPED_TRACE("Home with the quit icon (160 x 140) and a text interval of 16");
        auto* p = dynamic_cast<Scripts::Types::Home*>(
            M()->Extension()->CreateHomeOrNull("Quit?", "See you soon", "Yes", nullptr));
        ASSERT_NE(p, nullptr);
        h.Step();
        // Title 5 x 17 = 85 by 40.8; subtitle 12 x 13 = 156 by 31.2; label 3 x 15 = 45.
        const float bgH = 40.8f + 140 + 204 + 16 + 31.2f + 90;
        // Only the title sets the width. The subtitle (156) and the icon (160) are both wider than
        // the title's 85, yet the background is 85 + 260 = 345.
        EXPECT_NEAR(W(p->backgroundImage.get()), 85 + 260, kTol);
        EXPECT_NEAR(H(p->backgroundImage.get()), bgH, kTol);
        EXPECT_NEAR(Y(p->titleImage.get()), -67, kTol);
        EXPECT_NEAR(Y(p->titleText.get()), -109 - 140, kTol);
        // The subtitle hangs below the title by the title's height and the text interval: -249 -
        // 40.8 - 16 = -305.8.
        EXPECT_NEAR(Y(p->subTitleText.get()), -249 - 40.8 - 16, kTol);
        EXPECT_NEAR(W(p->confirmButton.get()), 45 + 160, kTol);
        EXPECT_NEAR(Y(p->confirmButton.get()), -(bgH / 2 - 45 - 53), kTol);
    }
}

// The button's place depends on the picture's height, so two pictures of different height are
// tried, one for each popup type.
TEST_F(PopupTest, PicturePopupsPutTheButtonUnderThePictureAndSettingWrapsItsRows) {
    struct Case {
        const char* name;
        engine::Vector2 pictureUnits;
        bool affiliate;
    };
    // Picture sizes are given in world units at 100 pixels each, so 7.2 by 4.8 becomes 720 by 480.
    for (Case c : {Case{"advertisement 720 x 480", {7.2f, 4.8f}, false}, Case{"affiliate 600 x 300", {6, 3}, true}}) {
        SCOPED_TRACE(c.name);
        auto sprite = engine::Sprite::CreatePlaceholder("picture", c.pictureUnits, engine::Color::white());
        PopupBase* p = c.affiliate ? M()->Extension()->CreateAffiliateOrNull(sprite, "Join", nullptr)
                                   : M()->Extension()->CreateAdvertisementOrNull(sprite, "New", "Open", nullptr);
        ASSERT_NE(p, nullptr);
        h.Step();
        Morvo::Module::Core::CustomUIButton* button = nullptr;
        const engine::ui::Image* picture = nullptr;
        // The two types share no accessor for these parts, so the cast picks the fields to
        // measure.
        if (auto* ad = dynamic_cast<Scripts::Types::Advertisement*>(p)) {
            button = ad->confirmButton.get();
            picture = ad->advertisementImage.get();
        } else if (auto* af = dynamic_cast<Scripts::Types::Affiliate*>(p)) {
            button = af->confirmButton.get();
            picture = af->affiliateImage.get();
        }
        ASSERT_NE(button, nullptr);
        const float picH = c.pictureUnits.y * 100;
        EXPECT_NEAR(H(picture), picH, kTol);
        EXPECT_NEAR(W(button), 4 * 15 + 160, kTol);  // label of four glyphs
        // Half the button plus half the picture, less 20. For the picture 480 high that is 45 +
        // 240 - 20 = 265 down, and for the one 300 high it is 175.
        EXPECT_NEAR(Y(button), -(90.0f / 2 + picH / 2 - 20), kTol);
    }

    auto* s = dynamic_cast<Scripts::Types::Setting*>(
        M()->Extension()->CreateSettingOrNull("Like", "Privacy", "Consent", nullptr, nullptr, nullptr));
    ASSERT_NE(s, nullptr);
    h.Step();
    // The background is checked against the rows' own measured size, so it has to follow them when
    // rows are added or resized.
    EXPECT_NEAR(W(s->backgroundImage.get()), W(s->buttonsRectTr.get()) + 92, kTol);
    EXPECT_NEAR(H(s->backgroundImage.get()), H(s->buttonsRectTr.get()) + 192, kTol);
    // Pins the row width at 420 as well, since the relative checks above would pass with any
    // width.
    EXPECT_NEAR(W(s->backgroundImage.get()), 420 + 92, kTol);
}

// The colour names are put into the question before it is measured. With the bare placeholders the
// second line would have 17 glyphs and come out as 289 wide instead of 238.
TEST_F(PopupTest, KidslockLayoutFollowsATwoLineQuestion) {
    auto* k = M()->Extension()->CreateKidslockOrNull("부모님 확인 받으세요\n[{0} → {1} → {2}]", "노랑", "초록", "파랑",
                                                     nullptr);
    ASSERT_NE(k, nullptr);
    h.Step();
    // Widest line "[노랑 → 초록 → 파랑]": 14 code points x 17 = 238; two lines of 40.8.
    EXPECT_NEAR(W(k->titleText.get()), 238, kTol);
    EXPECT_NEAR(W(k->backgroundImage.get()), 238 + 260, kTol);
    EXPECT_NEAR(H(k->backgroundImage.get()), 81.6 + 67 + 42 + 120 + 53, kTol);
    EXPECT_NEAR(Y(k->titleText.get()), -67, kTol);
    // The button row starts below both lines: 67 + 81.6 + 42 = 190.6 down. A one-line question
    // would lift it by 40.8.
    EXPECT_NEAR(k->buttonsRect->anchoredPosition().y, -67 - 81.6 - 42, kTol);
}

TEST_F(PopupTest, ReviewPopupsLayout) {
    {
        SCOPED_TRACE("stars: width from the star row, not the title");
        auto* r = M()->Extension()->CreateReviewStarOrNull("Rate this game please", nullptr);
        ASSERT_NE(r, nullptr);
        h.Step();
        // The title has 21 glyphs, 357 wide, which is less than the 480 of the star row, so the
        // row decides: 480 + 260 = 740.
        EXPECT_NEAR(W(r->backgroundImage.get()), 480 + 260, kTol);
        EXPECT_NEAR(H(r->backgroundImage.get()), 40.8 + 67 + 42 + 80 + 68, kTol);
        EXPECT_NEAR(Y(r->titleText.get()), -67, kTol);
    }
    {
        SCOPED_TRACE("text box 600 x 240");
        auto* r = M()->Extension()->CreateReviewInputOrNull("Tell us more", "Send", "hint", nullptr);
        ASSERT_NE(r, nullptr);
        h.Step();
        const float bgH = 40.8f + 90 + 162 + 240;
        // The text box sets the width here, with a smaller margin than the other popups: 600 + 120
        // = 720.
        EXPECT_NEAR(W(r->backgroundImage.get()), 600 + 120, kTol);
        EXPECT_NEAR(H(r->backgroundImage.get()), bgH, kTol);
        EXPECT_NEAR(Y(r->titleText.get()), -67, kTol);
        EXPECT_NEAR(Y(r->contentsInput.get()), -67 - 40.8 - 20, kTol);
        EXPECT_NEAR(W(r->confirmButton.get()), 4 * 15 + 160, kTol);
        // The same rule as for the other stacked popups: bgH is 532.8, so the button sits 266.4 -
        // 98 = 168.4 below the middle.
        EXPECT_NEAR(Y(r->confirmButton.get()), -(bgH / 2 - 45 - 53), kTol);
    }
}

}  // namespace
