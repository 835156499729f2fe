/*
 * Reads and replaces whole files while checking what kind of entry the path names. Inspect
 * classifies a path without opening it, which is enough for IsRegular and for WriteWhole's first
 * check. Read instead opens first and then examines the descriptor. Copy chains Read and
 * WriteWhole, holding the full content in memory between them.
 */
#include "engine/platform/no_follow_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/debug.h"

namespace engine {
namespace {

void LogLink(const std::string& path) { Debug::LogWarning("File: " + path + " is a symbolic link; treated as absent"); }

std::string Errno(const std::string& what) { return what + ": " + std::strerror(errno); }

}  // namespace

NoFollowFile::Kind NoFollowFile::Inspect(const std::string& path) {
    struct stat st {};
    // Any lstat failure counts as Absent, including a folder that may not be searched.
    if (path.empty() || ::lstat(path.c_str(), &st) != 0) return Kind::Absent;
    if (S_ISLNK(st.st_mode)) return Kind::Link;
    return S_ISREG(st.st_mode) ? Kind::Regular : Kind::Other;
}

bool NoFollowFile::IsRegular(const std::string& path) {
    Kind k = Inspect(path);
    if (k == Kind::Link) LogLink(path);
    return k == Kind::Regular;
}

std::optional<std::string> NoFollowFile::Read(const std::string& path) {
    if (path.empty()) return std::nullopt;
    // O_NONBLOCK: a planted FIFO must not hang the main thread before fstat sees it.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        // With O_NOFOLLOW, open fails with ELOOP when the last path component is a link.
        if (errno == ELOOP) LogLink(path);
        return std::nullopt;
    }
    struct stat st {};
    // Checked on the descriptor, not the path, so the answer concerns the very file that is read
    // below.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string out;
    // The size is only a hint for the allocation; the loop reads until end of file, so a file that
    // grows meanwhile still fits.
    out.reserve(static_cast<size_t>(st.st_size));
    char buf[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

bool NoFollowFile::WriteWhole(const std::string& path, const std::string& bytes, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    // Absent and Regular both go on: the first creates the file, the second replaces it.
    switch (Inspect(path)) {
        case Kind::Link: LogLink(path); return fail(path + " is a symbolic link; not replaced");
        case Kind::Other: return fail(path + " is not a regular file");
        default: break;
    }
    std::filesystem::path target(path);
    std::error_code ec;
    // The error_code overload keeps this from throwing; a folder that could not be made shows up
    // as the mkostemp failure below.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    std::string tmpl = path + ".tmp-XXXXXX";
    // mkostemp overwrites the six X characters in place, so it needs a writable, null-terminated
    // buffer.
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);  // O_CREAT | O_EXCL: never an existing name
    if (fd < 0) return fail(Errno("cannot create a temporary file for " + path));
    const std::string tmp(name.data());
    size_t done = 0;
    while (done < bytes.size()) {
        // A write may take only part of the data: if 4 of 10 bytes go out, the next pass starts at
        // offset 4 with 6 left.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The message is built before close and unlink, which may change errno.
            std::string why = Errno("cannot write " + tmp);
            ::close(fd);
            ::unlink(tmp.c_str());
            return fail(why);
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        std::string why = Errno("cannot write " + tmp);
        ::unlink(tmp.c_str());
        return fail(why);
    }
    // The temporary file shares the target's folder, so the rename swaps it in as one step: a
    // reader opening path finds the old content or the new, not a partial file.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        std::string why = Errno("cannot replace " + path);
        ::unlink(tmp.c_str());
        return fail(why);
    }
    return true;
}

bool NoFollowFile::Copy(const std::string& from, const std::string& to, std::string* error) {
    auto bytes = Read(from);
    if (!bytes) {
        if (error) *error = "cannot read " + from;
        return false;
    }
    return WriteWhole(to, *bytes, error);
}

}  // namespace engine
