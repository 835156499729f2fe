/*
 * Runs one reusable cavity through its life: InitEnemy makes it fresh, Move carries it left,
 * Attacked and NotAttacked run the beam timer and the bar, and SetDead fades it out. The beam time
 * collects in time, which InitEnemy sets back to zero, so separate hits add up. InitEnemy has to
 * run before the other calls because it picks the skeleton they animate.
 */
#include "activities/gargle/game02_stage03_cavity.h"

#include "activities/gargle/gargle_tools.h"
#include "engine/tween/tweening.h"

namespace Zaridar {

namespace tw = engine::tween;

void Game02Stage03_Cavity::SetBar(float progress) {
    if (!gaugeStick) return;
    gaugeStick->drawMode = engine::SpriteDrawMode::Sliced;
    gaugeStick->SetSize({progress * kBarWidth, kBarHeight});
}

void Game02Stage03_Cavity::InitEnemy(int variant, int row) {
    tw::Tweening::KillTarget(transform());
    if (spriteParent)
        for (int i = 0; i < spriteParent->childCount(); ++i) tw::Tweening::KillTarget(spriteParent->GetChild(i));
    SetBar(0);
    if (gauge) gauge->SetActive(false);
    if (spriteParent) {
        for (int i = 0; i < spriteParent->childCount(); ++i) {
            engine::Transform* c = spriteParent->GetChild(i);
            c->gameObject()->SetActive(i == variant);
            if (i != variant) continue;
            c->SetLocalEulerAngles({0, 0, row == 1 ? 0.0f : 180.0f});
            sk = engine::Ref<engine::skeleton::SkeletonAnimation>(
                c->gameObject()->GetComponent<engine::skeleton::SkeletonAnimation>());
        }
    }
    time = 0;
    gameObject()->SetActive(true);
    if (effects) effects->SetActive(false);
    if (sk) {
        Gargle::Animate(sk.get(), "idle", true);
        // OpacityAni ended the last life at alpha 0, so a reused cavity would stay invisible
        // without this reset.
        if (sk->skeleton()) sk->skeleton()->color = engine::Color::white();
    }
    if (collider2d) collider2d->SetEnabled(true);
}

void Game02Stage03_Cavity::Move(float step) {
    engine::Vector3 p = transform()->position();
    transform()->SetPosition({p.x - step, p.y, p.z});
    if (transform()->position().x < -8.9f) gameObject()->SetActive(false);
}

void Game02Stage03_Cavity::Attacked(float frameTime) {
    // The switch to "attacked" on the first hit frame closes this branch, so the two sounds do not
    // restart on every frame of the beam.
    if (sk && Gargle::CurrentAnimation(sk.get()).find("idle") != std::string::npos) {
        Gargle::Play("wash_game_laser_gun");
        Gargle::Play("wash_game_laser_crumble");
        Gargle::Animate(sk.get(), "attacked", true);
    }
    if (gauge) gauge->SetActive(true);
    time += frameTime;
    // With timeMax at 0.5, 0.3 s of beam fills the bar to 0.84 of its 1.4, and after a pause
    // another 0.25 s breaks the cavity.
    SetBar(time / timeMax);
    if (time >= timeMax) SetDead();
    if (effects && !effects->activeSelf()) effects->SetActive(true);
}

void Game02Stage03_Cavity::NotAttacked(int gameState) {
    if (effects) effects->SetActive(false);
    Gargle::Stop("wash_game_laser_crumble");
    if (sk && Gargle::CurrentAnimation(sk.get()) == "attacked") Gargle::Animate(sk.get(), "idle", true);
    if (gameState != -4 && gauge) gauge->SetActive(false);
}

void Game02Stage03_Cavity::SetDead() {
    // The callback runs first, while the cavity is still active and in place, so it can read the
    // position.
    if (act) act(transform());
    if (gauge) gauge->SetActive(false);
    if (collider2d) collider2d->SetEnabled(false);
    Gargle::Effect(10, transform()->position());
    Gargle::Play("wash_game_{0}_attack");
    Gargle::Play("wash_game_cavity_particle");
    Gargle::Play("wash_game_cavity_broken");
    OpacityAni(1);
}

void Game02Stage03_Cavity::OpacityAni(float t) {
    engine::Ref<Game02Stage03_Cavity> self(this);
    auto hide = engine::Guard(self, [this] { gameObject()->SetActive(false); });
    if (!sk) return hide();
    Gargle::FadeSkeleton(sk.get(), 1, 0, t, hide);
}

}  // namespace Zaridar
