#pragma once
// Calls into the app's Java side. Handles name a Java class or object of the installed
// runtime; without a runtime (the desktop) or for a class the runtime lacks, handles are
// null and every call on them does nothing and yields the type's default, as on a device
// without the native part. Replies from Java arrive as engine::SendMessage.
//
//   java::AndroidJavaClass util("com.morvo.plugin.Util");
//   java::AndroidJavaObject inst = util.CallStatic<java::AndroidJavaObject>("getInstance");
//   inst.Call("init", activity);
//   int v = inst.Call<int>("getVersion");
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine::java {

class AndroidJavaObject;

// One Java value. Object references are runtime ids (0 is null) with their class name.
struct ObjectRef {
    int64_t id = 0;
    std::string className;
};
using Value = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, ObjectRef>;

// "null", "true", "42", "42L", "1.5f", "\"text\"", "com.x.Cls@3" (for records and logs).
std::string ToString(const Value& v);

// What the engine asks of a Java virtual machine. Implementations: none on the desktop,
// the scripted runtime in tests.
class Runtime {
public:
    virtual ~Runtime() = default;
    virtual bool HasClass(const std::string& className) = 0;
    virtual Value CallStatic(const std::string& className, const std::string& method,
                             const std::vector<Value>& args) = 0;
    virtual Value GetStatic(const std::string& className, const std::string& field) = 0;
    virtual Value Call(const ObjectRef& obj, const std::string& method, const std::vector<Value>& args) = 0;
    virtual Value Get(const ObjectRef& obj, const std::string& field) = 0;
};

void SetRuntime(std::shared_ptr<Runtime> rt);
Runtime* GetRuntime();

namespace detail {
Value ToValue(bool v);
Value ToValue(int32_t v);
Value ToValue(int64_t v);
Value ToValue(float v);
Value ToValue(double v);
Value ToValue(const char* v);
Value ToValue(const std::string& v);
Value ToValue(const AndroidJavaObject& v);
template <typename T>
T FromValue(const Value& v);
template <typename... A>
std::vector<Value> Pack(const A&... a) {
    return {ToValue(a)...};
}
}  // namespace detail

class AndroidJavaObject {
public:
    AndroidJavaObject() = default;
    explicit AndroidJavaObject(ObjectRef ref) : ref_(std::move(ref)) {}
    bool isNull() const { return ref_.id == 0; }
    explicit operator bool() const { return !isNull(); }
    const ObjectRef& ref() const { return ref_; }
    const std::string& className() const { return ref_.className; }

    template <typename R = void, typename... A>
    R Call(const std::string& method, const A&... args) const {
        Value v = CallRaw(method, detail::Pack(args...));
        if constexpr (!std::is_void_v<R>) return detail::FromValue<R>(v);
    }
    template <typename R>
    R Get(const std::string& field) const {
        return detail::FromValue<R>(GetRaw(field));
    }

    Value CallRaw(const std::string& method, const std::vector<Value>& args) const;
    Value GetRaw(const std::string& field) const;

private:
    ObjectRef ref_;
};

class AndroidJavaClass {
public:
    explicit AndroidJavaClass(std::string className);
    // False when no runtime is installed or it has no such class.
    bool isNull() const { return !exists_; }
    const std::string& className() const { return name_; }

    template <typename R = void, typename... A>
    R CallStatic(const std::string& method, const A&... args) const {
        Value v = CallStaticRaw(method, detail::Pack(args...));
        if constexpr (!std::is_void_v<R>) return detail::FromValue<R>(v);
    }
    template <typename R>
    R GetStatic(const std::string& field) const {
        return detail::FromValue<R>(GetStaticRaw(field));
    }

    Value CallStaticRaw(const std::string& method, const std::vector<Value>& args) const;
    Value GetStaticRaw(const std::string& field) const;

private:
    std::string name_;
    bool exists_ = false;
};

namespace detail {
template <typename T>
T FromValue(const Value& v) {
    if constexpr (std::is_same_v<T, AndroidJavaObject>) {
        if (auto* r = std::get_if<ObjectRef>(&v)) return AndroidJavaObject(*r);
        return AndroidJavaObject();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (auto* s = std::get_if<std::string>(&v)) return *s;
        return {};
    } else if constexpr (std::is_same_v<T, bool>) {
        if (auto* b = std::get_if<bool>(&v)) return *b;
        return false;
    } else {
        static_assert(std::is_arithmetic_v<T>, "unsupported Java result type");
        // Numbers convert between widths as Java's boxing would when the caller asks for another.
        return std::visit(
            [](const auto& x) -> T {
                using X = std::decay_t<decltype(x)>;
                if constexpr (std::is_arithmetic_v<X> && !std::is_same_v<X, bool>)
                    return static_cast<T>(x);
                else
                    return T{};
            },
            v);
    }
}
}  // namespace detail

}  // namespace engine::java
