#include "services/web_image/file_store.h"

#include "engine/platform/no_follow_file.h"

// Cache files live in the data folder, where a link could be planted: none is followed.
std::optional<std::string> FileStore::Read(const std::string& path) { return engine::NoFollowFile::Read(path); }

bool FileStore::Exists(const std::string& path) { return engine::NoFollowFile::IsRegular(path); }

bool FileStore::WriteWhole(const std::string& path, const std::string& bytes, std::string* error) {
    return engine::NoFollowFile::WriteWhole(path, bytes, error);
}

bool FileStore::IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}
