// The bath at the narrowest and the widest screen shapes: whenever play waits for a touch, the
// thing to touch lies on screen. (Props wait off stage until their step flies them in.)
#include <string>

#include "engine/render/screen.h"
#include "game/common/screen_layout.h"
#include "tests/activities/bath/bath_fixture.h"

namespace bathtest {
namespace {

class BathLayoutTest : public BathTest {
public:
    template <typename T>
    UserInput* InputOf(int i) {
        return Stage<T>(i)->input.get();
    }
    // Gives the input whose touch moves stage i on. Stage 2 has two faucets in an array, so the
    // one drawn for this round is taken; the others hold a single input.
    UserInput* StageTarget(int i) {
        switch (i) {
            case 0: return InputOf<Zaridar::Game03Stage01_0>(0);
            case 1: return InputOf<Zaridar::Game03Stage01_1>(1);
            case 2: {
                auto* st = Stage<Zaridar::Game03Stage01_2>(2);
                return st->input[static_cast<size_t>(st->rand)].get();
            }
            case 3: return InputOf<Zaridar::Game03Stage01_3>(3);
            case 4: return InputOf<Zaridar::Game03Stage01_4>(4);
            case 5: return InputOf<Zaridar::Game03Stage01_5>(5);
            case 6: return InputOf<Zaridar::Game03Stage01_6>(6);
            case 7: return InputOf<Zaridar::Game03Stage01_7>(7);
            case 8: return InputOf<Zaridar::Game03Stage01_8>(8);
            case 9: return InputOf<Zaridar::Game03Stage01_9>(9);
            default: return InputOf<Zaridar::Game03Stage01_10>(10);
        }
    }
};

// Each shape plays the bath from stage 0, since a stage's target is in place only once the stages
// before it are done.
TEST_F(BathLayoutTest, EveryAwaitedTouchIsOnScreen) {
    struct Shape {
        const char* name;
        int width, height;
    };
    for (const Shape& s : {Shape{"4:3", 960, 720}, Shape{"19.5:9", 1560, 720}}) {
        SCOPED_TRACE(s.name);
        // Set before Open so that the scene is built and laid out for this shape.
        engine::Screen::SetResolution(s.width, s.height);
        Open();
        for (int i = 0; i <= 10 && !HasFatalFailure(); ++i) {
            SCOPED_TRACE("stage " + std::to_string(i));
            ASSERT_TRUE(RunUntilStage(i, 40));
            UserInput* target = StageTarget(i);
            ASSERT_TRUE(RunUntilArmed(target, 30));
            h.RunFor(0.6);  // past any fly-in still settling
            int found = 0;
            for (const auto& e : Zaridar::ScreenLayout::Collect()) {
                // Entries are matched by the end of their path: for "Room/Soap" and the name
                // "Soap" the comparison starts at 9 - 4 = 5. The length test must come first,
                // because the sizes are unsigned and a shorter path would make the subtraction
                // wrap.
                if (e.path.size() < target->gameObject()->name.size() ||
                    e.path.compare(e.path.size() - target->gameObject()->name.size(), std::string::npos,
                                   target->gameObject()->name) != 0)
                    continue;
                ++found;
                EXPECT_TRUE(
                    Zaridar::ScreenLayout::Outside({e}, static_cast<float>(s.width), static_cast<float>(s.height))
                        .empty())
                    << e.path << " at (" << e.rect.x << ", " << e.rect.y << ") " << e.rect.width << " x "
                    << e.rect.height << " is off the " << s.width << " x " << s.height << " screen";
            }
            // Without this a target missing from the collected layout would pass, as the loop
            // would have checked nothing.
            EXPECT_GT(found, 0) << target->gameObject()->name << " is not a touch target";
            // Finishes the stage so that the next one can start; the check has to come before it,
            // while the touch is still awaited.
            PlayStage(i);
        }
    }
}

}  // namespace
}  // namespace bathtest
