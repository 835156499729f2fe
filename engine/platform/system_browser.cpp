/*
 * Screens a link and passes it to an external opener as a child process. A true result means only
 * that the program started; its exit status is collected but not reported.
 */
#include "engine/platform/system_browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "engine/core/debug.h"
#include "engine/storage/settings.h"

extern char** environ;

namespace engine::platform {

bool IsOpenableLink(const std::string& url, bool allowStoreSchemes) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    bool scheme = starts("http://") || starts("https://") ||
                  (allowStoreSchemes && (starts("market://") || starts("itms-apps://")));
    if (!scheme) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

std::vector<std::string> OpenerArguments(const std::string& program, const std::string& url) { return {program, url}; }

bool OpenInSystemBrowser(const std::string& url) {
    if (!IsOpenableLink(url)) {
        Debug::LogWarning("System browser: link refused: " + url);
        return false;
    }
    std::string program = Settings::GetString("platform.url_opener", "xdg-open");
    auto args = OpenerArguments(program, url);
    std::vector<char*> argv;
    // These pointers refer to the strings in args, which must stay alive and unchanged until the
    // spawn returns.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (rc != 0) {
        Debug::LogWarning("System browser: could not start " + program + ": " + std::strerror(rc));
        return false;
    }
    // Reaped on a thread of its own, so the game never waits for the browser.
    std::thread([pid] {
        int status = 0;
        // Without this wait the finished child would remain as a zombie process.
        waitpid(pid, &status, 0);
    }).detach();
    Debug::Log("System browser: " + url);
    return true;
}

}  // namespace engine::platform
