/*
 * Pins the exact messages of the bundle load errors. The base class gives the same general text
 * with or without a code, while AosBundleLoadErrorInfo turns a delivery code into a text of its
 * own or an empty string. The texts are compared whole, so a change of wording has to be made here
 * too.
 */
#include <gtest/gtest.h>

#include "modules/localize/bundle_request_error.h"

namespace {
using Morvo::Module::Localize::AosBundleLoadErrorInfo;
using Morvo::Module::Localize::bundleRequestError;

TEST(BundleRequestError, BaseTextsAndDefault) {
    EXPECT_EQ(bundleRequestError().GetErrorStringOrEmpty(), "Failed to Load Bundle () : unknown");
    // A code passed to the base class is not translated; that is left to the subclass.
    EXPECT_EQ(bundleRequestError(3).GetErrorStringOrEmpty(), "Failed to Load Bundle () : unknown");
    EXPECT_EQ(bundleRequestError::GetDefaultError(), "Failed to Load Bundle");
    bundleRequestError withText(std::string("timeout"));
    // The text constructor fills iosErrorInfo and leaves the numeric code at 0.
    EXPECT_EQ(withText.aosErrorInfo, 0);
    EXPECT_EQ(withText.iosErrorInfo, "timeout");
}

TEST(BundleRequestError, DeliveryCodesZeroToFifteen) {
    const std::string h = "Failed to Load Bundle (";
    // Codes 0, 5, 6, 14 and 15 have no message and must give an empty string, not the general
    // "unknown" text.
    const std::pair<int, std::string> cases[] = {
        {0, ""},
        {1, h + "AppUnavailable) : The requesting app is unavailable."},
        {2, h + "BundleUnavailable) : The requested asset pack is unavailable."},
        {3, h + "NetworkError) : Network error. Unable to obtain asset pack details."},
        {4, h + "AccessDenied) : Download not permitted under current device circumstances, for example the app "
                "is running in the background."},
        {5, ""},
        {6, ""},
        {7, h + "InsufficientStorage) : Asset pack installation failed due to insufficient storage."},
        {8, h + "AssetBundleLoadingError) : AssetBundle failed to load."},
        {9, h + "Canceled) : The download was cancelled, likely by the user cancelling the download notification."},
        {10, h + "InternalError) : Unknown error retrieving asset pack."},
        {11, h + "PlayStoreNotFound) : The Play Store app is either not installed or not the official version."},
        {12, h + "NetworkUnrestricted) : no asset packs are waiting for Wi-Fi."},
        {13, h + "AppNotOwned) : The app isn't owned by any user on this device. An app is \"owned\" if it has "
                 "been acquired from the Play Store."},
        {14, ""},
        {15, ""},
    };
    for (auto& [code, text] : cases) {
        AosBundleLoadErrorInfo e(code);
        EXPECT_EQ(e.aosErrorInfo, code);
        // Through the base, as the splash reads it.
        const bundleRequestError& base = e;
        // Getting the subclass text through a base reference relies on virtual dispatch.
        EXPECT_EQ(base.GetErrorStringOrEmpty(), text) << "code " << code;
    }
}

}  // namespace
