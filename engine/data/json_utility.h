#pragma once
// Plain records to and from JSON. A record declares its serialised fields once, in order:
//
//   struct PushData {
//       std::string key, title;
//       float duration = 0;
//       bool isTest = false;
//       ENGINE_JSON_FIELDS(PushData, key, title, duration, isTest)
//   };
//   struct MoreAppRequest : InitRequest {
//       std::string last_key;
//       ENGINE_JSON_FIELDS_DERIVED(MoreAppRequest, InitRequest, last_key)
//   };
//
// Field types: bool, integers, float, double, enumerations (as numbers), std::string,
// std::vector of any of these, and other records. ToJson writes compact JSON in declaration
// order (base fields first) with the shortest text that reads back to the same float;
// FromJson reads members by name, ignores unknown ones and keeps the defaults of missing ones
// and of members whose JSON type does not fit. The generic tree is nlohmann::json.
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/debug.h"

namespace engine {

template <typename C, typename M>
struct JsonField {
    const char* name;
    M C::*member;
};

namespace json_detail {

template <typename T, typename = void>
struct IsRecord : std::false_type {};
template <typename T>
struct IsRecord<T, std::void_t<decltype(T::EngineJsonFields())>> : std::true_type {};
template <typename T>
struct IsVector : std::false_type {};
template <typename E, typename A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <typename F>
void AppendNumber(std::string& out, F v) {
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }  // JSON has no NaN or infinity
    // "-0" would read back as the integer 0: the sign needs a fraction to survive.
    if (v == 0 && std::signbit(v)) {
        out += "-0.0";
        return;
    }
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

inline void AppendString(std::string& out, const std::string& s) {
    out += nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

template <typename T>
void Write(std::string& out, const T& v);

template <typename T>
void WriteRecord(std::string& out, const T& obj) {
    out += '{';
    bool first = true;
    auto one = [&](const auto& f) {
        if (!first) out += ',';
        first = false;
        AppendString(out, f.name);
        out += ':';
        Write(out, obj.*(f.member));
    };
    std::apply([&](const auto&... f) { (one(f), ...); }, T::EngineJsonFields());
    out += '}';
}

template <typename T>
void Write(std::string& out, const T& v) {
    if constexpr (std::is_same_v<T, bool>)
        out += v ? "true" : "false";
    else if constexpr (std::is_enum_v<T>)
        out += std::to_string(static_cast<std::underlying_type_t<T>>(v));
    else if constexpr (std::is_integral_v<T>)
        out += std::to_string(v);
    else if constexpr (std::is_floating_point_v<T>)
        AppendNumber(out, v);
    else if constexpr (std::is_same_v<T, std::string>)
        AppendString(out, v);
    else if constexpr (IsVector<T>::value) {
        out += '[';
        for (size_t i = 0; i < v.size(); ++i) {
            if (i) out += ',';
            Write(out, static_cast<const typename T::value_type&>(v[i]));
        }
        out += ']';
    } else if constexpr (IsRecord<T>::value)
        WriteRecord(out, v);
    else
        static_assert(IsRecord<T>::value, "JsonUtility: unsupported field type");
}

template <typename I>
bool ReadInteger(const nlohmann::json& j, I& v) {
    using L = std::numeric_limits<I>;
    if (j.is_number_unsigned()) {
        auto u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(L::max())) return false;
        v = static_cast<I>(u);
        return true;
    }
    if (j.is_number_integer()) {
        auto s = j.get<int64_t>();
        if constexpr (std::is_signed_v<I>) {
            if (s < static_cast<int64_t>(L::min()) || s > static_cast<int64_t>(L::max())) return false;
        } else if (s < 0)
            return false;
        v = static_cast<I>(s);
        return true;
    }
    return false;
}

template <typename T>
void Read(const nlohmann::json& j, T& v);

template <typename T>
void ReadRecord(const nlohmann::json& j, T& obj) {
    if (!j.is_object()) return;
    auto one = [&](const auto& f) {
        auto it = j.find(f.name);
        if (it != j.end()) Read(*it, obj.*(f.member));
    };
    std::apply([&](const auto&... f) { (one(f), ...); }, T::EngineJsonFields());
}

template <typename T>
void Read(const nlohmann::json& j, T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean()) v = j.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> u{};
        if (ReadInteger(j, u)) v = static_cast<T>(u);
    } else if constexpr (std::is_integral_v<T>)
        ReadInteger(j, v);
    else if constexpr (std::is_floating_point_v<T>) {
        if (j.is_number()) v = j.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_string()) v = j.get<std::string>();
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return;
        T items;
        items.reserve(j.size());
        for (auto& e : j) {
            typename T::value_type item{};
            Read(e, item);
            items.push_back(std::move(item));
        }
        v = std::move(items);
    } else if constexpr (IsRecord<T>::value)
        ReadRecord(j, v);
    else
        static_assert(IsRecord<T>::value, "JsonUtility: unsupported field type");
}

}  // namespace json_detail

class JsonUtility {
public:
    template <typename T>
    static std::string ToJson(const T& obj) {
        static_assert(json_detail::IsRecord<T>::value, "ToJson takes a record with ENGINE_JSON_FIELDS");
        std::string out;
        json_detail::WriteRecord(out, obj);
        return out;
    }

    // A new record from the text; std::nullopt (and a logged error) when the text is not a
    // JSON object.
    template <typename T>
    static std::optional<T> FromJson(const std::string& text) {
        T obj{};
        if (!FromJsonOverwrite(text, obj)) return std::nullopt;
        return obj;
    }

    // Reads the text's members into obj; obj is untouched when the text is not a JSON object.
    template <typename T>
    static bool FromJsonOverwrite(const std::string& text, T& obj) {
        static_assert(json_detail::IsRecord<T>::value, "FromJson takes a record with ENGINE_JSON_FIELDS");
        auto tree = ParseTree(text);
        if (!tree || !tree->is_object()) {
            Debug::LogError("JsonUtility: cannot read the text as a JSON object: " + Excerpt(text));
            return false;
        }
        json_detail::ReadRecord(*tree, obj);
        return true;
    }

    // The generic tree, or std::nullopt when the text is not JSON. Logs nothing: callers use it
    // to probe replies that may be HTML or empty.
    static std::optional<nlohmann::json> ParseTree(const std::string& text);

private:
    static std::string Excerpt(const std::string& text);
};

}  // namespace engine

// Variadic for-each with commas between the results (up to 256 fields).
#define ENGINE_JSON_PARENS ()
#define ENGINE_JSON_EXPAND(...) \
    ENGINE_JSON_EXPAND4(ENGINE_JSON_EXPAND4(ENGINE_JSON_EXPAND4(ENGINE_JSON_EXPAND4(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND4(...) \
    ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND3(...) \
    ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND2(...) \
    ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND1(...) __VA_ARGS__
#define ENGINE_JSON_FOR_EACH(macro, ...) __VA_OPT__(ENGINE_JSON_EXPAND(ENGINE_JSON_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define ENGINE_JSON_FOR_EACH_HELPER(macro, a1, ...) \
    macro(a1) __VA_OPT__(, ENGINE_JSON_FOR_EACH_AGAIN ENGINE_JSON_PARENS(macro, __VA_ARGS__))
#define ENGINE_JSON_FOR_EACH_AGAIN() ENGINE_JSON_FOR_EACH_HELPER
#define ENGINE_JSON_FIELD_ENTRY(m) \
    ::engine::JsonField<EngineJsonSelf_, decltype(EngineJsonSelf_::m)> { #m, &EngineJsonSelf_::m }

#define ENGINE_JSON_FIELDS(Type, ...)                                                       \
    static auto EngineJsonFields() {                                                        \
        using EngineJsonSelf_ = Type;                                                       \
        return std::make_tuple(ENGINE_JSON_FOR_EACH(ENGINE_JSON_FIELD_ENTRY, __VA_ARGS__)); \
    }
#define ENGINE_JSON_FIELDS_DERIVED(Type, Base, ...)                                                         \
    static auto EngineJsonFields() {                                                                        \
        using EngineJsonSelf_ = Type;                                                                       \
        return std::tuple_cat(Base::EngineJsonFields(),                                                     \
                              std::make_tuple(ENGINE_JSON_FOR_EACH(ENGINE_JSON_FIELD_ENTRY, __VA_ARGS__))); \
    }
