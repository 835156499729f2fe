/*
 * Lets a test start the bath at its opening stage or at the water-gun game, then move through it
 * with scripted touches. Opening sets the selected character, clears the sound trace, loads the
 * scene and runs one frame; after that the helpers look stages up in the manager found in the
 * scene. Playing a stage waits for it to start, waits for its input to accept touches, then makes
 * the gesture, so the play helpers must run in stage order.
 */
#pragma once
// The bath scene driven headless at 1/60 s: the scene built for a chosen character, the stages
// reached by playing the ones before them with scripted touches, and what the scene, the
// sound trace and analytics show.
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "activities/bath/bath_scene.h"
#include "activities/bath/game03_stage01_0.h"
#include "activities/bath/game03_stage01_1.h"
#include "activities/bath/game03_stage01_10.h"
#include "activities/bath/game03_stage01_2.h"
#include "activities/bath/game03_stage01_3.h"
#include "activities/bath/game03_stage01_4.h"
#include "activities/bath/game03_stage01_5.h"
#include "activities/bath/game03_stage01_6.h"
#include "activities/bath/game03_stage01_7.h"
#include "activities/bath/game03_stage01_8.h"
#include "activities/bath/game03_stage01_9.h"
#include "activities/bath/game03_stage02_0.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/storage/player_prefs.h"
#include "engine/testing/analytics_recorder.h"
#include "engine/testing/harness.h"
#include "engine/testing/input_driver.h"
#include "game/data/game_data.h"
#include "game/stage/stage_managers.h"
#include "modules/input/user_input.h"
#include "modules/sound/sound_trace.h"

namespace bathtest {

using engine::Vector3;
using Morvo::Module::Input::UserInput;
using Morvo::Module::Sound::SoundTrace;

class BathTest : public engine::testing::EngineTest {
protected:
    engine::testing::InputDriver input{h};
    // Belongs to the loaded scene and is looked up again after each load, so stage pointers taken
    // before a second Open must be fetched anew.
    Zaridar::StageManager03* manager = nullptr;
    // Set by Attach, which Open calls and OpenGame does not, so Room() is for tests that begin
    // with Open.
    engine::Ref<engine::Transform> room_;

    // Builds the scene for character `c` and runs its first frame (stage 0 starts).
    void Open(int c = 2, int adult = 0) {
        Zaridar::GameData* d = Zaridar::GameData::Instance();
        d->selectChar = c;
        d->selectAdult = adult;
        d->selectGame = 2;
        SoundTrace::Enable();
        // Clearing before the load makes Played count from this scene's start, first frame
        // included; a test that opens the bath in a loop sees fresh counts in each round.
        SoundTrace::Clear();
        Zaridar::RegisterBathScenes();
        h.LoadScene(Zaridar::kBathScene);
        Attach();
        h.Step();
    }
    // Builds the scene with the mini-game running at once in its scenery, as after the dryer.
    // With `tutorialDone` the stored flag skips the tutorial.
    Zaridar::Game03Stage02_0* OpenGame(int c = 2, bool tutorialDone = true) {
        Zaridar::GameData* d = Zaridar::GameData::Instance();
        d->selectChar = c;
        d->selectGame = 2;
        // With false the stored flag is left as it is, not erased, so the tutorial shows only if
        // nothing stored it earlier.
        if (tutorialDone) engine::PlayerPrefs::SetInt(Zaridar::Game03Stage02_0::kTutorialKey, 1);
        SoundTrace::Enable();
        SoundTrace::Clear();
        engine::SceneManager::RegisterScene("BathGameTest", [](engine::Scene&) {
            Zaridar::StageManager03* m = Zaridar::BuildBathScene(false);
            auto* dryer = dynamic_cast<Zaridar::Game03Stage01_10*>(m->games[10].get());
            dryer->changeBackground[0]->SetActive(false);
            dryer->changeBackground[1]->SetActive(true);
            // stageIndex is the next stage to start, so it must be 11 before the manager's object
            // is activated; once that stage starts, Current() gives 12 - 1 = 11.
            m->stageIndex = 11;
            m->gameObject()->SetActive(true);
        });
        h.LoadScene("BathGameTest");
        manager = engine::GameObject::Find("StageManager")->GetComponent<Zaridar::StageManager03>();
        h.Step();
        return Stage<Zaridar::Game03Stage02_0>(11);
    }
    // Keeps the gun under the lowest live floating object and fires until `done` or timeout.
    bool AutoPlay(Zaridar::Game03Stage02_0* g, const std::function<bool()>& done, double timeout) {
        const Vector3 gunAt = Pos(g->gun.get());
        input.PressWorld(gunAt);
        const int frames = static_cast<int>(timeout * 60);
        for (int f = 0; f < frames && !done(); ++f) {
            Zaridar::Game03Objects* target = nullptr;
            auto consider = [&](Zaridar::Game03Objects* o) {
                // Ships are left out because they block shots and keep their course; objects
                // already scored or switched off are no use as targets.
                if (!o || !o->isLive || !o->gameObject()->activeInHierarchy() || o->IsShip()) return;
                const Vector3 p = Pos(o);
                // Keeps the aim reachable: in play the gun stops at 5.5, and 5 plus the 0.25
                // offset below is 5.25.
                if (std::abs(p.x) > 5.0f) return;
                if (!target || p.y < Pos(target).y) target = o;
            };
            for (auto& o : g->objectsPool) consider(o.get());
            consider(g->tutorialObject.get());
            // Aims a quarter unit off centre, on the side that follows the mirroring: an object at
            // x = 2 is shot from 1.75, or from 2.25 when left is set. Both cases give the same
            // spin, spin_left. With no target the gun waits at the middle.
            const float x = target ? Pos(target).x + (target->left ? 0.25f : -0.25f) : 0.0f;
            if (Armed(g->gun.get()))
                input.MoveWorld({x, gunAt.y, 0});
            else
                h.Step();
        }
        input.Release();
        return done();
    }
    // Finds the manager and the room of the bath scene loaded now.
    void Attach() {
        manager = engine::GameObject::Find("StageManager")->GetComponent<Zaridar::StageManager03>();
        room_ = engine::Ref<engine::Transform>(engine::GameObject::Find("Room")->transform());
    }

    template <typename T>
    T* Stage(int i) const {
        return dynamic_cast<T*>(manager->games[static_cast<size_t>(i)].get());
    }
    // Index of the stage running now (the last one started).
    int Current() const { return manager->stageIndex - 1; }
    // Waits for exactly stage i; if play has already gone past it, the wait runs to the timeout
    // and gives false.
    bool RunUntilStage(int i, double timeout = 30) {
        return h.RunUntil([this, i] { return Current() == i; }, timeout);
    }

    // An input counts as ready when it is enabled in an active object and accepts a click or a
    // drag; null counts as not ready. Helpers wait for this before they press, since a disabled
    // input ignores touches.
    static bool Armed(const UserInput* u) { return u && u->isActiveAndEnabled() && (u->useClick || u->useDrag); }
    bool RunUntilArmed(const UserInput* u, double timeout = 20) {
        return h.RunUntil([u] { return Armed(u); }, timeout);
    }
    engine::skeleton::SkeletonAnimation* Sk() const { return manager->charManager->Sk(); }
    engine::Transform* Room() const { return room_.get(); }
    static Vector3 Pos(const engine::Component* c) { return c->transform()->position(); }
    static Vector3 Centre(const engine::Collider2D* c) { return c->bounds().center; }
    static int Played(const std::string& key) { return SoundTrace::Count(key); }
    static int Events(const std::string& name) { return engine::testing::AnalyticsRecorder::Current().Count(name); }
    // Gives an empty string both for a slot that does not exist and for one that shows nothing.
    std::string SlotAttachment(const std::string& slot) const {
        auto* s = Sk()->skeleton()->FindSlot(slot);
        return s && s->attachment() ? s->attachment()->name : std::string();
    }
    float SlotAlpha(const std::string& slot) const { return Sk()->skeleton()->FindSlot(slot)->color.a; }

    // Drags with moves every frame from `from` to `to` (frames steps), keeping the finger down.
    void Hold(Vector3 from, Vector3 to, int frames) {
        input.PressWorld(from);
        input.MoveOver(ScreenOf(to), frames);
    }
    static engine::Vector2 ScreenOf(Vector3 w) {
        engine::Vector2 s;
        engine::testing::InputDriver::WorldToScreen(w, s);
        return s;
    }
    // Moves back and forth between a and b for `frames` frames, a move every frame.
    void Rub(Vector3 a, Vector3 b, int frames) {
        // The first move goes to b and the next to a, so after the first one each frame crosses
        // the whole distance between them.
        for (int i = 0; i < frames; ++i) input.MoveWorld(i % 2 ? a : b);
    }

    // ---- Playing the stages the way a child would --------------------------------------
    void PlayUndress() {
        auto* st = Stage<Zaridar::Game03Stage01_0>(0);
        ASSERT_TRUE(RunUntilArmed(st->input.get()));
        input.DragWorld(Pos(st->input.get()), Centre(st->coll.get()), 20);
    }
    void PlayTap() {
        ASSERT_TRUE(RunUntilStage(1));
        auto* st = Stage<Zaridar::Game03Stage01_1>(1);
        ASSERT_TRUE(RunUntilArmed(st->input.get()));
        input.TapWorld(Pos(st->input.get()));
    }
    void PlayFaucet() {
        ASSERT_TRUE(RunUntilStage(2));
        auto* st = Stage<Zaridar::Game03Stage01_2>(2);
        UserInput* right = st->input[static_cast<size_t>(st->rand)].get();
        ASSERT_TRUE(RunUntilArmed(right));
        input.PressWorld(Pos(right));
        // The faucet needs 3 s of holding, so 3.2 s fills it with 12 frames to spare.
        h.RunFor(3.2);
        input.Release();
    }
    void PlayIntoTub() {
        ASSERT_TRUE(RunUntilStage(3));
        auto* st = Stage<Zaridar::Game03Stage01_3>(3);
        ASSERT_TRUE(RunUntilArmed(st->input.get()));
        // Takes the character 1.5 above its position and lets go with the finger at the middle of
        // the zone; the finger's place decides the hit, not the character's.
        input.DragWorld(Pos(st->input.get()) + Vector3{0, 1.5f, 0}, Centre(st->coll.get()), 20);
    }
    void PlayCap() {
        ASSERT_TRUE(RunUntilStage(4));
        auto* st = Stage<Zaridar::Game03Stage01_4>(4);
        ASSERT_TRUE(RunUntilArmed(st->input.get()));
        engine::Transform* zone = st->capGuideParent->GetChild(st->charIndex);
        input.DragWorld(Pos(st->input.get()), zone->position(), 20);
    }
    void PourUntil(Zaridar::Game03Stage01_5* st, int count) {
        ASSERT_TRUE(RunUntilArmed(st->input.get()));
        const Vector3 zone = Centre(st->coll.get());
        Hold(Pos(st->input.get()), zone, 15);
        ASSERT_TRUE(h.RunUntil([st, count] { return st->count >= count; }, 20));
        input.Release();
    }
    void PlayShampoo() {
        ASSERT_TRUE(RunUntilStage(5));
        auto* st = Stage<Zaridar::Game03Stage01_5>(5);
        PourUntil(st, 5);
        // Between the two pours the counter climbs from 5 to 10 with no finger down, so the second
        // pour waits for 10 before it aims for 15.
        ASSERT_TRUE(h.RunUntil([st] { return st->count == 10; }, 5));
        PourUntil(st, 15);
    }
    void RubPart(Zaridar::Game03Stage01_6* st, double seconds) {
        ASSERT_TRUE(RunUntilArmed(st->input.get()));
        const Vector3 zone = Centre(st->guideColl.get());
        Hold(Pos(st->input.get()), zone, 15);
        // The finger swings 0.4 units per frame around the middle; 2.7 s makes 162 moves.
        Rub(zone + Vector3{-0.2f, 0, 0}, zone + Vector3{0.2f, 0, 0}, static_cast<int>(seconds * 60));
        input.Release();
    }
    void PlayFoam() {
        ASSERT_TRUE(RunUntilStage(6));
        auto* st = Stage<Zaridar::Game03Stage01_6>(6);
        RubPart(st, 2.7);
        // Both conditions are needed: the input may still be armed from the first part, and the
        // second part may have begun before it takes touches.
        ASSERT_TRUE(h.RunUntil([st] { return st->stage == 1 && Armed(st->input.get()); }, 5));
        RubPart(st, 2.7);
    }
    // The shower's water over the foam `i` of the selected character.
    void RinseOver(Zaridar::Game03Stage01_7* st, int foam, double seconds) {
        ASSERT_TRUE(RunUntilArmed(st->input.get()));
        const Vector3 shower = Pos(st->input.get());
        // The finger holds the shower, but it is the water that must cover the foam. With the
        // shower at (4, 5) and the water's centre at (3, 3) the offset is (1, 2), so foam at (0,
        // 1) is reached by taking the shower to (1, 3).
        const Vector3 offset = shower - Centre(st->water.get());
        const Vector3 target =
            st->formParent->GetChild(Zaridar::GameData::Instance()->selectChar)->GetChild(foam)->position() + offset;
        Hold(shower, target, 15);
        Rub(target + Vector3{0, 0.1f, 0}, target + Vector3{0, -0.1f, 0}, static_cast<int>(seconds * 60));
        input.Release();
    }
    void PlayRinse() {
        ASSERT_TRUE(RunUntilStage(7));
        auto* st = Stage<Zaridar::Game03Stage01_7>(7);
        RinseOver(st, 0, 1.7);
        RinseOver(st, static_cast<int>(st->count.size()) - 1, 1.7);
    }
    void PlayTowel() {
        ASSERT_TRUE(RunUntilStage(8));
        auto* st = Stage<Zaridar::Game03Stage01_8>(8);
        ASSERT_TRUE(RunUntilArmed(st->input.get(), 30));
        input.PressWorld(Pos(st->input.get()));
        // One touch serves every entry of waters: 10 frames to reach it and 20 of rubbing, half a
        // second each, with the finger lifted only after the last.
        for (auto& w : st->waters) {
            input.MoveOver(ScreenOf(w->position()), 10);
            Rub(w->position() + Vector3{0.1f, 0, 0}, w->position() + Vector3{-0.1f, 0, 0}, 20);
        }
        input.Release();
    }
    void PlayPajamas() {
        ASSERT_TRUE(RunUntilStage(9, 40));
        auto* st = Stage<Zaridar::Game03Stage01_9>(9);
        ASSERT_TRUE(RunUntilArmed(st->input.get()));
        input.DragWorld(Pos(st->input.get()), Centre(st->coll.get()), 20);
    }
    void PlayDryer() {
        ASSERT_TRUE(RunUntilStage(10));
        auto* st = Stage<Zaridar::Game03Stage01_10>(10);
        ASSERT_TRUE(RunUntilArmed(st->input.get()));
        Hold(Pos(st->input.get()), Pos(st->input.get()) + Vector3{-1, 0, 0}, 10);
        h.RunFor(5.2);
        input.Release();
    }
    // Plays stage `i` by touch.
    void PlayStage(int i) {
        switch (i) {
            case 0: PlayUndress(); break;
            case 1: PlayTap(); break;
            case 2: PlayFaucet(); break;
            case 3: PlayIntoTub(); break;
            case 4: PlayCap(); break;
            case 5: PlayShampoo(); break;
            case 6: PlayFoam(); break;
            case 7: PlayRinse(); break;
            case 8: PlayTowel(); break;
            case 9: PlayPajamas(); break;
            default: PlayDryer(); break;
        }
    }
    // Plays every step before stage `i`.
    void PlayTo(int i) {
        // A fatal assertion inside PlayStage ends only that helper, so the loop itself must stop;
        // otherwise each later stage would wait out its timeout.
        for (int s = 0; s < i && !::testing::Test::HasFatalFailure(); ++s) PlayStage(s);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(RunUntilStage(i, 40)) << "stage " << i << " did not start";
    }
};

}  // namespace bathtest
