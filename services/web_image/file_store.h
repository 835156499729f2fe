#pragma once
// Whole-file reads and writes for the caches in the persistent-data folder. Symbolic links are
// never followed: a link is logged and reads as absent, and is never written through or replaced.
#include <optional>
#include <string>

class FileStore {
public:
    // The whole file, or nothing when it does not exist or cannot be read.
    static std::optional<std::string> Read(const std::string& path);
    static bool Exists(const std::string& path);
    // Writes to a temporary file beside the target and renames it over the target, so a reader
    // never sees half a file. False with error set when any step fails (the old file stays).
    static bool WriteWhole(const std::string& path, const std::string& bytes, std::string* error = nullptr);
    // A single file-name component: not empty, not "." or "..", no "/", "\" or NUL.
    static bool IsPlainFileName(const std::string& name);
};
