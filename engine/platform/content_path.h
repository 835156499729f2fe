#pragma once
// Built-in content lives under Application::contentPath; loaders resolve their relative
// paths here so that no name (from data or a caller) can reach outside that folder.
#include <optional>
#include <string>

namespace engine {

// The file for `relative` below `root`, or nothing when the path is absolute, climbs out
// with "..", or (through links) lands outside the root.
std::optional<std::string> ResolveUnder(const std::string& root, const std::string& relative);
// The same below Application::contentPath.
std::optional<std::string> ResolveContentPath(const std::string& relative);
// Whole file as text; false when it cannot be read.
bool ReadTextFile(const std::string& path, std::string& out);

}  // namespace engine
