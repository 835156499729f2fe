/*
 * Keeps one table that pairs a sample name with a function that opens that popup and says whether
 * it succeeded. Listing the names and opening by name both walk this table, so an entry added
 * there appears in both. Most openers go through the popup manager's extension and turn a null
 * result into false. The in-stage one instead looks for a manager object in the running scene, so
 * its result depends on which scene is loaded.
 */
#include "app/popup_samples.h"

#include <functional>
#include <utility>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "game/widgets/game_popup_manager.h"
#include "modules/popup/kidslock.h"
#include "modules/popup/popup_extension.h"
#include "modules/popup/popup_manager.h"
#include "modules/popup/review_input.h"
#include "modules/popup/review_star.h"
#include "modules/popup/toast.h"

namespace app {

namespace {

using Morvo::Module::Popup::EType;
using Morvo::Module::Popup::PopupBase;
using Morvo::Module::Popup::PopupExtension;
using Morvo::Module::Popup::PopupManager;

// Fetched again on each use and dereferenced without a test, so the popup manager must exist
// before an opener that uses it runs.
PopupExtension* X() { return PopupManager::Instance()->Extension(); }
// The picture the server would send with an advertisement: the title meadow of the art kit.
std::shared_ptr<engine::Sprite> AdPicture() {
    auto s = engine::Sprite::CreatePlaceholder("ad", {7.2f, 4.8f}, {0.8f, 0.9f, 1, 1});
    s->art = "art/home/home_back.png";
    return s;
}
// Ignores the popup it is handed and leaves it to the manager which one to destroy, so one
// function with no captured state fits the different button callbacks.
void Close(PopupBase*) { PopupManager::Instance()->DestroyPopup(); }

// Built on the first call and then shared by reference. A vector keeps the entries in written
// order, which is the order PopupSampleNames returns.
const std::vector<std::pair<std::string, std::function<bool()>>>& Samples() {
    static const std::vector<std::pair<std::string, std::function<bool()>>> samples = {
        {"notice",
         [] {
             return X()->CreateNotificationOrNull("New stickers are waiting in your sticker book!", "OK", Close) !=
                    nullptr;
         }},
        {"exception",
         [] {
             return X()->CreateInternetExceptionOrNull("Please check your internet connection.", "Retry", Close) !=
                    nullptr;
         }},
        {"exit", [] { return X()->CreateAppExitOrNull("Do you want to quit the game?", "Quit", Close) != nullptr; }},
        {"advertisement",
         [] { return X()->CreateAdvertisementOrNull(AdPicture(), "A new game from us", "Open", Close) != nullptr; }},
        {"affiliate", [] { return X()->CreateAffiliateOrNull(AdPicture(), "Join", Close) != nullptr; }},
        {"setting",
         [] {
             // The three buttons share one callback, so none of them leads to a rating, policy or
             // consent page here.
             return X()->CreateSettingOrNull("Rate us", "Privacy policy", "Consent settings", Close, Close, Close) !=
                    nullptr;
         }},
        {"home",
         [] { return X()->CreateHomeOrNull("Leave the game?", "See you again soon.", "Leave", Close) != nullptr; }},
        {"privacy",
         [] {
             return X()->CreatePrivacyPolicyOrNull("Terms of service",
                                                   "Please read and agree to the <color=#3366ff>terms</color> to play.",
                                                   "Agree", Close) != nullptr;
         }},
        {"kidslock",
         [] {
             // The title holds three numbered slots and three colour words follow it, so a change
             // to the number of one needs the same change to the other.
             return X()->CreateKidslockOrNull("부모님 확인 받으세요\n[{0} → {1} → {2}]", "노랑", "초록", "파랑",
                                              Close) != nullptr;
         }},
        {"review_star", [] { return X()->CreateReviewStarOrNull("Do you like the game?", [](int) {}) != nullptr; }},
        {"review_input",
         [] {
             return X()->CreateReviewInputOrNull("Tell us what we can do better", "Send", "Your words", Close) !=
                    nullptr;
         }},
        {"image4button", [] { return PopupManager::Instance()->CreatePopup(EType::Image4Button) != nullptr; }},
        {"toast",
         [] {
             // A toast has its own factory call and is built before it is given its text. True
             // means that it was created and shown, not that it has finished.
             auto* t = PopupManager::Instance()->CreateToast();
             if (!t) return false;
             t->Build();
             t->Show("Saved.");
             return true;
         }},
        {"stage",
         [] {
             auto* m = engine::FindObjectOfType<Zaridar::GamePopupManager>();
             // The null test has to come first, since the second test reads through the pointer.
             // An empty list is refused too, because index 0 below would not exist.
             if (!m || m->popups.empty()) {
                 engine::Debug::LogError("popup sample: this scene has no in-stage popups");
                 return false;
             }
             m->OpenPopup(0);
             return true;
         }},
    };
    return samples;
}

}  // namespace

std::vector<std::string> PopupSampleNames() {
    std::vector<std::string> out;
    for (const auto& [name, open] : Samples()) out.push_back(name);
    return out;
}

bool OpenPopupSample(const std::string& name) {
    // The match is exact and case-sensitive: "Toast" does not find "toast" and ends in false. If
    // two entries shared a name, only the first would open.
    for (const auto& [n, open] : Samples())
        if (n == name) return open();
    return false;
}

}  // namespace app
