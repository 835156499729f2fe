#pragma once
// Identity a tween can be tagged with and later killed, completed or paused by: a number, a
// text or an engine object. Number 5 and text "5" are different ids; an object id is its
// instance id, which is never reused, so it stays distinct after the object is destroyed.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/object.h"

namespace engine::tween {

class TweenId {
public:
    enum class Kind : uint8_t { None, Number, Text, Object };

    TweenId() = default;
    TweenId(int v) : kind_(Kind::Number), num_(v) {}
    TweenId(long long v) : kind_(Kind::Number), num_(v) {}
    TweenId(const char* s) : kind_(s ? Kind::Text : Kind::None), text_(s ? s : "") {}
    TweenId(std::string s) : kind_(Kind::Text), text_(std::move(s)) {}
    TweenId(const Object* o) : kind_(o ? Kind::Object : Kind::None), num_(o ? o->GetInstanceID() : 0) {}

    Kind kind() const { return kind_; }
    bool empty() const { return kind_ == Kind::None; }
    long long number() const { return num_; }
    const std::string& text() const { return text_; }
    // A number id written as decimal text: the text id that some callers tag with instead
    // (a different id from the number itself). Other ids come back unchanged.
    TweenId AsText() const { return kind_ == Kind::Number ? TweenId(std::to_string(num_)) : *this; }

    friend bool operator==(const TweenId& a, const TweenId& b) {
        if (a.kind_ != b.kind_) return false;
        if (a.kind_ == Kind::Text) return a.text_ == b.text_;
        return a.num_ == b.num_;
    }

private:
    Kind kind_ = Kind::None;
    long long num_ = 0;
    std::string text_;
};

}  // namespace engine::tween
