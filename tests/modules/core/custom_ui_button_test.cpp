/*
 * Drives buttons with simulated pointer and key input and compares the order of their press,
 * release and complete events. Buttons made by MakeButton append to one shared event list, which a
 * test clears between phases. Pointer tests go through the event system on the canvas, while the
 * back-key tests send Escape, which completes a button without press or release events. Several
 * checks depend on time: the scale tweens run on game time, the repeat guard on the real-time
 * clock.
 */
#include "modules/core/custom_ui_button.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/testing/harness.h"
#include "engine/testing/input_driver.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "modules/core/back_key.h"

namespace {
using engine::Vector2;
using engine::Vector3;
using engine::testing::InputDriver;
using engine::ui::Image;
using engine::ui::RectTransform;
using Morvo::Module::Core::BackKey;
using Morvo::Module::Core::CustomUIButton;

// One canvas with buttons at known screen places; the event system delivers the pointer.
class CustomUIButtonTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        engine::SceneManager::RegisterScene("ButtonTest", [](engine::Scene&) {
            engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
            auto* canvas = engine::GameObject::CreateUI("Canvas");
            canvas->AddComponent<engine::ui::Canvas>();
        });
        h.LoadScene("ButtonTest");
    }

    // Builds a 200 by 100 button on the canvas and wires its three events to the shared list as
    // "name:event".
    CustomUIButton* MakeButton(const std::string& name, Vector2 pos, bool scaleBased = false,
                               Vector2 pivot = {0.5f, 0.5f}) {
        auto* go = engine::GameObject::CreateUI(name, engine::GameObject::Find("Canvas")->transform());
        // Kept inactive while it is assembled, so that the button is first enabled with its scale
        // target and mode already set.
        go->SetActive(false);
        auto* rt = RectTransform::Of(go->transform());
        rt->SetSizeDelta({200, 100});
        rt->SetPivot(pivot);
        rt->SetAnchoredPosition(pos);
        auto* img = go->AddComponent<Image>();
        auto* b = go->AddComponent<CustomUIButton>();
        b->scaleTarget = img;
        b->isBasedScale = scaleBased;
        go->SetActive(true);
        b->onPress.AddListener([this, name] { events.push_back(name + ":press"); });
        b->onRelease.AddListener([this, name] { events.push_back(name + ":release"); });
        b->onComplete.AddListener([this, name, b] {
            events.push_back(name + ":complete");
            // Sampled inside the listener, because by the time the test looks the scale-back may
            // have changed the size.
            sizeAtComplete = RectTransform::Of(b->transform())->sizeDelta();
        });
        return b;
    }
    Vector2 SizeOf(CustomUIButton* b) { return RectTransform::Of(b->transform())->sizeDelta(); }
    // A path that is not found fails the test but still returns the default point, so the calling
    // test runs on.
    Vector2 ScreenOf(const std::string& path) {
        Vector2 p;
        EXPECT_TRUE(InputDriver::UIScreenPoint(path, p));
        return p;
    }

    InputDriver input{h};
    std::vector<std::string> events;
    Vector2 sizeAtComplete;
};

// The pressed width is 200 * 0.8 = 160. Reading 160 inside the complete listener shows that the
// listeners run before the button starts to grow back.
TEST_F(CustomUIButtonTest, ClickCompletesInReleaseFrameBeforeTheScaleBack) {
    auto* b = MakeButton("A", {0, 0});
    input.Press(ScreenOf("Canvas/A"));
    h.RunFor(0.5);
    EXPECT_NEAR(SizeOf(b).x, 160, 0.01);  // pressed look: 0.8 of the rectangle
    input.Release();
    EXPECT_EQ(events, (std::vector<std::string>{"A:press", "A:release", "A:complete"}));
    EXPECT_NEAR(sizeAtComplete.x, 160, 0.01);  // listeners ran before the scale-back moved
    h.RunFor(0.4);
    EXPECT_NEAR(SizeOf(b).x, 200, 0.01);
}

TEST_F(CustomUIButtonTest, RepeatGuardRefuses999msAndAccepts1000ms) {
    auto* b = MakeButton("A", {0, 0});
    Vector2 at = ScreenOf("Canvas/A");
    // Written by the press listener, which a refused press does not reach, so it holds the time of
    // the last accepted press.
    double acceptedAt = 0;
    b->onPress.AddListener([&] { acceptedAt = engine::Clock::RealtimeSeconds(); });
    int completes = 0;
    b->onComplete.AddListener([&] { ++completes; });
    // The guard counts real milliseconds; the press lands one frame after it is queued.
    auto pressAfter = [&](double seconds) {
        // Moves the clock to one frame before the wanted moment. If the last press was accepted at
        // 10.000 s and a frame lasts 0.020 s, a gap of 0.999 sets the clock to 10.979, and the
        // press lands at 10.999.
        engine::Clock::AdvanceFake(acceptedAt + seconds - h.frameTime() - engine::Clock::RealtimeSeconds());
        input.Press(at);
    };
    // The first tap sets acceptedAt, from which the later gaps are measured.
    input.Tap(at);
    ASSERT_EQ(completes, 1);
    events.clear();
    h.ClearLog();

    pressAfter(0.999);
    EXPECT_TRUE(h.HasLog("연타하지마세요", engine::LogType::Log));
    EXPECT_TRUE(events.empty());  // no press event, no sound, no scaling
    input.Release();
    // The release event fires even after a refused press, but no complete follows. A listener must
    // not assume that a release had a press before it.
    EXPECT_EQ(events, (std::vector<std::string>{"A:release"}));
    EXPECT_EQ(completes, 1);

    events.clear();
    h.ClearLog();
    // The extra 0.2 ms keeps floating-point rounding from turning a gap of 1000 ms into one just
    // below it.
    pressAfter(1.0002);
    EXPECT_FALSE(h.HasLog("연타하지마세요", engine::LogType::Log));
    input.Release();
    EXPECT_EQ(events, (std::vector<std::string>{"A:press", "A:release", "A:complete"}));

    // The accepted press restarted the guard.
    events.clear();
    pressAfter(0.5);
    // About 1.5 s have passed since the first accepted press but 0.5 s since the second, so a
    // refusal means the guard counts from the latest one.
    EXPECT_TRUE(h.HasLog("연타하지마세요", engine::LogType::Log));
}

TEST_F(CustomUIButtonTest, DragOffAndBackOn) {
    auto* b = MakeButton("A", {0, 0});
    Vector2 at = ScreenOf("Canvas/A");
    // The button reaches 100 units either side of its centre, so a shift of 400 is meant to land
    // well outside it.
    Vector2 off = at + Vector2{400, 0};

    input.Press(at);
    h.RunFor(0.5);
    input.Move(off);
    h.RunFor(0.5);
    EXPECT_NEAR(SizeOf(b).x, 200, 0.01);  // back to the released look on exit
    // Letting go outside gives a release without a complete: dragging off is how the user backs
    // out.
    input.Release();
    EXPECT_EQ(events, (std::vector<std::string>{"A:press", "A:release"}));

    events.clear();
    // Waits out the one-second repeat guard; without it the next press would be refused.
    h.RunFor(1.1);
    input.Press(at);
    input.Move(off);
    input.Move(at);
    h.RunFor(0.5);
    // The look and the click part ways here: returning does not shrink the button again, yet the
    // release over it still completes.
    EXPECT_NEAR(SizeOf(b).x, 200, 0.01);  // stays released while back on
    input.Release();
    EXPECT_EQ(events, (std::vector<std::string>{"A:press", "A:release", "A:complete"}));
}

// Calls OnComplete directly, so neither the pointer path nor the repeat guard can be what stops
// the second call.
TEST_F(CustomUIButtonTest, OnceOnlyButtonReArmsWhenEnabledAgain) {
    auto* b = MakeButton("A", {0, 0});
    b->once = true;
    int completes = 0;
    b->onComplete.AddListener([&] { ++completes; });
    b->OnComplete();
    b->OnComplete();
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(b->PlayedOnce());
    // Disabling and enabling clears the played flag, so a panel that is shown again gets a working
    // button.
    b->gameObject()->SetActive(false);
    b->gameObject()->SetActive(true);
    EXPECT_FALSE(b->PlayedOnce());
    b->OnComplete();
    EXPECT_EQ(completes, 2);
}

// The corner pivot (0, 1) differs from the centre used while pressed, so a pivot that was not
// restored would show.
TEST_F(CustomUIButtonTest, QuickReleaseOfScaleBasedButtonKeepsItsOwnPivot) {
    auto* b = MakeButton("A", {0, 0}, true, {0, 1});
    auto* rt = RectTransform::Of(b->transform());
    Vector2 at = ScreenOf("Canvas/A");
    input.Press(at);
    // The press moves the pivot to the centre, which makes the scaling shrink the button towards
    // its middle.
    EXPECT_EQ(rt->pivot(), Vector2(0.5f, 0.5f));
    // Release starts while the press tween still runs. The pivot to restore is the one from before
    // the press, not the temporary centre.
    input.Release();  // well within the 0.3 s press tween
    h.RunFor(0.8);
    EXPECT_EQ(rt->pivot(), Vector2(0, 1));
    EXPECT_EQ(rt->localScale(), Vector3(1, 1, 1));
}

TEST_F(CustomUIButtonTest, ClickPlaysTheBuiltInClipOnItsOwnObject) {
    auto* b = MakeButton("A", {0, 0});
    input.Press(ScreenOf("Canvas/A"));
    // Asserted before use, because the next lines read through the audio source.
    ASSERT_TRUE(b->audioSource);
    EXPECT_EQ(b->audioSource->gameObject()->name, "CustomUI Button Instance SoundSource");
    EXPECT_TRUE(b->audioSource->isPlaying());
}

class BackKeyTest : public CustomUIButtonTest {
protected:
    // The button is added first, since a back key finding no button does not join the list. The
    // buttons overlap on screen, which is harmless because these tests use no pointer.
    CustomUIButton* WithBackKey(const std::string& name) {
        auto* b = MakeButton(name, {0, 0});
        b->gameObject()->AddComponent<BackKey>();
        return b;
    }
};

// Back keys form a stack: the one enabled last answers Escape.
TEST_F(BackKeyTest, NewestEntryCompletesAndReEnablingMovesToTop) {
    auto* a = WithBackKey("A");
    auto* b = WithBackKey("B");
    h.Step();
    input.PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(events, (std::vector<std::string>{"B:complete"}));

    events.clear();
    // Disabling takes B off the list, so the same key now reaches A.
    b->gameObject()->SetActive(false);
    input.PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(events, (std::vector<std::string>{"A:complete"}));

    events.clear();
    // B comes back first and A after it, which puts A on top although it was created earlier.
    // Order follows enabling, not creation.
    b->gameObject()->SetActive(true);
    a->gameObject()->SetActive(false);
    a->gameObject()->SetActive(true);
    h.Step();
    input.PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(events, (std::vector<std::string>{"A:complete"}));
}

TEST_F(BackKeyTest, OneReleaseCompletesOneButtonEvenWhenTheHandlerHidesItsPanel) {
    WithBackKey("A");
    auto* b = WithBackKey("B");
    // Hiding the button inside its own handler takes it off the list at once and makes A the
    // newest, while the release that caused it is still being handled.
    b->onComplete.AddListener([b] { b->gameObject()->SetActive(false); });
    h.Step();
    input.PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(events, (std::vector<std::string>{"B:complete"}));
    // A second, separate key press is what reaches A.
    input.PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(events, (std::vector<std::string>{"B:complete", "A:complete"}));
}

// The handler of the newest button changes the list in the middle of the frame's updates;
// the same release must not reach a back key that updates later in that frame.
TEST_F(BackKeyTest, OneReleaseCompletesOneButtonWhateverTheUpdateOrder) {
    struct Case {
        const char* name;
        bool handlerShowsNewer;  // else the handler hides its own button
    };
    // The first case uncovers an older button during the update, the second puts a newer one on
    // top. In both, some other back key becomes the newest while the release is still current.
    for (Case c : {Case{"B updates before A and hides itself", false}, Case{"B shows a newer C", true}}) {
        SCOPED_TRACE(c.name);
        events.clear();
        // The name differs between the passes, so an event of the first pass cannot be taken for
        // one of the second.
        CustomUIButton* b = WithBackKey("B" + std::string(c.handlerShowsNewer ? "2" : "1"));
        CustomUIButton* a = WithBackKey("A");
        CustomUIButton* newer = c.handlerShowsNewer ? WithBackKey("C") : nullptr;
        h.Step();  // every back key has started and updates each frame
        // List A then B, while B's back key still updates first.
        b->gameObject()->SetActive(false);
        b->gameObject()->SetActive(true);
        // C has started but leaves the list here. The handler switches it back on, which makes it
        // the newest in the middle of the update.
        if (newer) newer->gameObject()->SetActive(false);
        b->onComplete.AddListener([b, newer] {
            if (newer)
                newer->gameObject()->SetActive(true);
            else
                b->gameObject()->SetActive(false);
        });
        input.PressKey(engine::KeyCode::Escape);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0], b->gameObject()->name + ":complete");
        input.PressKey(engine::KeyCode::Escape);
        ASSERT_EQ(events.size(), 2u);
        // The next press goes to whichever is now on top: C where it was shown, otherwise A, since
        // B hid itself.
        EXPECT_EQ(events[1], (newer ? "C" : "A") + std::string(":complete"));
        for (auto* x : {a, b, newer})
            if (x) engine::Object::Destroy(x->gameObject());
        // A frame lets the destruction finish, so the next pass does not share the list with old
        // entries.
        h.Step();
    }
}

// Escape completes the button even with Interactouble off, so that flag does not block this path.
// The once flag does: the second press adds nothing.
TEST_F(BackKeyTest, BackKeyIgnoresInteractableAndHonoursOnce) {
    auto* a = WithBackKey("A");
    a->Interactouble = false;
    a->once = true;
    h.Step();
    input.PressKey(engine::KeyCode::Escape);
    input.PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(events, (std::vector<std::string>{"A:complete"}));
}

TEST_F(BackKeyTest, BackKeyWithoutButtonNeverEntersTheList) {
    auto* go = engine::GameObject::Create("Lonely");
    go->AddComponent<BackKey>();
    // The list is static and shared by all back keys, so this also relies on no entries being left
    // over from earlier tests.
    EXPECT_TRUE(BackKey::Entries().empty());
}

}  // namespace
