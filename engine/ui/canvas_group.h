#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace engine::ui {

// Alpha, interactability and raycast blocking for a whole subtree.
class CanvasGroup : public SwitchableComponent {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Walks the groups from go up: whether raycasts reach go, whether it may be interacted with,
    // and the product of the alphas.
    static bool AllowsRaycast(const GameObject* go);
    static bool AllowsInteraction(const GameObject* go);
    static float EffectiveAlpha(const GameObject* go);

private:
    float alpha_ = 1.0f;
};

}  // namespace engine::ui
