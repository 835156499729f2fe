/*
 * Runs a five-round picking scene in which input handlers, not a central loop, move the game on.
 * GameStart plays the opening and starts Intro, which zooms and pans the stage, raises the basket
 * and arms course 0. OnPress stores the choice; OnRelease then either flies the food into the
 * basket or sends it home for another try. After a landing, AfterLanding pans to the next course
 * and arms it, or fades out and finishes. The shared `index` holds the current course for the
 * hint, the camera and the input switch, so it has to advance before any of them runs for a new
 * course.
 */
#include "activities/breakfast/game05_000.h"

#include <fmt/format.h>

#include "activities/breakfast/breakfast_common.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/platform/analytics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "game/data/game_data.h"
#include "game/widgets/effect_manager.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using engine::Transform;
using engine::Vector3;
using engine::tween::Tweening;
using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;

namespace {
void SetOrder(Transform* t, int order) {
    // A null transform is accepted because delayed callbacks pass ref.get(), which can be null by
    // the time they run.
    if (!t) return;
    if (auto* r = t->gameObject()->GetComponentInChildren<engine::SpriteRenderer>()) r->SetSortingOrder(order);
}
// A value from 0 to 1 over `duration` that places `t` on the curve a-b-c (z 0).
engine::tween::Tween Arc(Transform* t, engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, float duration) {
    engine::Ref<Transform> ref(t);
    // The tween drives a bare float, so the transform is attached with SetTarget; calls that
    // rewind or kill by target could not find it otherwise.
    return engine::tween::Tweening::To<float>([] { return 0.0f; },
                                              [ref, a, b, c](float u) {
                                                  if (!ref) return;
                                                  engine::Vector2 q = TidlowCommon::GetCurve(a, b, c, u);
                                                  ref->SetPosition({q.x, q.y, 0});
                                              },
                                              1.0f, duration)
        .SetTarget(t);
}
}  // namespace

void Game05_000::GameStart() {
    GameCommon::GameStart();
    GameData* data = GameData::Instance();
    engine::analytics::LogEvent(fmt::format("session_start_{0}_{1}_interaction",
                                            data->charNameUpper[static_cast<size_t>(data->selectChar)],
                                            data->gameName[4]));
    TidlowCommon::PlaySound("eat_1_food_guide_02");
    // Slots 2c and 2c+1 belong to course c, so the foods pulse in pairs 0.4 s apart. The last pair
    // starts at 1.6 s and, after two 0.5 s loops up and back, rests at 2.6 s, well before Intro's
    // first wait of 4.3 s ends.
    for (int c = 0; c < kCourses; ++c)
        for (int k = 0; k < 2; ++k)
            if (auto& food = objets[static_cast<size_t>(2 * c + k)])
                engine::tween::Scale(food->transform(), 1.2f, 0.5f)
                    .SetLoops(2, engine::tween::LoopType::Yoyo)
                    .SetDelay(static_cast<float>(c) * 0.4f);
    // The clip number is 60 plus the chosen adult: a value of 1 plays narr_wonly_61.
    TidlowCommon::PlaySound(fmt::format("narr_wonly_{0}", 60 + data->selectAdult));
    StartCoroutine(Intro());
}

engine::Routine Game05_000::Intro() {
    co_await engine::WaitForSeconds{4.3f};
    // The zoom is not awaited, so it runs together with the pan below; both last 1.5 s and end
    // together.
    if (stage) engine::tween::Scale(stage.get(), kZoom, 1.5f);
    TidlowCommon::PlaySound("eat_1_zoom");
    engine::CompletionSource panned;
    // Turns MoveCamera's callback into something the coroutine can await. MoveCamera also calls
    // back when there is no stage, so this wait ends in that case too.
    MoveCamera([panned] { panned.Complete(); });
    co_await panned.completion();
    TidlowCommon::PlaySound("eat_1_basket_appear");
    if (tray)
        co_await engine::tween::MoveY(tray->transform(), kBasketY, 0.5f)
            .SetEase(engine::tween::Ease::OutBack)
            .Completion();
    // Armed last: the press and release listeners are added in ArmCourse, so no food reacts before
    // the basket is up.
    ArmCourse(0);
}

// Pans by moving the stage itself to the position stored for the current course. `act` runs when
// the move ends, or at once without a stage, so callers can hang their next step on it.
void Game05_000::MoveCamera(std::function<void()> act) {
    if (!stage) {
        if (act) act();
        return;
    }
    // After the last drop `index` is 5, one past the end of posX and posY; the clamp turns it into
    // 4.
    const size_t i = static_cast<size_t>(std::min(index, kCourses - 1));
    auto t = engine::tween::Move(stage.get(), {posX[i], posY[i], 0}, 1.5f);
    if (act) t.OnComplete(std::move(act));
}

// Builds the idle hint, repeated every 4 s until the returned tween is killed. The callback reads
// `index` when it fires, not when it is created. At index 5 it would address slots 10 and 11 of a
// ten-slot array, so the hint must be dead before the last course is passed; OnPress sees to that.
engine::tween::Tween Game05_000::SetNoneTouch(float size, const std::string&) {
    engine::Ref<Game05_000> self(this);
    return TidlowCommon::DelayCallback(
               4, engine::Guard(self,
                                [this, size] {
                                    TidlowCommon::PlaySound("eat_1_food_guide");
                                    for (int k = 0; k < 2; ++k)
                                        if (auto& food = objets[static_cast<size_t>(2 * index + k)])
                                            TidlowCommon::ObjectNoneTouch(food->transform(), size, 0.2f);
                                }))
        .SetLoops(-1);
}

// Prepares the flight path for the current course. The holder moves first because it carries
// bezier[0] along as its child; only then is bezier[0] put on the food, or the start of the curve
// would be shifted away from it.
void Game05_000::SetBezier(Transform* tr) {
    if (!bezier[0] || !tr) return;
    if (Transform* holder = bezier[0]->parent(); holder && trayPos[static_cast<size_t>(index)])
        holder->SetPosition(trayPos[static_cast<size_t>(index)]->position());
    bezier[0]->SetPosition(tr->position());
}

// Switches both foods of the current course together. Past the last course there is no pair left
// to address, so the call does nothing.
void Game05_000::SetUserInput(bool value) {
    if (index >= kCourses) return;
    for (int k = 0; k < 2; ++k)
        if (auto& food = objets[static_cast<size_t>(2 * index + k)]) food->SetEnabled(value);
}

// Makes one pair of foods playable and starts its hint. Listeners are added on each call, and the
// flow arms every course once, so a food reports each press and release once.
void Game05_000::ArmCourse(int course) {
    index = course;
    _armed = true;
    tween = SetNoneTouch(1.1f, "");
    engine::Ref<Game05_000> self(this);
    for (int i = 0; i < static_cast<int>(objets.size()); ++i) {
        UserInput* food = objets[static_cast<size_t>(i)].get();
        if (!food) continue;
        // Integer division gives the course and the remainder gives the food: slot 7 is course 3,
        // food 1. Slots of other courses are disabled, which also keeps foods already in the
        // basket from being dragged out.
        if (i / 2 != course) {
            food->SetEnabled(false);
            continue;
        }
        const int select = i % 2;
        TidlowCommon::InitInput(food, true, true, true);
        food->onPress.AddListener(engine::Guard(self, [this, course, select](UserInput*) { OnPress(course, select); }));
        food->onRelease.AddListener(
            engine::Guard(self, [this, course, select](UserInput*) { OnRelease(course, select); }));
    }
}

void Game05_000::OnPress(int course, int select) {
    Transform* food = objets[static_cast<size_t>(2 * course + select)]->transform();
    TidlowCommon::PlaySound("eat_1_food_select");
    // The hint goes first so that it cannot start a new pulse on a held food; the rewind then
    // takes back a pulse already under way before the touch effect begins.
    if (tween.IsActive()) tween.Kill();
    Tweening::RewindTarget(food);
    if (tray)
        engine::tween::Scale(tray->transform(), 1.05f, 0.5f)
            .SetEase(engine::tween::Ease::Linear)
            .SetLoops(-1, engine::tween::LoopType::Yoyo);
    TidlowCommon::ObjectTouch(food, 0.2f);
    // Order 11 is above the 8, 9 and 3 given out later, so the held food is drawn over the others.
    SetOrder(food, 11);
    // The press writes the choice; the drop that lands always follows a press of the same food.
    GameData::Instance()->stage05Select[static_cast<size_t>(course)] = select;
}

void Game05_000::OnRelease(int course, int select) {
    Transform* food = objets[static_cast<size_t>(2 * course + select)]->transform();
    if (tray) {
        // Rewinding comes before killing because a killed tween leaves its target as it is, and
        // the endless pulse could leave the basket anywhere between 1 and 1.05 in size.
        Tweening::RewindTarget(tray->transform());
        Tweening::KillTarget(tray->transform());
    }
    // Locks both foods while this one moves, so the second cannot be picked during the flight.
    // Return unlocks them; after a landing they stay locked.
    SetUserInput(false);
    engine::Ref<Game05_000> self(this);
    engine::Ref<Transform> ref(food);
    const int order = course == 3 ? 8 : 9;
    if (Breakfast::BoundsHold(tray.get(), food->position())) {
        Fly(food, course);
        // The order drops halfway through the 0.5 s flight, so the food leaves on top and settles
        // at its basket depth. Course 3 gets 8, which puts it behind the foods at 9.
        TidlowCommon::DelayCallback(0.25f, [ref, order] { SetOrder(ref.get(), order); });
        return;
    }
    TidlowCommon::PlaySound("eat_1_food_put");
    if (course >= 3) TidlowCommon::DelayCallback(0.25f, [ref] { SetOrder(ref.get(), 3); });
    Return(food, course);
}

// Shrinks the food and moves it along the curve in the same 0.5 s. SetBezier has to run before
// Arc, since Arc takes the three points by value when it is created.
void Game05_000::Fly(Transform* food, int course) {
    SetBezier(food);
    engine::tween::Scale(food, 0.85f, 0.5f);
    TidlowCommon::PlaySound("eat_1_food_stick");
    engine::Ref<Game05_000> self(this);
    engine::Ref<Transform> ref(food);
    Arc(food, engine::Vector2(bezier[0]->position()), engine::Vector2(bezier[1]->position()),
        engine::Vector2(bezier[2]->position()), 0.5f)
        .OnComplete(engine::Guard(self, [this, ref, course] {
            if (tray) TidlowCommon::ObjectCommonAnimationWave(tray->transform(), 1, 0.15f);
            if (ref) {
                if (auto* fx = EffectManager::Instance()) fx->PlayEffect(0, ref->position());
                if (trayPos[static_cast<size_t>(course)])
                    ref->SetParent(trayPos[static_cast<size_t>(course)].get(), true);
            }
            // Called outside the check on the food, so the game moves on even if the food has
            // gone.
            AfterLanding(course);
        }));
}

void Game05_000::AfterLanding(int course) {
    // Advanced before MoveCamera, which reads it for the pan target: after course 1 it is 2, and
    // the stage goes to (4.834, 3.71).
    index = course + 1;
    engine::Ref<Game05_000> self(this);
    if (index < kCourses) {
        MoveCamera(engine::Guard(self, [this] { ArmCourse(index); }));
        return;
    }
    TidlowCommon::DelayCallback(1, engine::Guard(self, [this, self] {
                                    // The backgrounds are swapped and the stage finished from the
                                    // fade's callback, so the old view stays up until then.
                                    Breakfast::WhiteFade(engine::Guard(self, [this] {
                                        if (!changeBackground.empty() && changeBackground[0])
                                            changeBackground[0]->SetActive(false);
                                        if (changeBackground.size() > 1 && changeBackground[1])
                                            changeBackground[1]->SetActive(true);
                                        if (tray) tray->gameObject()->SetActive(false);
                                        Finish(nullptr);
                                    }));
                                }));
}

void Game05_000::Return(Transform* food, int course) {
    engine::Ref<Game05_000> self(this);
    engine::Ref<Transform> ref(food);
    // Shared ending for both ways home. Input returns only once the food is back, and the hint is
    // rebuilt because OnPress killed it. `index` has not moved, so both still act on this course.
    auto back = engine::Guard(self, [this, ref, course] {
        if (ref) TidlowCommon::ObjectCommonAnimationWave(ref.get(), 1, 0.15f);
        SetUserInput(true);
        tween = SetNoneTouch(1.1f, "");
        if (course < 3) SetOrder(ref.get(), 3);
    });
    if (course < 3) {
        // Local (0, 0) is home, as a food rests at its parent's origin.
        TidlowCommon::DoLocalMoveHorizontal(food, 0, 0, 0.3f, back);
        return;
    }
    // Courses 3 and 4 arc home over a point high above it.
    if (bezier[0]) bezier[0]->SetPosition(food->position());
    // The arc works in world space, so home is read from the parent's position. With home at y =
    // -1, the middle point lies at y = 2.82.
    const Vector3 home = food->parent() ? food->parent()->position() : Vector3{};
    Arc(food, engine::Vector2(food->position()), engine::Vector2(home + Vector3{0, kArcHeight, 0}),
        engine::Vector2(home), 0.3f)
        .OnComplete(back);
}

}  // namespace Zaridar
