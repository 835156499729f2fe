/*
 * Numbers the popup kinds from 0 without gaps, so Length equals their count and None falls outside
 * the range.
 */
#pragma once

namespace Morvo::Module::Popup {

// The popup template kinds.
enum class EType {
    None = -1,
    SimpleOneButton = 0,
    Exception = 1,
    Advertisement = 2,
    Affiliate = 3,
    ReviewStar = 4,
    ReviewInput = 5,
    Kidslock = 6,
    Setting = 7,
    Home = 8,
    Image4Button = 9,
    PrivacyPolicy = 10,
    Length = 11,
};

}  // namespace Morvo::Module::Popup
