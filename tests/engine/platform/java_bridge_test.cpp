/*
 * Runs the Java bridge against a scripted runtime that records calls, returns prepared answers and
 * sends replies as messages to named game objects. Tests first set up rules for a class and
 * method, then call through AndroidJavaClass and AndroidJavaObject, and finally inspect the call
 * log or the messages received. Replies arrive inside the call itself, or after a number of frames
 * or seconds as the harness steps. With no runtime or no such class, objects are null and calls on
 * them give zero values.
 */
#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/platform/java_bridge.h"
#include "engine/testing/harness.h"
#include "engine/testing/scripted_java_runtime.h"

namespace engine::java {
namespace {
using testing::ScriptedJavaRuntime;

constexpr const char* kUtil = "com.morvo.plugin.Util";

class Receiver : public Behaviour {
public:
    std::vector<std::string> got;
    // The handler is registered in Awake, so the component has to be added before a reply arrives.
    // The "closed:" prefix shows that the text passed through this handler.
    void Awake() override {
        RegisterMessage("ClosedInterstitial", [this](const std::string& t) { got.push_back("closed:" + t); });
    }
};

using JavaBridgeTest = testing::EngineTest;

TEST_F(JavaBridgeTest, WithoutTheClassEverythingIsNull) {
    SetRuntime(nullptr);  // the desktop
    AndroidJavaClass none(kUtil);
    EXPECT_TRUE(none.isNull());
    auto inst = none.CallStatic<AndroidJavaObject>("getInstance");
    EXPECT_TRUE(inst.isNull());
    EXPECT_EQ(inst.Call<int>("getVersion"), 0);
    EXPECT_FALSE(inst.Call<bool>("isWifiConnected"));
    EXPECT_EQ(inst.Call<std::string>("getContury"), "");
    inst.Call("init", 1);  // does nothing, does not crash

    // A scripted runtime that lacks the class behaves the same.
    auto& rt = ScriptedJavaRuntime::Current();
    EXPECT_TRUE(AndroidJavaClass(kUtil).isNull());
    // Looking up a missing class leaves no entry in the call log.
    EXPECT_TRUE(rt.calls().empty());
}

TEST_F(JavaBridgeTest, RecordsCallsAndAnswers) {
    auto& rt = ScriptedJavaRuntime::Current();
    rt.DefineClass(kUtil);
    auto activity = rt.NewObject("android.app.Activity");
    // Setting a static field is enough for the class to be found; it is not defined separately.
    rt.SetStaticField("com.unity3d.player.UnityPlayer", "currentActivity", activity);
    rt.On(kUtil, "getVersion").Returns(int32_t{42});
    // The answer is computed from the call's own arguments. The call below passes none, so it
    // yields true.
    rt.On(kUtil, "isGdprSettingRequired").Answer([](const testing::JavaCall& c) { return Value(c.args.empty()); });

    auto act = AndroidJavaClass("com.unity3d.player.UnityPlayer").GetStatic<AndroidJavaObject>("currentActivity");
    ASSERT_FALSE(act.isNull());
    // getInstance has no rule but still gives a non-null object, and calls on that object match
    // the rules set for the class name.
    auto util = AndroidJavaClass(kUtil).CallStatic<AndroidJavaObject>("getInstance");
    ASSERT_FALSE(util.isNull());
    util.Call("init", act, false);
    EXPECT_EQ(util.Call<int>("getVersion"), 42);
    EXPECT_EQ(util.Call<int64_t>("getVersion"), 42);  // widened as Java would box it
    EXPECT_TRUE(util.Call<bool>("isGdprSettingRequired"));
    util.Call("setLocalPush", std::string("{\"key\":1}"), 1.5f, int64_t{7});

    ASSERT_EQ(rt.CallCount(kUtil, "init"), 1);
    EXPECT_EQ(rt.CallsTo(kUtil, "init")[0].ToString(), "com.morvo.plugin.Util.init(android.app.Activity@2, false)");
    // The text form marks floats with f and 64-bit integers with L, and leaves quotes inside a
    // string unescaped.
    EXPECT_EQ(rt.CallsTo(kUtil, "setLocalPush")[0].ToString(),
              "com.morvo.plugin.Util.setLocalPush(\"{\"key\":1}\", 1.5f, 7L)");
    // The static field was read earlier, yet the first entry is getInstance: field reads are not
    // logged as calls.
    EXPECT_EQ(rt.calls().front().method, "getInstance");
    EXPECT_TRUE(rt.calls().front().isStatic);
}

TEST_F(JavaBridgeTest, RepliesReachTheNamedObjectAtOnceOrLater) {
    auto* go = GameObject::Create("AndroidManager");
    auto* rx = go->AddComponent<Receiver>();
    auto& rt = ScriptedJavaRuntime::Current();
    const char* ads = "com.morvo.plugin.AdmobManager";
    rt.On(ads, "showInterstitial").Reply("AndroidManager", "ClosedInterstitial", "now");
    rt.On(ads, "showReward").Reply("AndroidManager", "ClosedInterstitial", "frames").AfterFrames(2);
    rt.On(ads, "hideBannerView").Reply("AndroidManager", "ClosedInterstitial", "seconds").AfterSeconds(0.5);
    auto inst = AndroidJavaClass(ads).CallStatic<AndroidJavaObject>("getInstance");

    inst.Call("showInterstitial", std::string("unit"));
    // Without a delay the reply is delivered inside Call, before any frame is stepped.
    EXPECT_EQ(rx->got, std::vector<std::string>{"closed:now"});

    rx->got.clear();
    inst.Call("showReward", std::string("unit"), std::string("TestType"));
    inst.Call("hideBannerView");
    h.Step();
    EXPECT_TRUE(rx->got.empty());
    h.Step();
    EXPECT_EQ(rx->got, std::vector<std::string>{"closed:frames"});
    // The half second has been running since hideBannerView was called, so the two steps above
    // count towards it. They must take under 0.1 s together for the reply to be still pending
    // after this 0.4 s.
    h.RunFor(0.4);
    EXPECT_EQ(rx->got.size(), 1u);
    h.RunFor(0.1);
    EXPECT_EQ(rx->got, (std::vector<std::string>{"closed:frames", "closed:seconds"}));
    EXPECT_EQ(rt.pendingReplies(), 0u);
}

TEST_F(JavaBridgeTest, ReplyToAMissingObjectIsLoggedNotFatal) {
    auto& rt = ScriptedJavaRuntime::Current();
    // No object of this name exists. The name is resolved at delivery one frame later, so the call
    // itself succeeds and the log line appears after the step.
    rt.On(kUtil, "showIntroVideo").Reply("AndroidManager", "OnIntroVideoFinished", "").AfterFrames(1);
    AndroidJavaClass(kUtil).CallStatic<AndroidJavaObject>("getInstance").Call("showIntroVideo");
    h.Step();
    EXPECT_TRUE(h.HasLogContaining("no object named \"AndroidManager\""));
}

}  // namespace
}  // namespace engine::java
