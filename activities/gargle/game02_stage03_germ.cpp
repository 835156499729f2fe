/*
 * Drives one reusable germ: InitEnemy resets it and picks its way of moving, Move shifts it left
 * and times the flips, and SetDead, Attack or the left edge takes it out of play. Move changes x
 * and writes y back as it found it, which leaves the height to the bob and flip tweens. The germ
 * must stand at its starting height before InitEnemy, because the start on the ceiling and the
 * relative bob both work from there.
 */
#include "activities/gargle/game02_stage03_germ.h"

#include "activities/gargle/gargle_tools.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"

namespace Zaridar {

using Top::Common::TidlowCommon;
namespace tw = engine::tween;
using engine::Transform;

void Game02Stage03_Germ::InitEnemy(int t) {
    // A reused germ may still be mid-flip or mid-fade: nothing of its last life carries over.
    tw::Tweening::KillTarget(transform());
    if (spriteParent)
        for (int i = 0; i < spriteParent->childCount(); ++i) tw::Tweening::KillTarget(spriteParent->GetChild(i));
    moveY = {};
    type = t;
    state = 0;
    if (spriteParent) {
        for (int i = 0; i < spriteParent->childCount(); ++i) {
            Transform* c = spriteParent->GetChild(i);
            c->gameObject()->SetActive(i == t);
            if (i == t)
                sk = engine::Ref<engine::skeleton::SkeletonAnimation>(
                    c->gameObject()->GetComponent<engine::skeleton::SkeletonAnimation>());
        }
    }
    gameObject()->SetActive(true);
    if (sk) {
        Gargle::Animate(sk.get(), "move", true);
        if (sk->skeleton()) sk->skeleton()->color = engine::Color::white();
    }
    if (collider2d) collider2d->SetEnabled(true);
    const engine::Vector3 s = transform()->localScale();
    // A flip cut short can leave x near 0 or y at -1, so both return to 1 before MoveUpDown may
    // mirror the germ again.
    transform()->SetLocalScale({1, 1, s.z});
    if (t == 2 || t == 4) {
        upDownTimer = 1.2f + engine::Random::Range(0.0f, 0.5f);
        if (engine::Random::Range(0, 2) == 0) MoveUpDown(0);
    } else if (t == 3) {
        // The relative move is 1 unit over 2 s; since the curve ends at 0 where it began, Restart
        // loops without a jump.
        moveY = tw::MoveY(transform(), 1, 2).SetRelative().SetEase(curve).SetLoops(-1, tw::LoopType::Restart);
    }
}

void Game02Stage03_Germ::Move(float step) {
    // Attack pauses the bob and the next step resumes it; a killed tween has been cleared to {}
    // and is skipped here.
    if (moveY && !moveY.IsPlaying()) moveY.Play();
    engine::Vector3 p = transform()->position();
    transform()->SetPosition({p.x - step, p.y, p.z});
    if ((type == 2 || type == 4) && state == 0) {
        upDownTimer -= engine::Time::deltaTime;
        if (upDownTimer < 0) {
            Gargle::Play("wash_game_bacteria_move");
            // The shortest wait, 1.2 s, outlasts the 0.25 s flip, so the height test in MoveUpDown
            // does not meet a half-finished flip.
            upDownTimer = 1.2f + engine::Random::Range(0.0f, 0.5f);
            MoveUpDown(0.25f);
        }
    }
    if (transform()->position().x < kLeftEdge) {
        moveY.Kill();
        moveY = {};
        state = 2;
        gameObject()->SetActive(false);
    }
}

void Game02Stage03_Germ::MoveUpDown(float time) {
    Transform* t = transform();
    // The -1 parts the two heights: from -1.836 the germ goes up to 2.328 and is mirrored with y
    // scale -1, from 2.328 it comes back down.
    const bool toCeiling = t->position().y < -1;
    const float y = toCeiling ? kCeilingY : kFloorY;
    const float sy = toCeiling ? -1.0f : 1.0f;
    if (time <= 0) {
        engine::Vector3 p = t->position();
        t->SetPosition({p.x, y, p.z});
        engine::Vector3 s = t->localScale();
        t->SetLocalScale({1, sy, s.z});
        return;
    }
    tw::MoveY(t, y, time);
    tw::ScaleY(t, sy, time).SetEase(tw::Ease::Linear);
    engine::Ref<Transform> ref(t);
    tw::ScaleX(t, 0, time / 2).SetEase(tw::Ease::Linear).OnComplete([ref, time] {
        if (ref) tw::ScaleX(ref.get(), 1, time / 2).SetEase(tw::Ease::Linear);
    });
}

void Game02Stage03_Germ::SetDead() {
    moveY.Kill();
    moveY = {};
    Gargle::Play("wash_game_bacteria_die");
    engine::Vector3 p = transform()->position();
    if (collider2d) {
        const engine::Vector2 off = collider2d->offset();
        const float sy = transform()->localScale().y;
        // On the ceiling sy is -1, so an offset of 0.15 puts the effect at 2.178, on the mirrored
        // body, and not at 2.478.
        p = {p.x + off.x * sy, p.y + off.y * sy, p.z};
    }
    Gargle::Effect(11, p);
    if (sk) Gargle::Animate(sk.get(), "pain", true);
    state = 2;
    if (collider2d) collider2d->SetEnabled(false);
    OpacityAni(1);
}

void Game02Stage03_Germ::Attack() {
    if (moveY) moveY.Pause();
    state = 2;
    // The collider stays off after the attack too, until InitEnemy turns it on for the next life.
    if (collider2d) collider2d->SetEnabled(false);
    Gargle::Play("wash_game_bacteria_attack");
    engine::Ref<Game02Stage03_Germ> self(this);
    if (!sk) return;
    Gargle::Animate(sk.get(), "attack", false, engine::Guard(self, [this] {
                        state = -1;
                        Gargle::Animate(sk.get(), "move", true);
                    }));
}

void Game02Stage03_Germ::OpacityAni(float time) {
    engine::Ref<Game02Stage03_Germ> self(this);
    auto hide = engine::Guard(self, [this] { gameObject()->SetActive(false); });
    if (!sk) return hide();
    Gargle::FadeSkeleton(sk.get(), 1, 0, time, hide);
}

}  // namespace Zaridar
