#pragma once
// The Java runtime of tests: classes and objects declared by the test, every call recorded
// with its arguments, answers returned and native replies sent to named objects through
// engine::SendMessage, at once or after frames or seconds of the virtual clock. The
// harness installs a fresh one for every test.
//
//   auto& java = ScriptedJavaRuntime::Current();
//   java.DefineClass("com.morvo.plugin.AdmobManager");
//   java.On("com.morvo.plugin.AdmobManager", "showInterstitial")
//       .Reply("AndroidManager", "ClosedInterstitial", "closed").AfterFrames(2);
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/java_bridge.h"

namespace engine::testing {

struct JavaCall {
    std::string className;
    std::string method;
    std::vector<java::Value> args;
    bool isStatic = false;
    int64_t objectId = 0;
    // "com.x.Util.init(com.x.Activity@1, false)"
    std::string ToString() const;
};

class ScriptedJavaRuntime : public java::Runtime {
public:
    struct Reply {
        std::string object, method, text;
        int frames = 0;
        double seconds = 0;
    };
    class Rule {
    public:
        Rule& Returns(java::Value v) {
            result_ = std::move(v);
            return *this;
        }
        // A native message sent when the method is called (at once unless delayed below).
        Rule& Reply(std::string object, std::string method, std::string text);
        Rule& AfterFrames(int frames);  // delays the last Reply
        Rule& AfterSeconds(double seconds);
        // Computes the result from the call (runs before the replies are sent).
        Rule& Answer(std::function<java::Value(const JavaCall&)> fn) {
            answer_ = std::move(fn);
            return *this;
        }

    private:
        friend class ScriptedJavaRuntime;
        java::Value result_;
        std::function<java::Value(const JavaCall&)> answer_;
        std::vector<ScriptedJavaRuntime::Reply> replies_;
    };

    // The runtime installed for the running test.
    static ScriptedJavaRuntime& Current();
    static void InstallFresh();

    // Declares a class; its static "getInstance" answers the class's singleton object
    // unless a rule says otherwise.
    java::ObjectRef DefineClass(const std::string& className);
    java::ObjectRef NewObject(const std::string& className);
    void SetStaticField(const std::string& className, const std::string& field, java::Value v);
    void SetField(const java::ObjectRef& obj, const std::string& field, java::Value v);
    // The answer of a method of a class (static or on its objects).
    Rule& On(const std::string& className, const std::string& method);

    const std::vector<JavaCall>& calls() const { return calls_; }
    std::vector<JavaCall> CallsTo(const std::string& className, const std::string& method) const;
    int CallCount(const std::string& className, const std::string& method) const;
    void ClearCalls() { calls_.clear(); }

    // Sends a native message now (frames = seconds = 0) or later.
    void Send(const Reply& r);
    void Tick();  // delivers what is due (runs in the input phase of every frame)
    size_t pendingReplies() const { return pending_.size(); }

    // java::Runtime
    bool HasClass(const std::string& className) override;
    java::Value CallStatic(const std::string& className, const std::string& method,
                           const std::vector<java::Value>& args) override;
    java::Value GetStatic(const std::string& className, const std::string& field) override;
    java::Value Call(const java::ObjectRef& obj, const std::string& method,
                     const std::vector<java::Value>& args) override;
    java::Value Get(const java::ObjectRef& obj, const std::string& field) override;

private:
    struct ClassDef {
        java::ObjectRef singleton;
        std::map<std::string, java::Value> staticFields;
    };
    struct Pending {
        Reply reply;
        int framesLeft;
        double dueTime;
    };
    java::Value Dispatch(JavaCall call);
    std::map<std::string, ClassDef> classes_;
    std::map<int64_t, std::map<std::string, java::Value>> fields_;
    std::map<std::pair<std::string, std::string>, Rule> rules_;
    std::vector<JavaCall> calls_;
    std::vector<Pending> pending_;
    int64_t nextId_ = 1;
};

}  // namespace engine::testing
