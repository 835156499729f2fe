#pragma once
#include "engine/ui/ui_behaviour.h"

namespace engine::ui {

// Sizes its own rectangle to the minimum or preferred size of its layout elements (a text's
// or a layout group's), per axis.
class ContentSizeFitter : public UIBehaviour {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout(int axis);
};

}  // namespace engine::ui
