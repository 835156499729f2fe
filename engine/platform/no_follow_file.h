#pragma once
// Files of the caches and packs in the data folders, read and written without following
// symbolic links: a link planted where a cache file belongs could otherwise make the game read
// or overwrite any file the process can reach. A link is logged and treated as absent; no link
// is ever read through, copied or replaced.
#include <optional>
#include <string>

namespace engine {

class NoFollowFile {
public:
    enum class Kind { Absent, Regular, Link, Other };
    // What is at path, without following a link there (lstat).
    static Kind Inspect(const std::string& path);
    // True only for a regular file that is not a link; a link is logged.
    static bool IsRegular(const std::string& path);
    // The whole file; nothing when absent, unreadable, not a regular file or a link (logged).
    static std::optional<std::string> Read(const std::string& path);
    // Writes a fresh temporary file beside path (created exclusively, so a planted name cannot
    // redirect it), then renames it over path. Refused when path is a link or a directory.
    // False with error set on any failure; the old file then stays.
    static bool WriteWhole(const std::string& path, const std::string& bytes, std::string* error = nullptr);
    // Read(from) then WriteWhole(to).
    static bool Copy(const std::string& from, const std::string& to, std::string* error = nullptr);
};

}  // namespace engine
