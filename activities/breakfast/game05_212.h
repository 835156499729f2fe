#pragma once
// Slicing: the child swipes across the vegetable like a knife. Each cut splits one piece into
// two halves that hop apart; seven cuts make eight pieces. Used once per vegetable.
#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/tween.h"
#include "game/stage/game_common.h"

namespace engine {
class Camera;
class Collider2D;
class ParticleSystem;
}  // namespace engine

namespace Zaridar {

class Game05_212 : public GameCommon {
public:
    static constexpr int kPieces = 15;
    static constexpr int kCuts = 7;          // pieces 0-6 split; 7-14 are the final pieces
    static constexpr float kSample = 0.05f;  // how far the pointer moves between samples

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> hand;
    // Piece i splits into 2i + 1 and 2i + 2; each piece has a parent and a grandparent, and the
    // hop moves the grandparent.
    std::array<engine::Ref<engine::Collider2D>, kPieces> carrotPiece;
    engine::AnimationCurve curve;
    std::vector<engine::Ref<engine::ParticleSystem>> eff;
    int effID = 5;
    engine::Ref<engine::GameObject> effObject;
    int count = 0;
    engine::tween::Tween tween;
    engine::Vector3 dragPos{};
    engine::Vector3 tempPos{};

    void GameStart() override;
    void Update() override;
    void MovePiece(int j);
    void SetNoneTouch();
    void StopNoneTouch();

private:
    void Cut(int i);
    void SetEmission(bool on);
    engine::Vector3 Pointer() const;
};

}  // namespace Zaridar
