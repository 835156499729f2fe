/*
 * Looks up sound rows across sheets and turns a sheet's file name into loaded clips.
 * LoadBuiltInClips checks the name, has GetClipNames expand it, then tries each name as a resource
 * and after that in the clip manifest. The functions keep no state of their own, though a row
 * lookup can make a sheet build its index.
 */
#include "modules/sound/sound_util.h"

#include <charconv>

#include <fmt/format.h>

#include "engine/assets/resources.h"
#include "engine/core/debug.h"
#include "modules/sound/sound_source_data.h"

namespace Morvo::Module::Sound {

namespace {

// A range of more names than this is taken for a typing error, not a clip set.
constexpr long kMaxRangeNames = 1000;

bool ReadDecimal(const std::string& digits, long& out) {
    if (digits.empty()) return false;
    // from_chars would accept a leading minus, so signs are ruled out here. A number too large for
    // long fails the error check below.
    for (char c : digits)
        if (c < '0' || c > '9') return false;
    auto r = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    return r.ec == std::errc() && r.ptr == digits.data() + digits.size();
}

std::string BaseName(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

SoundSource* Util::GetSoundSourceNull(const std::shared_ptr<SoundSourceData>& soundSourceData, const std::string& key) {
    if (!soundSourceData) return nullptr;
    return soundSourceData->GetSoundSourceByKey(key);
}

SoundSource* Util::GetSoundSourceNull(const std::vector<std::shared_ptr<SoundSourceData>>& soundSourceDatas,
                                      const std::string& key) {
    SoundSource* found = nullptr;
    // The search goes on after the first hit, because a key held by two sheets is refused and the
    // log gives the number of holders.
    int holders = 0;
    for (auto& sheet : soundSourceDatas) {
        if (auto* row = GetSoundSourceNull(sheet, key)) {
            if (!found) found = row;
            ++holders;
        }
    }
    if (holders == 1) return found;
    if (holders > 1) {
        engine::Debug::LogError(fmt::format("duplicated key (SoundSourceDataCount :: {0} key count :: {1})",
                                            soundSourceDatas.size(), holders));
        return nullptr;
    }
    engine::Debug::LogError(key + " :: not exist key");
    return nullptr;
}

std::vector<std::string> Util::GetClipNames(const std::string& fileName) {
    auto tilde = fileName.find('~');
    if (tilde == std::string::npos) return {fileName};

    const std::string head = fileName.substr(0, tilde);
    auto next = fileName.find('~', tilde + 1);
    // Only the text up to a second tilde counts as the end: "a_01~03~09" reads as 1 to 3.
    const std::string endDigits =
        fileName.substr(tilde + 1, next == std::string::npos ? std::string::npos : next - tilde - 1);
    // The last underscore splits off the number, so the prefix may hold others. For "cheer_01~03"
    // the head is "cheer_01", the digits are "01" and "03", and the prefix is "cheer_".
    auto underscore = head.rfind('_');
    long start = 0, end = 0;
    const std::string startDigits = underscore == std::string::npos ? "" : head.substr(underscore + 1);
    // Both numbers are non-negative once read, so the subtraction cannot overflow. A difference of
    // 999 still passes and gives 1000 names.
    if (underscore == std::string::npos || !ReadDecimal(startDigits, start) || !ReadDecimal(endDigits, end) ||
        end - start >= kMaxRangeNames) {
        engine::Debug::LogError("Sound clip range cannot be read: " + fileName);
        return {};
    }
    const std::string prefix = head.substr(0, underscore + 1);
    // The width of the start number sets the padding: "v_008~010" gives v_008, v_009, v_010. Any
    // other width pads to two digits, so "v_8~10" gives v_08, v_09, v_10.
    const bool threeWide = startDigits.size() == 3;
    std::vector<std::string> names;
    for (long n = start; n <= end; ++n) {
        std::string zeros;
        if (threeWide)
            zeros = n <= 9 ? "00" : n <= 99 ? "0" : "";
        else
            zeros = n <= 9 ? "0" : "";
        names.push_back(prefix + zeros + std::to_string(n));
    }
    return names;
}

bool Util::IsSafeFileName(const std::string& fileName) {
    if (fileName.empty()) return false;
    if (fileName.front() == '/') return false;
    // Two dots are refused anywhere, even in "a..b". A slash inside the name is allowed, so clips
    // can lie in subfolders.
    if (fileName.find("..") != std::string::npos) return false;
    for (char c : fileName)
        if (c == '\\' || c == ':' || c == '\0') return false;
    return true;
}

std::vector<std::shared_ptr<engine::AudioClip>> Util::LoadBuiltInClips(const std::string& folder,
                                                                       const std::string& fileName) {
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    // Checking the unexpanded name is enough, since expansion only appends digits to a part of it.
    if (!IsSafeFileName(fileName)) {
        engine::Debug::LogError("Sound clip name refused: \"" + fileName + "\"");
        return clips;
    }
    std::string dir = folder;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    for (auto& name : GetClipNames(fileName)) {
        const std::string path = dir + name;
        std::string absolute;
        // The check keeps a folder setting plus a name inside the resources root as well.
        if (!engine::Resources::ResolvePath(path, absolute)) continue;
        // The resource takes precedence; the manifest is asked only when no resource loads, so a
        // name adds at most one clip.
        if (auto clip = engine::Resources::Load<engine::AudioClip>(path)) {
            clips.push_back(std::move(clip));
            continue;
        }
        if (auto listed = engine::AudioClip::Load(path)) {
            // Manifest clips are listed under their path; a clip's name is its asset name.
            clips.push_back(
                engine::AudioClip::Create(BaseName(path), listed->length, listed->channels, listed->frequency));
        }
    }
    return clips;
}

}  // namespace Morvo::Module::Sound
