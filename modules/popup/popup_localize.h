#pragma once
// What the popups need of the localisation manager, behind hooks that the localisation module
// points at its manager once it is up. Until then: no font change, no Arabic, texts by key
// come back as the key.
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/font.h"

namespace Morvo::Module::Popup {

struct PopupLocalize {
    static inline std::function<bool()> getTextFontChange;
    static inline std::function<std::shared_ptr<engine::ui::Font>(const std::string& fontName)> setTextFont;
    static inline std::function<bool()> isUseArabic;
    static inline std::function<std::string(const std::string& key)> getStringByKey;
    static inline std::function<std::string(const std::string& key)> getDefaultStringByKey;

    static bool GetTextFontChange() { return getTextFontChange && getTextFontChange(); }
    // The substitute of the named font, or null to keep it.
    static std::shared_ptr<engine::ui::Font> SetTextFont(const std::string& fontName) {
        return setTextFont ? setTextFont(fontName) : nullptr;
    }
    static bool IsUseArabic() { return isUseArabic && isUseArabic(); }
    static std::string GetStringByKey(const std::string& key) { return getStringByKey ? getStringByKey(key) : key; }
    static std::string GetDefaultStringByKey(const std::string& key) {
        return getDefaultStringByKey ? getDefaultStringByKey(key) : key;
    }
    static void Reset() {
        getTextFontChange = nullptr;
        setTextFont = nullptr;
        isUseArabic = nullptr;
        getStringByKey = nullptr;
        getDefaultStringByKey = nullptr;
    }
};

}  // namespace Morvo::Module::Popup
