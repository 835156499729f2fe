/*
 * Spawns germs from a pool, gives them free foods to spoil, counts kills and ends the game at the
 * target. State is -1 until the countdown has run, 0 in play and 5 once it is won. Germs report
 * back through the callbacks set in CreateGerm: a kill goes through DieGerm to Counted, which
 * raises the ratio that sets the germ cap, the spawn delay and the speed of germs created later. A
 * claimed food and its germ point at each other, and the attack steps check that pair again before
 * they act.
 */
#include "activities/breakfast/game05_700.h"

#include <fmt/format.h>

#include "engine/assets/prefab.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/analytics.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/render_shortcuts.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "game/data/game_data.h"
#include "game/widgets/bezier_curve.h"
#include "game/widgets/count_down.h"
#include "game/widgets/effect_manager.h"
#include "game/widgets/gauge_manager.h"

namespace Zaridar {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using Top::Common::TidlowCommon;

namespace {
void Emission(GameObject* go, bool on) {
    if (!go) return;
    TidlowCommon::SetParticleEmission(go->GetComponentsInChildren<engine::ParticleSystem>(true), on);
}
}  // namespace

void Game05_700::GameStart() {
    GameCommon::GameStart();
    for (auto& other : hideAtStart)
        if (other) other->SetActive(false);
    if (table) table->SetActive(true);

    GameData* data = GameData::Instance();
    // The table shows what the child chose in the menu.
    for (auto& f : foods)
        if (f && f->selectIndex >= 0 && static_cast<size_t>(f->selectIndex) < data->stage05Select.size())
            f->ShowVariant(data->stage05Select[static_cast<size_t>(f->selectIndex)]);
    const int c = data->selectChar;
    const std::string who = c >= 0 && c < 5 ? data->charNameUpper[static_cast<size_t>(c)] : std::string();
    engine::analytics::LogEvent(fmt::format("session_start_{0}_{1}_minigame", who, data->gameName[4]));
    if (gauge) gauge->SetGauge(1, 6);
    germPool.clear();
    Ref<Game05_700> self(this);
    // Set before either path below can switch the countdown on, so that its end finds StartGame.
    if (countDown)
        countDown->act = engine::Guard(self, [this] {
            TidlowCommon::PlaySound(fmt::format("eat_game_{0}_start", GameData::Instance()->GetCharName()));
            StartGame();
        });
    TidlowCommon::PlaySound("bgm_eat_02");
    started_ = true;
    // The key is written when the tutorial germ dies, so a tutorial left halfway is shown again.
    if (TidlowCommon::GetPrefsInt(kTutorialKey, 0) != 0) {
        if (countDown) countDown->gameObject()->SetActive(true);
        return;
    }
    RunTutorial();
}

void Game05_700::RunTutorial() {
    state = -1;
    Game05_700_germ* g =
        germ.empty() ? nullptr : CreateGerm(engine::Random::Range(0, static_cast<int>(germ.size())), false);
    if (!g) {
        // Nothing to show the game with: go on to the countdown rather than wait forever.
        engine::Debug::LogError("Game05_700: no germ for the tutorial");
        if (countDown) countDown->gameObject()->SetActive(true);
        return;
    }
    // CreateGerm has already started the random entry walk; it must stop or it would pull against
    // the scripted one.
    g->StopMove();
    // This is a one-sided link: the food's own germ stays empty, so OwnsFood is false, yet the set
    // food keeps the germ from looking for another.
    if (foods.size() > 1) g->food = foods[1];
    g->transform()->SetPosition(kTutorialFrom);
    Ref<Game05_700> self(this);
    Ref<Game05_700_germ> gr(g);
    g->tween =
        engine::tween::Move(g->transform(), kTutorialTo, kTutorialWalk).OnComplete(engine::Guard(self, [this, gr] {
            if (!gr || gr->dying) return;
            if (gr->sk) gr->sk->SetSortingOrder(3);
            TidlowCommon::PlaySound("eat_game_rot");
            if (gr->food) gr->food->SetSpoiled(true);
            if (tuto) {
                tuto->SetActive(true);
                // The finger taps at the germ until the child does.
                engine::tween::Scale(tuto->transform(), 1.15f, 0.4f).SetLoops(-1, engine::tween::LoopType::Yoyo);
            }
        }));
}

void Game05_700::Update() {
    if (!started_) return;
    if (gaugeEff && gauge) gaugeEff->SetPosition(gauge->GetGaugePosition());
    if (state != 0) return;
    SpawnStep(engine::Time::deltaTime);
    // The guide sound is held back while a finger is down, and its wait starts afresh on release.
    if (engine::Input::GetPointerDown()) KillTween();
    if (engine::Input::GetPointerUp()) SetTween();
}

bool Game05_700::SpawnStep(float dt) {
    createTime -= dt;
    if (createTime >= 0) return false;
    if (germMax > static_cast<float>(GetGermCount())) {
        const int r = engine::Random::Range(0, 2);
        const int kind = engine::Random::Range(0, static_cast<int>(germ.size()));
        CreateGerm(kind, r == 0);
        // The delay shortens as the kills add up; for the steps to be reached in turn, the limits
        // must rise. With the default zeros the delay is 1 s from the start.
        if (ratio < phaseValue[0])
            createTime = 2.5f;
        else if (ratio < phaseValue[1])
            createTime = 1.6666666f;
        else if (ratio < phaseValue[2])
            createTime = 1.25f;
        else
            createTime = 1;
        return true;
    }
    // While the cap is reached the timer is held at 0, so a new germ comes on the next frame after
    // a place falls free.
    createTime = 0;
    return false;
}

Game05_700_germ* Game05_700::CreateGerm(int kind, bool left) {
    if (kind < 0 || static_cast<size_t>(kind) >= germ.size()) {
        engine::Debug::LogError("Game05_700.CreateGerm: no germ template " + std::to_string(kind));
        return nullptr;
    }
    Game05_700_germ* g = nullptr;
    // A dying germ stays active until its shrink ends, so it cannot be taken for a new life too
    // early.
    for (auto& pooled : germPool)
        if (pooled && !pooled->gameObject()->activeSelf() && pooled->id == kind) {
            g = pooled.get();
            break;
        }
    Ref<Game05_700> self(this);
    if (!g) {
        GameObject* go = engine::Instantiate(germ[static_cast<size_t>(kind)], germParent.get());
        g = go ? go->GetComponent<Game05_700_germ>() : nullptr;
        if (!g) {
            engine::Debug::LogError("Game05_700.CreateGerm: template " + std::to_string(kind) + " makes no germ");
            return nullptr;
        }
        // The pool search compares ids with the kind, so a template that brings its own id must
        // use its index, or it is not reused.
        if (g->id < 0) g->id = kind;
        g->getPath = [self]() -> BezierCurve* { return self ? self->GetPath() : nullptr; };
        germPool.emplace_back(g);
    }
    const engine::Vector2 w =
        TidlowCommon::ViewportToWorldPoint(cam.get(), {left ? 0.0f : 1.0f, engine::Random::Range(0.2f, 0.8f), 10});
    // Half a unit beyond the edge, outwards by the sign of x: an edge at 9 gives 9.5, one at -9
    // gives -9.5.
    g->transform()->SetPosition({w.x < 0 ? w.x - 0.5f : w.x + 0.5f, w.y, 0});
    g->act = engine::Guard(self, [this](Transform* t) { DieGerm(t); });
    g->infect = engine::Guard(self, [this](Game05_700_germ* x) { Infect(x); });
    g->attack = engine::Guard(self, [this](Game05_700_germ* x) { GermAttack(x); });
    // Init starts the walk from the current position, so the placing and the callbacks must come
    // first.
    g->Init(cam.get(), ratio);
    return g;
}

BezierCurve* Game05_700::GetPath() {
    if (!pathParent) return nullptr;
    for (int i = 0; i < pathParent->childCount(); ++i) {
        Transform* child = pathParent->GetChild(i);
        // An inactive path is a free one, and the caller takes it by activating it. Moving it to
        // the end of the list puts the others first next time.
        if (child->gameObject()->activeSelf()) continue;
        child->SetAsLastSibling();
        return child->gameObject()->GetComponent<BezierCurve>();
    }
    return nullptr;
}

int Game05_700::GetGermCount() const {
    int n = 0;
    for (auto& g : germPool)
        if (g && g->gameObject()->activeSelf()) ++n;
    return n;
}

void Game05_700::Infect(Game05_700_germ* g) {
    if (!g || state == 5) return;
    std::vector<Game05_700_food*> free;
    for (auto& f : foods)
        if (f && !f->germ) free.push_back(f.get());
    if (free.empty()) return;
    Game05_700_food* pick = free[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
    if (g->firstMove || !g->gameObject()->activeSelf() || g->food || g->dying) return;
    // Both links are set before the walk, so no other germ picks this food meanwhile.
    g->food = Ref<Game05_700_food>(pick);
    pick->germ = Ref<GameObject>(g->gameObject());
    g->StopMove();
    const Vector3 to = pick->Seat()->position();
    const float distance = (to - g->transform()->position()).magnitude();
    Ref<Game05_700> self(this);
    Ref<Game05_700_germ> gr(g);
    // Half a second per unit, whatever the germ's speed: 4 units take 2 s.
    g->tween =
        engine::tween::Move(g->transform(), to, distance * 0.5f).OnComplete(engine::Guard(self, [this, self, gr] {
            // The germ may have died, or the game ended, on the way.
            if (!gr || gr->dying || !gr->OwnsFood() || state == 5) return;
            // From here a first tap makes the germ start its attack again after the pain
            // animation.
            gr->att = true;
            if (!gr->sk || !gr->sk->state()) return GermAttack(gr.get());
            gr->sk->SetSortingOrder(3);
            auto entry = gr->sk->state()->SetAnimation(0, "attack", false);
            // GermAttack plays the animation once more, so the food spoils after two passes.
            entry->Complete.AddListener(engine::Guard(self, [this, gr](engine::skeleton::TrackEntry*) {
                if (gr) GermAttack(gr.get());
            }));
        }));
}

void Game05_700::GermAttack(Game05_700_germ* g) {
    // Only a living germ on its own food spoils it.
    if (!g || g->dying || !g->OwnsFood() || state == 5) return;
    g->att = true;
    TidlowCommon::PlaySound("eat_game_bacteria_rot");
    if (!g->sk || !g->sk->state()) return;
    g->sk->SetSortingOrder(3);
    Ref<Game05_700> self(this);
    Ref<Game05_700_germ> gr(g);
    auto entry = g->sk->state()->SetAnimation(0, "attack", false);
    entry->Complete.AddListener(engine::Guard(self, [this, gr](engine::skeleton::TrackEntry*) {
        // Checked again because a tap or the win may have come during the animation.
        if (!gr || gr->dying || !gr->OwnsFood() || state == 5) return;
        gr->att = false;
        gr->sk->state()->SetAnimation(0, "idle", true);
        TidlowCommon::PlaySound("eat_game_rot");
        gr->food->SetSpoiled(true);
    }));
}

void Game05_700::DieGerm(Transform* dead) {
    if (state == -1) {
        TidlowCommon::SetPrefsInt(kTutorialKey, 1);
        if (tuto) {
            engine::tween::Tweening::KillTarget(tuto->transform());
            tuto->SetActive(false);
        }
        if (countDown) countDown->gameObject()->SetActive(true);
    } else if (GetGermCount() == 0 && state == 0 && createTime > 0.3f) {
        // With the table empty the next germ comes within 0.3 s instead of up to 2.5 s. The dead
        // one is already inactive when this runs, so the count leaves it out.
        createTime = 0.3f;
    }
    TidlowCommon::PlaySound("eat_game_particle_01");
    const Vector3 at = dead ? dead->position() : Vector3{};
    EffectManager* fx = EffectManager::Instance();
    GameObject* flying = fx ? fx->PlayEffect(28, at) : nullptr;
    // Without a sparkle to wait for, the kill counts at once; otherwise it counts on arrival, half
    // a second later.
    if (!flying) return Counted(nullptr);
    const Vector3 icon = gauge ? gauge->GetGaugeIconPosition() : Vector3{};
    Ref<Game05_700> self(this);
    Ref<GameObject> fr(flying);
    TidlowCommon::DoMoveHorizontal(flying->transform(), icon.x, icon.y, 0.5f,
                                   engine::Guard(self, [this, fr] { Counted(fr.get()); }));
}

void Game05_700::Counted(GameObject* flying) {
    Ref<Game05_700> self(this);
    SetGaugeEff(true);
    TidlowCommon::DelayCallback(0.3f, engine::Guard(self, [this] { SetGaugeEff(false); }));
    if (gauge) gauge->GaugeIconAni();
    ++count;
    // With 30 to kill, 15 give 0.5; a target of 0 counts as full.
    ratio = countMax > 0 ? static_cast<float>(count) / static_cast<float>(countMax) : 1;
    if (gauge) gauge->SetGauge(ratio);
    if (ratio < phaseValue[0])
        germMax = 3;
    else if (ratio < phaseValue[1])
        germMax = 4;
    else
        germMax = 5;
    if (flying) {
        // Emission stops first so that the last particles can fade for half a second, then comes
        // back on for a later use of the object.
        Emission(flying, false);
        Ref<GameObject> fr(flying);
        TidlowCommon::DelayCallback(0.5f, [fr] {
            if (!fr) return;
            fr->SetActive(false);
            Emission(fr.get(), true);
        });
    }
    CheckFinish();
}

void Game05_700::CheckFinish() {
    // Sparkles still in flight at the win land later and come through here again; the flag keeps
    // the end from running twice.
    if (count < countMax || !finish) return;
    finish = false;
    KillTween();
    if (gauge) gauge->OutGauge();
    state = 5;
    TidlowCommon::PlaySound("eat_game_particle_02");
    if (EffectManager* fx = EffectManager::Instance()) fx->PlayEffect(25, {0, 0, 0});
    for (auto& f : foods)
        if (f) f->SetSpoiled(false);
    for (auto& g : germPool) {
        if (!g || !g->gameObject()->activeSelf()) continue;
        TidlowCommon::PlaySound("eat_game_bacteria_die");
        // It fades where it stands: no walk ends on a food that the end has just cleaned.
        g->StopMove();
        Ref<Game05_700_germ> gr(g);
        auto hide = [gr] {
            if (!gr) return;
            gr->StopMove();
            gr->gameObject()->SetActive(false);
        };
        // Without a skeleton there is nothing to fade.
        if (!g->sk || !g->sk->state()) {
            hide();
            continue;
        }
        g->sk->state()->SetAnimation(0, "death", true);
        // The fade starts from full opacity; Init restores the colour when the germ is used again.
        if (g->sk->skeleton()) g->sk->skeleton()->color = engine::Color::white();
        engine::tween::ColorTo(g->sk.get(), engine::Color{1, 1, 1, 0}, 0.5f).OnComplete(hide);
    }
    Ref<Game05_700> self(this);
    TidlowCommon::DelayCallback(kFinishDelay, engine::Guard(self, [this] { Finish(nullptr); }));
}

void Game05_700::StartGame() {
    if (gauge) gauge->InGauge();
    // From here Update spawns germs; createTime starts at 0, so the first one comes as soon as a
    // frame takes time off it.
    state = 0;
    SetTween();
}

void Game05_700::SetTween() {
    // One loop at a time: a release while one runs starts a fresh cycle instead of a second.
    KillTween();
    tween = TidlowCommon::DelayCallback(kHintEvery, [] { TidlowCommon::PlaySound("eat_game_guide"); })
                .SetLoops(-1)
                .SetTarget(transform());
}

void Game05_700::KillTween() {
    tween.Kill();
    tween = {};
}

void Game05_700::SetEmission(GameObject* foodObject, bool on) { Emission(foodObject, on); }

void Game05_700::SetGaugeEff(bool on) {
    for (auto& ps : gaugeEffSystem)
        if (ps) TidlowCommon::SetParticleEmission(ps.get(), on);
}

}  // namespace Zaridar
