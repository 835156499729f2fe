/*
 * Keeps a list of options and a chosen index, and shows the choice through a caption text and
 * image held by Ref. Both public value setters end in Set and differ only in the notify flag, and
 * attaching a caption object refreshes it at once.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine::ui {

// A choice among options; the caption shows the chosen one.
class Dropdown : public Selectable {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    // Writing to this vector directly runs no code of the class, so neither value_ nor the caption
    // follows by itself.
    std::vector<OptionData> options;
    int value() const { return value_; }
    // Clamped to the options; raises onValueChanged when it changes.
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    Event<int> onValueChanged;

    Text* captionText() const { return caption_.get(); }
    void SetCaptionText(Text* t) {
        caption_ = Ref<Text>(t);
        RefreshShownValue();
    }
    Image* captionImage() const { return captionImage_.get(); }
    void SetCaptionImage(Image* i) {
        captionImage_ = Ref<Image>(i);
        RefreshShownValue();
    }

    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();

private:
    void Set(int v, bool notify);
    int value_ = 0;
    Ref<Text> caption_;
    Ref<Image> captionImage_;
};

}  // namespace engine::ui
