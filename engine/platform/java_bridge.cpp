/*
 * Stores one shared runtime and routes Java calls and field reads to it. Typed templates pack
 * arguments through the ToValue overloads, hand them to the Raw methods here, and convert the
 * returned Value back. The Raw methods look the runtime up again each time, so handles hold no
 * pointer to it and turn inert once it is removed.
 */
#include "engine/platform/java_bridge.h"

#include <fmt/format.h>

namespace engine::java {
namespace {
std::shared_ptr<Runtime>& R() {
    static std::shared_ptr<Runtime> r;
    return r;
}
}  // namespace

void SetRuntime(std::shared_ptr<Runtime> rt) { R() = std::move(rt); }
// The pointer is borrowed: SetRuntime drops the stored reference, so don't keep it across a change
// of runtime.
Runtime* GetRuntime() { return R().get(); }

std::string ToString(const Value& v) {
    return std::visit(
        [](const auto& x) -> std::string {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, std::monostate>)
                return "null";
            else if constexpr (std::is_same_v<X, bool>)
                return x ? "true" : "false";
            else if constexpr (std::is_same_v<X, int32_t>)
                return std::to_string(x);
            else if constexpr (std::is_same_v<X, int64_t>)
                return std::to_string(x) + "L";
            else if constexpr (std::is_same_v<X, float>)
                return fmt::format("{}f", x);
            else if constexpr (std::is_same_v<X, double>)
                return fmt::format("{}", x);
            else if constexpr (std::is_same_v<X, std::string>)
                return "\"" + x + "\"";
            else
                return x.id == 0 ? std::string("null") : x.className + "@" + std::to_string(x.id);
        },
        v);
}

namespace detail {
Value ToValue(bool v) { return v; }
Value ToValue(int32_t v) { return v; }
Value ToValue(int64_t v) { return v; }
Value ToValue(float v) { return v; }
Value ToValue(double v) { return v; }
// Without this overload a string literal would convert to bool, a built-in pointer conversion that
// beats building a std::string.
Value ToValue(const char* v) { return v ? Value(std::string(v)) : Value(); }
Value ToValue(const std::string& v) { return v; }
// A null handle is sent as the empty value, not as an ObjectRef with id 0.
Value ToValue(const AndroidJavaObject& v) { return v.isNull() ? Value() : Value(v.ref()); }
}  // namespace detail

Value AndroidJavaObject::CallRaw(const std::string& method, const std::vector<Value>& args) const {
    Runtime* rt = GetRuntime();
    if (isNull() || !rt) return {};
    return rt->Call(ref_, method, args);
}

Value AndroidJavaObject::GetRaw(const std::string& field) const {
    Runtime* rt = GetRuntime();
    if (isNull() || !rt) return {};
    return rt->Get(ref_, field);
}

AndroidJavaClass::AndroidJavaClass(std::string className) : name_(std::move(className)) {
    Runtime* rt = GetRuntime();
    // Asked once and remembered: a handle built before SetRuntime stays null even if the runtime
    // installed later has the class.
    exists_ = rt && rt->HasClass(name_);
}

Value AndroidJavaClass::CallStaticRaw(const std::string& method, const std::vector<Value>& args) const {
    Runtime* rt = GetRuntime();
    if (!exists_ || !rt) return {};
    return rt->CallStatic(name_, method, args);
}

Value AndroidJavaClass::GetStaticRaw(const std::string& field) const {
    Runtime* rt = GetRuntime();
    if (!exists_ || !rt) return {};
    return rt->GetStatic(name_, field);
}

}  // namespace engine::java
