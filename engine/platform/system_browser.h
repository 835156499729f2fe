#pragma once
// The desktop's link opener: hands an http(s) or store link to the system's opener program
// ("platform.url_opener", default xdg-open) as one argument of an argument vector, never
// through a shell, and does not wait for it.
#include <string>
#include <vector>

namespace engine::platform {

// True for http://, https:// and the store schemes market:// and itms-apps://, with no
// control characters; only such links are opened.
bool IsOpenableLink(const std::string& url, bool allowStoreSchemes = true);

// The argument vector that opens url: {program, url}.
std::vector<std::string> OpenerArguments(const std::string& program, const std::string& url);

// Starts the opener for url; false (and a logged warning) when the link is refused or the
// program could not be started.
bool OpenInSystemBrowser(const std::string& url);

}  // namespace engine::platform
