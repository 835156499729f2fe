#pragma once
// A sticker on a map: its picture (on a child), its outline as a polygon collider, and its own
// touchable object for dragging once placed. It turns to face the way it is dragged.
#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/platform/polygon_simplifier.h"
#include "rewards/sticker_book/sticker_resource_data.h"

namespace engine {
class BoxCollider2D;
class PolygonCollider2D;
class SpriteRenderer;
}  // namespace engine
namespace Morvo::Module::Input {
class UserInput;
}

namespace Zaridar {

class Sticker : public engine::Behaviour {
public:
    using StickerCallback = std::function<void(Sticker*)>;

    int MAX_LAYER_ORDER = 900;
    int PPU = 100;

    void Init(const StickerResourceData::Info& info, const std::string& sceneType, StickerCallback onPress,
              StickerCallback onRelease, engine::BoxCollider2D* movableArea);
    void RefreshPolygon();
    void SetDir(bool right);
    void SetTouchabe(bool on);
    void SetLayerOrder(int order);

    engine::PolygonCollider2D* Collider() const { return _collider.get(); }
    const StickerResourceData::Info& Info() const { return _info; }
    int Layer() const;
    bool isCurRightDir() const { return _isCurRightDir; }
    bool pressed() const { return _pressed; }
    engine::SpriteRenderer* picture() const { return _srr.get(); }
    Morvo::Module::Input::UserInput* userInput() const { return _userInput.get(); }
    const engine::geometry::PolygonSimplifier& simplifier() const { return _simplifier; }

    // Taken from a stored placement: a mirrored x scale means the sticker faces right.
    void TakeFacingFromScale();

protected:
    void Awake() override;
    void Update() override;

private:
    void OnPress();
    void OnRelease();

    StickerCallback _onPress;
    StickerCallback _onRelease;
    engine::Ref<engine::SpriteRenderer> _srr;
    engine::Ref<Morvo::Module::Input::UserInput> _userInput;
    engine::Ref<engine::PolygonCollider2D> _collider;
    engine::Ref<engine::BoxCollider2D> _movableArea;
    StickerResourceData::Info _info;
    engine::geometry::PolygonSimplifier _simplifier;
    bool _isCurRightDir = false;
    engine::Vector3 _prvStickerPos;
    bool _pressed = false;
    bool _armed = false;
};

}  // namespace Zaridar
