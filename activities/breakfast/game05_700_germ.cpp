/*
 * Moves one pooled germ through a life: a straight entry, then random curved walks until it is
 * sent to a food or killed by the second tap. Init prepares it for each life and starts Move,
 * which calls itself again at the end of a walk; Update retries when no path was free and times
 * the wish for a food. The owner steps in through StopMove, the tween and the food link, and hears
 * back through the infect, attack and act callbacks.
 */
#include "activities/breakfast/game05_700_germ.h"

#include <cmath>

#include "activities/breakfast/game05_700_food.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "game/widgets/bezier_curve.h"
#include "game/widgets/effect_manager.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using engine::Transform;
using engine::Vector3;
using engine::tween::Ease;
using engine::tween::Tweening;
using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;

namespace {
constexpr float kDegToRad = 0.017453292f;
}

void Game05_700_germ::FirstUse() {
    if (found_) return;
    found_ = true;
    // Read before a death shrink can change it, since Init restores the scale from here.
    baseScale = transform()->localScale();
    sk = engine::Ref<engine::skeleton::SkeletonAnimation>(
        gameObject()->GetComponentInChildren<engine::skeleton::SkeletonAnimation>(true));
    input = engine::Ref<UserInput>(gameObject()->GetComponentInChildren<UserInput>(true));
    if (!input) return;
    TidlowCommon::InitInput(input.get(), true, false, false);
    engine::Ref<Game05_700_germ> self(this);
    // Added once per object, not once per life, or a reused germ would take two hits from one tap.
    input->onPress.AddListener(engine::Guard(self, [this](UserInput*) { Hit(); }));
}

void Game05_700_germ::Init(engine::Camera* camera, float value) {
    FirstUse();
    // The value is the share of kills: with 30 to win, the first kill gives 0.033 and already ends
    // the slowest step.
    if (value < 0.03f) {
        speed = 1;
        infectTimeMax = 1;
    } else if (value < 0.25f) {
        speed = 1.2f;
        infectTimeMax = 0.5f;
    } else if (value < 0.6f) {
        speed = 1.3f;
        infectTimeMax = 0.2f;
    } else {
        speed = 1.5f;
        infectTimeMax = 0.2f;
    }
    // Nothing of a last life carries over: its moves, its shrink and its fade are stopped, and
    // it is whole and opaque again (else it would be invisible and untappable).
    StopMove();
    Tweening::KillTarget(transform());
    if (sk) {
        Tweening::KillTarget(sk.get());
        if (sk->skeleton()) sk->skeleton()->color = engine::Color::white();
    }
    transform()->SetLocalScale(baseScale);
    dying = false;
    waitingForPath = false;

    if (sk) sk->SetSortingOrder(6);
    food = {};
    att = false;
    firstMove = true;
    gameObject()->SetActive(true);
    if (input) input->SetEnabled(true);
    // Must be set before Move, which treats points as off screen when there is no camera.
    cam = engine::Ref<engine::Camera>(camera);
    if (sk && sk->state()) sk->state()->SetAnimation(0, "idle", true);
    hitCount = 0;
    Move();
}

void Game05_700_germ::Move() {
    if (dying) return;
    engine::Ref<Game05_700_germ> self(this);
    const Vector3 here = transform()->position();
    if (firstMove) {
        Vector3 p = here;
        // A limited number of tries keeps this from looping forever; if no target fits, the last
        // one stands.
        for (int i = 0; i < kTries; ++i) {
            randAngle = engine::Random::Range(0, 360);
            const float a = static_cast<float>(randAngle) * kDegToRad;
            p = here + Vector3{kEntryDistance * std::cos(a), kEntryDistance * std::sin(a), 0};
            if (IsPositionInScreen(p)) break;
        }
        pos = p;
        tween = engine::tween::Move(transform(), p, kEntryTime)
                    .SetEase(Ease::Linear)
                    .OnComplete(engine::Guard(self, [this] {
                        firstMove = false;
                        Move();
                    }));
        return;
    }

    BezierCurve* next = getPath ? getPath() : nullptr;
    if (!next) {
        // Every path is in use: stand still and ask again next frame.
        waitingForPath = true;
        return;
    }
    waitingForPath = false;
    path = engine::Ref<BezierCurve>(next);
    Transform* pt = next->transform();
    pt->SetPosition(here);
    pt->gameObject()->SetActive(true);
    pt->SetAsLastSibling();
    for (int i = 0; i < kTries; ++i) {
        randAngle = engine::Random::Range(0, 360);
        pt->SetEulerAngles({0, 0, static_cast<float>(randAngle)});
        // Only the end point is tested, not the way there.
        if (IsPositionInScreen(next->GetPointAt(1, kPathResolution))) break;
    }
    // The walk lasts 3 to 4 s at speed 1 and 2 to 2.7 s at speed 1.5, whatever the curve's real
    // length.
    const float d = engine::Random::Range(3.0f, 4.0f);
    walk_ = 0;
    // Tweens a share from 0 to 1 along the curve. The transform is named as its target so that
    // KillTarget in Init finds this tween too.
    tween = Tweening::To<float>([this] { return walk_; },
                                [this](float t) {
                                    walk_ = t;
                                    if (path) transform()->SetPosition(path->GetPointAt(t, kPathResolution));
                                },
                                1.0f, d / speed)
                .SetEase(Ease::Linear)
                .SetTarget(transform())
                .OnComplete(engine::Guard(self, [this] {
                    if (path) path->gameObject()->SetActive(false);
                    path = {};
                    Move();
                }));
}

void Game05_700_germ::StopMove() {
    tween.Kill();
    tween = {};
    // Killing the tween means its end step does not run, so the path must be given back here.
    if (path) path->gameObject()->SetActive(false);
    path = {};
    waitingForPath = false;
}

bool Game05_700_germ::IsPositionInScreen(Vector3 p) const {
    if (!cam) return false;
    const engine::Vector2 v = TidlowCommon::GetViewportPoint(cam.get(), p);
    return v.x >= 0.1f && v.x <= 0.9f && v.y >= 0.1f && v.y <= 0.9f;
}

bool Game05_700_germ::OwnsFood() const { return food && food->germ.get() == gameObject(); }

void Game05_700_germ::InfectStep(float dt) {
    // Only a germ on a path counts: not while it enters, walks to or sits on a food, waits for
    // a path or dies.
    if (firstMove || food || dying || waitingForPath) return;
    infectTime += dt;
    if (infectTime > infectTimeMax) {
        if (infect) infect(this);
        // Cleared even when no food was free, so the germ asks again after another full wait.
        infectTime = 0;
    }
}

void Game05_700_germ::Update() {
    if (waitingForPath && !dying) Move();
    InfectStep(engine::Time::deltaTime);
}

void Game05_700_germ::Idle() {
    if (sk && sk->state()) sk->state()->SetAnimation(0, "idle", true);
}

void Game05_700_germ::Hit() {
    if (dying) return;
    TidlowCommon::PlaySound("eat_game_hit");
    engine::Ref<Game05_700_germ> self(this);
    EffectManager* fx = EffectManager::Instance();
    if (hitCount == 0) {
        if (fx) fx->PlayEffect(23, transform()->position());
        hitCount = 1;
        if (!sk || !sk->state()) return;
        auto entry = sk->state()->SetAnimation(0, "pain", false);
        entry->Complete.AddListener(engine::Guard(self, [this](engine::skeleton::TrackEntry*) {
            if (dying) return;
            // The pain animation replaced the attack one, so a germ that was attacking starts the
            // attack over.
            if (att && attack)
                attack(this);
            else
                Idle();
        }));
        return;
    }

    // Set first: further taps, the pain callback and the food steps test it and stop.
    dying = true;
    if (fx) fx->PlayEffect(24, transform()->position());
    tween.Kill();
    // The tutorial germ sits on its food without claiming it; any other germ frees only its own.
    if (food && (!food->germ || food->germ.get() == gameObject())) {
        food->SetSpoiled(false);
        // The food is free from the second tap on, while the germ is still shrinking.
        food->germ = {};
    }
    food = {};
    att = false;
    if (input) input->SetEnabled(false);
    StopMove();
    engine::tween::Scale(transform(), 0.0f, 0.5f).SetEase(Ease::InBack).OnComplete(engine::Guard(self, [this] {
        // Inactive before act runs, because the owner counts active germs to see if the table is
        // empty.
        gameObject()->SetActive(false);
        if (act) act(transform());
    }));
    if (sk && sk->state()) sk->state()->SetAnimation(0, "death", false);
}

}  // namespace Zaridar
