#pragma once
namespace engine::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0, 0.5 or 1 across (axis 0, left to right) or down (axis 1, top to bottom).
inline float AnchorFraction(TextAnchor a, int axis) {
    int i = static_cast<int>(a);
    int k = axis == 0 ? i % 3 : i / 3;
    return k * 0.5f;
}

}  // namespace engine::ui
