/*
 * Carries a sticker from creation through dragging. Awake finds its components and hooks the
 * input; Init then supplies the data, callbacks and picture, and cuts the collider to that
 * picture's outline. A press lifts the sticker to the top layer and starts the tracking that
 * Update uses to turn it, and a release stops that. What a press or release means for the book is
 * left to the callbacks.
 */
#include "rewards/sticker_book/sticker.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "modules/input/input_manager.h"
#include "modules/input/user_input.h"
#include "modules/sound/extension.h"
#include "modules/sound/sound_manager.h"

namespace Zaridar {

using Morvo::Module::Input::UserInput;

void Sticker::Awake() {
    _srr = engine::Ref<engine::SpriteRenderer>(gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true));
    _userInput = engine::Ref<UserInput>(gameObject()->GetComponent<UserInput>());
    _collider = engine::Ref<engine::PolygonCollider2D>(gameObject()->GetComponent<engine::PolygonCollider2D>());
    // The flag keeps the listeners from being added twice should Awake run again.
    if (_userInput && !_armed) {
        _armed = true;
        // Click and drag with the input module's default movement (both axes, clamped);
        // untouchable until the board takes it over.
        _userInput->useClick = true;
        _userInput->useDrag = true;
        engine::Ref<Sticker> self(this);
        _userInput->onPress.AddListener(engine::Guard(self, [this](UserInput*) { OnPress(); }));
        _userInput->onRelease.AddListener(engine::Guard(self, [this](UserInput*) { OnRelease(); }));
        _userInput->SetInteractable(false);
    }
}

void Sticker::Init(const StickerResourceData::Info& info, const std::string& sceneType, StickerCallback onPress,
                   StickerCallback onRelease, engine::BoxCollider2D* movableArea) {
    _info = info;
    _onPress = std::move(onPress);
    _onRelease = std::move(onRelease);
    _movableArea = engine::Ref<engine::BoxCollider2D>(movableArea);
    _simplifier.tolerance = info.polygonTolerance;
    // The boundary is set on the shared input manager, not on this sticker; a null area leaves it
    // as it was.
    if (movableArea) Morvo::Module::Input::InputManager::Instance()->SetMovableBoundary(movableArea);
    // Starts on top; the board sets a stored order only after Init, or this would overwrite it.
    SetLayerOrder(MAX_LAYER_ORDER);

    // Stickers 0 and 1 have one picture per map; the others one picture everywhere.
    size_t big = 0;
    if (info.id <= 1) {
        if (sceneType == "ZaridarStickerMap02")
            big = 1;
        else if (sceneType == "ZaridarStickerMap03")
            big = 2;
        else if (sceneType == "ZaridarStickerMap04")
            big = 3;
    }
    // Too few pictures falls back to the first: on map 04 big is 3, so a list of two gives 0.
    if (big >= info.bigs.size()) big = 0;
    if (_srr && !info.bigs.empty()) _srr->SetSprite(info.bigs[big]);

    if (_userInput) {
        _userInput->customPaddingLeft = -0.2f;
        _userInput->customPaddingRight = -0.2f;
        _userInput->customPaddingTop = -0.2f;
        _userInput->RefreshColliderData();
    }
    // Must follow SetSprite, as the outline is read from the current sprite.
    RefreshPolygon();
}

void Sticker::RefreshPolygon() {
    if (!_collider) return;
    // Collapses the old paths to a point, so none keeps the shape of an earlier picture.
    for (int i = 0; i < _collider->pathCount(); ++i) _collider->SetPath(i, {{0, 0}});
    const engine::Sprite* sprite = _srr ? _srr->sprite().get() : nullptr;
    std::vector<std::vector<engine::Vector2>> paths;
    const int n = sprite ? sprite->GetPhysicsShapeCount() : 0;
    for (int i = 0; i < n; ++i) {
        std::vector<engine::Vector2> pts;
        sprite->GetPhysicsShape(i, pts);
        paths.push_back(std::move(pts));
    }
    _simplifier.SetPaths(paths);
    _collider->SetPaths(_simplifier.Simplified());
}

void Sticker::SetDir(bool right) {
    // Unmirrored means facing left. An unchanged direction returns early and leaves the scale
    // alone.
    if (right == _isCurRightDir) return;
    _isCurRightDir = right;
    transform()->SetLocalScale(right ? engine::Vector3{-1, 1, 1} : engine::Vector3{1, 1, 1});
}

void Sticker::TakeFacingFromScale() { _isCurRightDir = transform()->localScale().x < 0; }

void Sticker::SetTouchabe(bool on) {
    if (_userInput) _userInput->SetInteractable(on);
}

void Sticker::SetLayerOrder(int order) {
    if (_srr) _srr->SetSortingOrder(order);
}

int Sticker::Layer() const { return _srr ? _srr->sortingOrder() : 0; }

void Sticker::OnPress() {
    if (auto* x = Morvo::Module::Sound::SoundManager::Instance()->Extension()) x->Play("eff_sticker_object_sellect_01");
    if (_userInput) _userInput->RefreshColliderData();
    _pressed = true;
    SetLayerOrder(MAX_LAYER_ORDER);
    // Start point for Update, so the first move is measured from where the press began.
    _prvStickerPos = transform()->position();
    if (_onPress) _onPress(this);
}

void Sticker::OnRelease() {
    // Cleared before the callback, which therefore sees pressed() as false.
    _pressed = false;
    if (_onRelease) _onRelease(this);
}

void Sticker::Update() {
    if (!_pressed) return;
    const engine::Vector3 p = transform()->position();
    // Moving from x 1.0 to 1.2 turns it right; a purely vertical move keeps the facing.
    if (p.x != _prvStickerPos.x) SetDir(p.x > _prvStickerPos.x);
    _prvStickerPos = p;
}

}  // namespace Zaridar
