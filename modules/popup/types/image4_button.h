#pragma once
// A choice among image buttons: the chosen one shows its dim and check marks.
#include <functional>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "modules/popup/popup_base.h"

namespace Morvo::Module::Popup::Scripts::Types {

struct ImageButton {
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Image> dim;
    engine::Ref<engine::ui::Image> check;
};

class Image4Button : public PopupBase {
public:
    std::vector<ImageButton> imageButtons;
    std::function<void(int)> onClickButton;

    // Marks button index and tells onClickButton.
    void OnClickImageButton(int index);
    // Marks button mapIndex without telling anybody (a preselection).
    void Check(int mapIndex);

protected:
    void Start() override;
};

}  // namespace Morvo::Module::Popup::Scripts::Types
