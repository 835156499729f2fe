#pragma once
#include "engine/ui/ui_behaviour.h"

namespace engine::ui {

// Sizes its own rectangle to the minimum or preferred size of its layout elements (a text's
// or a layout group's), per axis. A change of mode marks the layout around the object.
class ContentSizeFitter : public UIBehaviour {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit() const { return fit_[0]; }
    FitMode verticalFit() const { return fit_[1]; }
    void SetHorizontalFit(FitMode m) { SetFit(0, m); }
    void SetVerticalFit(FitMode m) { SetFit(1, m); }

    void SetLayout(int axis);

private:
    void SetFit(int axis, FitMode m) {
        if (fit_[axis] == m) return;
        fit_[axis] = m;
        MarkLayout();
    }
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine::ui
