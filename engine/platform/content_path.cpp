/*
 * Resolves relative paths beneath a root folder, refusing those that lead out of it, and reads
 * whole files into strings.
 */
#include "engine/platform/content_path.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/application.h"

namespace engine {
namespace fs = std::filesystem;

std::optional<std::string> ResolveUnder(const std::string& root, const std::string& relative) {
    if (root.empty() || relative.empty()) return std::nullopt;
    fs::path rel(relative);
    // Joining an absolute path would replace the root altogether.
    if (rel.is_absolute() || rel.has_root_name()) return std::nullopt;
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    std::error_code ec;
    // Resolves links in the part that exists and accepts a missing tail, so the file need not
    // exist yet.
    fs::path base = fs::weakly_canonical(fs::path(root), ec);
    if (ec) return std::nullopt;
    fs::path full = fs::weakly_canonical(base / rel, ec);
    if (ec) return std::nullopt;
    // A link inside the root may still point elsewhere: compare the resolved prefixes.
    auto b = base.begin(), f = full.begin();
    // Compares whole components, so "/data/content2" does not pass for the root "/data/content".
    for (; b != base.end(); ++b, ++f)
        if (f == full.end() || *b != *f) return std::nullopt;
    return full.string();
}

std::optional<std::string> ResolveContentPath(const std::string& relative) {
    return ResolveUnder(Application::contentPath, relative);
}

bool ReadTextFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    // On failure to open, out keeps its old value.
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

}  // namespace engine
