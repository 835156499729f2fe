/*
 * Appends each logged event to a size-capped file as one JSON line, then hands it to the sink if
 * one is set. Separately, dependency checks wait in one shared list that
 * CheckAndFixDependenciesAsync fills and the end-of-frame system counts down. Client::Install must
 * have registered that system, or no check completes.
 */
#include "engine/platform/analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/systems.h"
#include "engine/storage/settings.h"

namespace engine::analytics {
namespace {
struct Pending {
    // Shared with the caller, so the check still completes if the caller lets go of it.
    std::shared_ptr<DependencyCheck> op;
    int framesLeft;
};
std::vector<Pending>& Checks() {
    static std::vector<Pending> v;
    return v;
}
}  // namespace

const char* ToString(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        default: return "UnavailableOther";
    }
}

namespace {

// The events file is capped: past the limit it becomes the one old file ("<name>.1", replacing
// the previous one) and a new file starts. Links are not followed.
bool AppendEvent(const std::string& path, const std::string& text) {
    double limit = Settings::GetDouble("analytics.max_file_bytes", Client::kDefaultMaxFileBytes);
    // Written as a negation so that NaN also falls back to the default, as zero and negatives do.
    if (!(limit > 0)) limit = Client::kDefaultMaxFileBytes;
    struct stat st {};
    // With a limit of 1000, a 950-byte file and a 60-byte line rotate first. An empty file never
    // rotates, so a single line over the limit is still written.
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
        static_cast<double>(st.st_size) + static_cast<double>(text.size()) > limit) {
        // If the rename fails the file is deleted, which keeps the cap at the cost of the old
        // events.
        if (::rename(path.c_str(), (path + ".1").c_str()) != 0) ::unlink(path.c_str());
    }
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    size_t done = 0;
    // A write may take only part of the text or be interrupted, so the loop resumes from the bytes
    // already done.
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    return done == text.size();
}

}  // namespace

std::shared_ptr<DependencyCheck> Client::CheckAndFixDependenciesAsync() {
    auto op = std::make_shared<DependencyCheck>();
    // At least one frame, so completion never happens inside this call.
    Checks().push_back({op, std::max(1, checkFrames)});
    return op;
}

void LogEvent(const std::string& name) { LogEvent(name, {}); }

void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    LoggedEvent ev{name, parameters, Clock::NowUnixMs()};
    nlohmann::ordered_json line;
    line["name"] = name;
    line["params"] = nlohmann::ordered_json::object();
    // A repeated name keeps only its last value in the file, while the sink receives both.
    for (auto& p : parameters) line["params"][p.name] = p.value;
    line["time"] = ev.unixMs;
    if (!Application::persistentDataPath.empty()) {
        // Names may carry text from outside (server data): bad UTF-8 is replaced, not thrown on.
        std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
        if (!AppendEvent(Application::persistentDataPath + "/" + Client::eventsFileName, text))
            Debug::LogWarning("Analytics: cannot write the events file");
    }
    if (Client::sink) Client::sink(ev);
}

void Client::Reset() {
    Checks().clear();
    checkFrames = 3;
    checkResult = DependencyStatus::Available;
    sink = nullptr;
}

void Client::Install() {
    Systems::Add(Phase::EndOfFrame, "AnalyticsClient", [] {
        // Completion may start a new check; take the list first.
        auto list = std::move(Checks());
        Checks().clear();
        std::vector<Pending> keep;
        for (auto& p : list) {
            if (--p.framesLeft > 0) {
                keep.push_back(p);
                continue;
            }
            // Read at completion, so a change made during the wait counts. It is set before
            // Complete so that callbacks see it.
            p.op->result_ = checkResult;
            p.op->Complete();
        }
        for (auto& p : keep) Checks().push_back(p);
    });
    Systems::AddReset("AnalyticsClient", [] { Reset(); });
}

}  // namespace engine::analytics
