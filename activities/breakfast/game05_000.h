#pragma once
// The breakfast menu: five courses of two foods; the child drops one food of each into the
// basket, and the choice decides which branches of the recipe chain run.
#include <array>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/tween/tween.h"
#include "game/stage/game_common.h"

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine

namespace Zaridar {

class Game05_000 : public GameCommon {
public:
    static constexpr int kCourses = 5;
    static constexpr float kZoom = 2.22222f;
    static constexpr float kBasketY = -1.741f;
    static constexpr float kArcHeight = 3.82f;

    std::vector<engine::Ref<engine::GameObject>> changeBackground;
    std::array<engine::Ref<Morvo::Module::Input::UserInput>, 10> objets;
    engine::Ref<engine::Transform> stage;
    engine::Ref<engine::Collider2D> tray;
    std::array<engine::Ref<engine::Transform>, kCourses> trayPos;
    std::array<engine::Ref<engine::Transform>, 3> bezier;
    std::array<float, kCourses> posX{4.834f, 4.834f, 4.834f, -4.12f, -4.12f};
    std::array<float, kCourses> posY{-3.233f, 0.262f, 3.71f, 3.71f, -1.771f};
    engine::tween::Tween tween;
    int index = 0;

    void GameStart() override;
    // Arms course `course` (named apart from the stage manager's SetGame: this is a course).
    void ArmCourse(int course);
    void SetUserInput(bool value);
    void MoveCamera(std::function<void()> act);
    engine::tween::Tween SetNoneTouch(float size, const std::string& soundId);
    void SetBezier(engine::Transform* tr);

    bool armed() const { return _armed; }

private:
    engine::Routine Intro();
    void OnPress(int course, int select);
    void OnRelease(int course, int select);
    void Fly(engine::Transform* food, int course);
    void Return(engine::Transform* food, int course);
    void AfterLanding(int course);

    bool _armed = false;
};

}  // namespace Zaridar
