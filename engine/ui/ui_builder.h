#pragma once
// Small builders for canvas objects, shared by every scene builder: a rect node, a stretched
// node, an image, a label and a screen canvas. They set what the editor would have set and
// nothing else, so a builder reads as a list of objects with their numbers.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_anchor.h"

namespace engine {
class Camera;
class Sprite;
}  // namespace engine

namespace engine::ui::build {

// The rect transform of a UI object (created by GameObject::CreateUI).
RectTransform* Rect(GameObject* go);

// A UI object of `size` anchored at `anchor` of its parent (pivot at its centre unless given), at
// `pos`.
GameObject* Node(const std::string& name, Transform* parent, Vector2 size, Vector2 pos = {0, 0},
                 Vector2 anchor = {0.5f, 0.5f}, Vector2 pivot = {0.5f, 0.5f});

// Anchors the object to its parent's corners with no margin.
void Stretch(GameObject* go);

// Adds an image of one colour (and a sprite, when given) to the object.
Image* AddImage(GameObject* go, Color color, std::shared_ptr<Sprite> sprite = nullptr);

// A node with an image.
Image* ImageNode(const std::string& name, Transform* parent, Vector2 size, Vector2 pos, Color color,
                 std::shared_ptr<Sprite> sprite = nullptr);

struct LabelStyle {
    int fontSize = 30;
    Color color{0.15f, 0.15f, 0.2f, 1};
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;  // wrap inside the rect (false: one line that may overflow sideways)
};

// A text filling its parent (stretched), laid out inside it; it takes no pointer events.
Text* Label(Transform* parent, const std::string& text, const LabelStyle& style = {});

// A text of its own `size` at `pos` inside its parent.
Text* LabelNode(const std::string& name, Transform* parent, const std::string& text, Vector2 size, Vector2 pos,
                const LabelStyle& style = {});

// A screen-space canvas that scales with the screen from `reference` (the resolution module sets
// the width-or-height match), drawn in `sortingOrder`.
GameObject* ScreenCanvas(const std::string& name, int sortingOrder = 0, Vector2 reference = {1280, 720},
                         Transform* parent = nullptr);

// A world-space canvas of 100 UI units per world unit centred on the origin, so UI and world
// positions agree; it raycasts through `camera`.
GameObject* WorldCanvas(const std::string& name, Camera* camera, int sortingOrder = 0, Vector2 size = {1280, 720});

}  // namespace engine::ui::build
