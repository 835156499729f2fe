/*
 * Stands in for Java by looking up test-declared classes, objects and rules. Static and instance
 * calls meet in Dispatch, which records the call, finds the rule for its class and method,
 * computes the result and then sends the rule's replies. Send delivers a reply at once or parks it
 * in pending_, which Tick works through in the input phase. Setup and teardown hooks registered at
 * static initialization replace and drop the shared instance around each test.
 */
#include "engine/testing/scripted_java_runtime.h"

#include "engine/core/game_object.h"
#include "engine/core/systems.h"
#include "engine/core/time.h"
#include "engine/testing/harness.h"

namespace engine::testing {
namespace {
// A function-local static is built on first use, so it does not depend on initialization order
// between source files.
std::shared_ptr<ScriptedJavaRuntime>& Installed() {
    static std::shared_ptr<ScriptedJavaRuntime> r;
    return r;
}

const bool kRegistered = [] {
    Harness::AddSetupHook("ScriptedJavaRuntime", [](Harness&) { ScriptedJavaRuntime::InstallFresh(); });
    Harness::AddTeardownHook("ScriptedJavaRuntime", [](Harness&) {
        // Detached from the bridge before the shared instance is dropped.
        java::SetRuntime(nullptr);
        Installed().reset();
    });
    return true;
}();
}  // namespace

std::string JavaCall::ToString() const {
    std::string s = className + "." + method + "(";
    for (size_t i = 0; i < args.size(); ++i) s += (i ? ", " : "") + java::ToString(args[i]);
    return s + ")";
}

ScriptedJavaRuntime::Rule& ScriptedJavaRuntime::Rule::Reply(std::string object, std::string method, std::string text) {
    replies_.push_back({std::move(object), std::move(method), std::move(text)});
    return *this;
}
ScriptedJavaRuntime::Rule& ScriptedJavaRuntime::Rule::AfterFrames(int frames) {
    // Applies to the latest Reply, so the delay must follow it in the chain; with no reply yet it
    // does nothing.
    if (!replies_.empty()) replies_.back().frames = frames;
    return *this;
}
ScriptedJavaRuntime::Rule& ScriptedJavaRuntime::Rule::AfterSeconds(double seconds) {
    if (!replies_.empty()) replies_.back().seconds = seconds;
    return *this;
}

void ScriptedJavaRuntime::InstallFresh() {
    (void)kRegistered;
    Installed() = std::make_shared<ScriptedJavaRuntime>();
    java::SetRuntime(Installed());
    Systems::Add(Phase::Input, "ScriptedJavaRuntime", [] {
        // Looks the instance up on every run instead of capturing it, and ticks only while it is
        // still the bridge's active runtime.
        if (auto& r = Installed(); r && java::GetRuntime() == r.get()) r->Tick();
    });
}

ScriptedJavaRuntime& ScriptedJavaRuntime::Current() {
    // An engine reset inside a test removes the runtime; put a fresh one back.
    if (!Installed() || java::GetRuntime() != Installed().get()) InstallFresh();
    return *Installed();
}

java::ObjectRef ScriptedJavaRuntime::NewObject(const std::string& className) {
    java::ObjectRef r{nextId_++, className};
    // Creates an empty field table, which marks the id as known; Call rejects objects without one.
    fields_[r.id];
    return r;
}

java::ObjectRef ScriptedJavaRuntime::DefineClass(const std::string& className) {
    auto& c = classes_[className];
    // Ids are handed out from 1, so 0 means no singleton exists yet. Declaring the class again
    // returns the same object.
    if (c.singleton.id == 0) c.singleton = NewObject(className);
    return c.singleton;
}

void ScriptedJavaRuntime::SetStaticField(const std::string& className, const std::string& field, java::Value v) {
    DefineClass(className);
    classes_[className].staticFields[field] = std::move(v);
}

void ScriptedJavaRuntime::SetField(const java::ObjectRef& obj, const std::string& field, java::Value v) {
    fields_[obj.id][field] = std::move(v);
}

ScriptedJavaRuntime::Rule& ScriptedJavaRuntime::On(const std::string& className, const std::string& method) {
    DefineClass(className);
    // Creates the rule on first use and returns the stored one afterwards, so a second On for the
    // same method adds to its replies. Overloads and static and instance calls share one rule,
    // since arguments are not part of the key.
    return rules_[{className, method}];
}

std::vector<JavaCall> ScriptedJavaRuntime::CallsTo(const std::string& className, const std::string& method) const {
    std::vector<JavaCall> out;
    for (auto& c : calls_)
        if (c.className == className && c.method == method) out.push_back(c);
    return out;
}

int ScriptedJavaRuntime::CallCount(const std::string& className, const std::string& method) const {
    return static_cast<int>(CallsTo(className, method).size());
}

void ScriptedJavaRuntime::Send(const Reply& r) {
    if (r.frames <= 0 && r.seconds <= 0) {
        SendMessage(r.object, r.method, r.text);
        return;
    }
    // With both delays set, both must pass. The due time is fixed here, from the unscaled clock at
    // the time of sending.
    pending_.push_back({r, r.frames, Time::unscaledTime + r.seconds});
}

void ScriptedJavaRuntime::Tick() {
    // Replies may trigger calls that queue more replies; deliver what was due at the start.
    auto list = std::move(pending_);
    // Emptied before delivery so that replies queued by a handler collect here and wait for a
    // later Tick.
    pending_.clear();
    std::vector<Pending> keep;
    for (auto& p : list) {
        bool due = true;
        // Counts down once per Tick: with frames = 2 the first Tick leaves 1 and keeps the reply,
        // the second reaches 0 and delivers it.
        if (p.reply.frames > 0 && --p.framesLeft > 0) due = false;
        // The small tolerance keeps rounding in the summed clock from delaying a reply by a frame.
        if (p.reply.seconds > 0 && Time::unscaledTime + 1e-6 < p.dueTime) due = false;
        if (due)
            SendMessage(p.reply.object, p.reply.method, p.reply.text);
        else
            keep.push_back(p);
    }
    for (auto& p : keep) pending_.push_back(p);
}

java::Value ScriptedJavaRuntime::Dispatch(JavaCall call) {
    // Recorded before the rule lookup, so calls without a rule show up in calls() too.
    calls_.push_back(call);
    auto it = rules_.find({call.className, call.method});
    if (it == rules_.end()) {
        // The singleton is there because CallStatic has already checked that the class was
        // declared.
        if (call.isStatic && call.method == "getInstance") return classes_[call.className].singleton;
        return {};
    }
    // Copy: an answer may change the rules.
    Rule rule = it->second;
    // An Answer function takes precedence over a Returns value.
    java::Value result = rule.answer_ ? rule.answer_(call) : rule.result_;
    for (auto& r : rule.replies_) Send(r);
    return result;
}

bool ScriptedJavaRuntime::HasClass(const std::string& className) { return classes_.count(className) > 0; }

java::Value ScriptedJavaRuntime::CallStatic(const std::string& className, const std::string& method,
                                            const std::vector<java::Value>& args) {
    // A call on an undeclared class returns an empty value and is not recorded.
    if (!HasClass(className)) return {};
    return Dispatch({className, method, args, true, 0});
}

java::Value ScriptedJavaRuntime::GetStatic(const std::string& className, const std::string& field) {
    auto c = classes_.find(className);
    if (c == classes_.end()) return {};
    auto f = c->second.staticFields.find(field);
    return f == c->second.staticFields.end() ? java::Value{} : f->second;
}

java::Value ScriptedJavaRuntime::Call(const java::ObjectRef& obj, const std::string& method,
                                      const std::vector<java::Value>& args) {
    if (!fields_.count(obj.id)) return {};
    return Dispatch({obj.className, method, args, false, obj.id});
}

java::Value ScriptedJavaRuntime::Get(const java::ObjectRef& obj, const std::string& field) {
    auto o = fields_.find(obj.id);
    if (o == fields_.end()) return {};
    auto f = o->second.find(field);
    return f == o->second.end() ? java::Value{} : f->second;
}

}  // namespace engine::testing
