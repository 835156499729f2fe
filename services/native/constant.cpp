/*
 * Looks each test ad unit up in the engine settings under its own key, with a built-in identifier
 * as the default. The lookup runs on every call and nothing is kept here, so callers get what the
 * settings hold at that moment.
 */
#include "services/native/constant.h"

#include "engine/storage/settings.h"

namespace Morvo::Module::Native::Constant {

namespace {
std::string Setting(const char* key, const char* published) { return engine::Settings::GetString(key, published); }
}  // namespace

std::string AosAdmob::BANNER_ID_FOR_TEST() {
    return Setting("ads.test.android_banner_unit_id", "ca-app-pub-3940256099942544/6300978111");
}
std::string AosAdmob::INTERSTITIAL_FOR_TEST() {
    return Setting("ads.test.android_interstitial_unit_id", "ca-app-pub-3940256099942544/1033173712");
}
std::string AosAdmob::REWARD_FOR_TEST() {
    return Setting("ads.test.android_rewarded_unit_id", "ca-app-pub-3940256099942544/5224354917");
}

// The iOS units have keys of their own, so overriding an Android unit leaves these unchanged.
std::string IosAdmob::BANNER_ID_FOR_TEST() {
    return Setting("ads.test.ios_banner_unit_id", "ca-app-pub-3940256099942544/2934735716");
}
std::string IosAdmob::INTERSTITIAL_FOR_TEST() {
    return Setting("ads.test.ios_interstitial_unit_id", "ca-app-pub-3940256099942544/4411468910");
}
std::string IosAdmob::REWARD_FOR_TEST() {
    return Setting("ads.test.ios_rewarded_unit_id", "ca-app-pub-3940256099942544/1712485313");
}

}  // namespace Morvo::Module::Native::Constant
