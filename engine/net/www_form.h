#pragma once
// Form fields for a POST, URL-encoded in insertion order.
#include <string>
#include <utility>
#include <vector>

namespace engine {

class WWWForm {
public:
    void AddField(const std::string& name, const std::string& value) { fields_.emplace_back(name, value); }
    void AddField(const std::string& name, int value) { AddField(name, std::to_string(value)); }
    const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }
    // "a=1&b=x+y": application/x-www-form-urlencoded, UTF-8 bytes percent-encoded.
    std::string Encode() const;
    static std::string contentType() { return "application/x-www-form-urlencoded"; }
    // One component: letters, digits and "-._*" kept, space as "+", every other byte as %XX.
    static std::string EscapeComponent(const std::string& s);

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace engine
