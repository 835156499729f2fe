#pragma once
#include <memory>
#include <string>

#include "engine/core/object.h"

namespace engine::ui {

// A font resource: a name and the file it comes from (loaded by the assets layer).
class Font : public Object {
public:
    Font(std::string fontName, std::string file) : path(std::move(file)) { name = std::move(fontName); }
    std::string path;
};

}  // namespace engine::ui
