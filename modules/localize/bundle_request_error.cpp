/*
 * Builds the text of a bundle-load error by putting a name and an explanation into the header
 * template. The base class supplies a fixed generic pair, while the delivery variant looks its
 * numeric code up in a table; both go through FormatHeader. The template itself stays unchanged,
 * because the filling is done on a copy.
 */
#include "modules/localize/bundle_request_error.h"

namespace Morvo::Module::Localize {

std::string bundleRequestError::FormatHeader(const std::string& name, const std::string& message) const {
    // The header is data, so it is filled by hand rather than through a format string.
    std::string out = errorHeader;
    // Replaces the first occurrence only and ignores a mark the header lacks. Since {1} is
    // searched after {0} is filled, a name must not itself contain "{1}".
    auto fill = [&out](const std::string& mark, const std::string& value) {
        auto at = out.find(mark);
        if (at != std::string::npos) out.replace(at, mark.size(), value);
    };
    fill("{0}", name);
    fill("{1}", message);
    return out;
}

std::string bundleRequestError::GetErrorStringOrEmpty() const { return FormatHeader("", "unknown"); }

std::string AosBundleLoadErrorInfo::GetErrorStringOrEmpty() const {
    struct Entry {
        int code;
        const char* name;
        const char* message;
    };
    static const Entry table[] = {
        {1, "AppUnavailable", "The requesting app is unavailable."},
        {2, "BundleUnavailable", "The requested asset pack is unavailable."},
        {3, "NetworkError", "Network error. Unable to obtain asset pack details."},
        {4, "AccessDenied",
         "Download not permitted under current device circumstances, for example the app is running in the "
         "background."},
        {7, "InsufficientStorage", "Asset pack installation failed due to insufficient storage."},
        {8, "AssetBundleLoadingError", "AssetBundle failed to load."},
        {9, "Canceled", "The download was cancelled, likely by the user cancelling the download notification."},
        {10, "InternalError", "Unknown error retrieving asset pack."},
        {11, "PlayStoreNotFound", "The Play Store app is either not installed or not the official version."},
        {12, "NetworkUnrestricted", "no asset packs are waiting for Wi-Fi."},
        {13, "AppNotOwned",
         "The app isn't owned by any user on this device. An app is \"owned\" if it has been acquired from the "
         "Play Store."},
    };
    // Code 3, for example, gives "Failed to Load Bundle (NetworkError) : Network error. Unable to
    // obtain asset pack details." An unlisted code falls through to the empty text.
    for (const auto& e : table)
        if (e.code == aosErrorInfo) return FormatHeader(e.name, e.message);
    return "";
}

}  // namespace Morvo::Module::Localize
