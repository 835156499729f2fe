#pragma once
// A text or binary file among the built-in resources or in an asset bundle.
#include <string>

namespace engine {

class TextAsset {
public:
    TextAsset(std::string name, std::string bytes) : name_(std::move(name)), bytes_(std::move(bytes)) {}
    const std::string& name() const { return name_; }
    // The file's content as stored (UTF-8 text for text files).
    const std::string& text() const { return bytes_; }
    const std::string& bytes() const { return bytes_; }

private:
    std::string name_;
    std::string bytes_;
};

}  // namespace engine
