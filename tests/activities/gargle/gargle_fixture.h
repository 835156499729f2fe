/*
 * Builds the washing scene from a chosen stage and drives it with scripted pointer moves, so that
 * a test can start anywhere and play on from there. Open presets the game data, clears the log and
 * the sound trace, then loads the scene; the other helpers need it to have run. Progress is read
 * from outside, through the "NextStage" log lines, the sound counts and the stages' own fields.
 * Each play helper waits until its tool accepts input, acts on it, and returns whether the next
 * stage was reached. They rely on the state the earlier stage leaves behind, so they are called in
 * stage order.
 */
#pragma once
// The washing routine's scene driven headless: built from any stage on, with the game data
// preset, the sound trace on, and scripted pointer moves at world points.
#include <string>

#include <gtest/gtest.h>

#include "activities/gargle/brush_germ.h"
#include "activities/gargle/brush_piece.h"
#include "activities/gargle/form_head.h"
#include "activities/gargle/game02_stage01_0.h"
#include "activities/gargle/game02_stage01_1.h"
#include "activities/gargle/game02_stage01_2.h"
#include "activities/gargle/game02_stage02_0.h"
#include "activities/gargle/game02_stage02_1.h"
#include "activities/gargle/game02_stage02_2.h"
#include "activities/gargle/game02_stage02_3.h"
#include "activities/gargle/game02_stage02_4.h"
#include "activities/gargle/game02_stage02_5.h"
#include "activities/gargle/game02_stage02_6.h"
#include "activities/gargle/game02_stage03_0.h"
#include "activities/gargle/gargle_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/testing/analytics_recorder.h"
#include "engine/testing/harness.h"
#include "engine/testing/input_driver.h"
#include "game/data/game_data.h"
#include "game/stage/stage_managers.h"
#include "modules/input/user_input.h"
#include "modules/sound/sound_trace.h"

namespace gargle_test {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using Morvo::Module::Sound::SoundTrace;
using Zaridar::GameData;

// The harness `h` comes from the base class. A derived fixture that overrides SetUp has to call
// this one before Open, since Open relies on the trace being on.
class GargleTest : public engine::testing::EngineTest {
protected:
    // Bound to the base's `h`, which is constructed before this member.
    engine::testing::InputDriver input{h};

    // The game data is a singleton that outlives a test, so the selection is set again each time
    // and cannot leak in from the test before.
    void SetUp() override {
        SoundTrace::Enable();
        GameData::Instance()->selectChar = 0;
        GameData::Instance()->selectAdult = 0;
        GameData::Instance()->selectGame = 1;
    }
    void TearDown() override { SoundTrace::Enable(false); }

    // Builds the scene with stage `first` as the first one run; the frame after, it runs.
    void Open(int first = 0, int character = 0) {
        // Set before the scene is built and run. FacePoints and Drops read it again later to pick
        // the character's set.
        GameData::Instance()->selectChar = character;
        // Started and ExpectNoErrors read the log, and Played reads the trace, so both are emptied
        // here. A test that opens several scenes sees only the results of the latest.
        h.ClearLog();
        SoundTrace::Clear();
        // The counter lives across tests, so each Open registers a new scene name: "GargleTest1",
        // then "GargleTest2", and so on.
        static int built = 0;
        const std::string name = "GargleTest" + std::to_string(++built);
        // `first` is captured by value because the builder is stored and may run after this call's
        // arguments are gone.
        engine::SceneManager::RegisterScene(name, [first](engine::Scene&) { Zaridar::BuildGargleScene(first); });
        h.LoadScene(name);
        h.Step();
    }

    // Gives null when the manager, the named child or the component is absent. The play helpers
    // mostly use the result unchecked, so the scene has to be open.
    template <typename T>
    T* Stage(const std::string& name) const {
        // Stages that are not running are inactive, so they are found below their manager.
        GameObject* manager = GameObject::Find("StageManager");
        Transform* t = manager ? manager->transform()->Find(name) : nullptr;
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    // The two spaces belong to the logged text. The line stays in the log, so this remains true
    // until the next Open clears it.
    bool Started(int index) const { return h.HasLogContaining("NextStage  " + std::to_string(index)); }
    static bool Armed(const Morvo::Module::Input::UserInput* u) {
        // An enabled input with neither clicking nor dragging switched on does not count as armed,
        // so a tool can be enabled and still not be ready.
        return u && u->enabled() && (u->useClick || u->useDrag);
    }
    bool WaitArmed(const Morvo::Module::Input::UserInput* u, double timeout = 15) {
        return h.RunUntil([u] { return Armed(u); }, timeout);
    }
    static Vector3 Pos(const Transform* t) { return t->position(); }
    static Vector3 Pos(const GameObject* g) { return g->transform()->position(); }
    static int Played(const std::string& key) { return SoundTrace::Count(key); }
    static int Events(const std::string& name) { return engine::testing::AnalyticsRecorder::Current().Count(name); }
    // Each error logged since the last Open becomes its own test failure, with its text.
    void ExpectNoErrors() const {
        for (auto& e : h.Logs(engine::LogType::Error)) ADD_FAILURE() << e;
    }
    // ---- One stage played through, each waiting for its tool and ending when the next starts.
    bool PlayWalk() {
        auto* s = Stage<Zaridar::Game02Stage01_0>("Game02Stage01_0");
        // The default timeout of 15 leaves room for the opening narration and the walk that come
        // before the tap is armed.
        if (!WaitArmed(s->input.get())) return false;
        input.TapWorld(Pos(s->input->transform()));
        return h.RunUntil([&] { return Started(1); }, 8);
    }
    bool PlayToiletries() {
        auto* s = Stage<Zaridar::Game02Stage01_1>("Game02Stage01_1");
        for (int i = 0; i < 2; ++i) {
            if (!WaitArmed(s->input[static_cast<size_t>(i)].get(), 3)) return false;
            input.DragWorld(Pos(s->input[static_cast<size_t>(i)]->transform()),
                            Pos(s->guide[static_cast<size_t>(i)].get()), 8);
            // Lets the toiletry settle before the next one is tried. After the second, the stage
            // must already have moved on, so the result is a plain check without a wait.
            h.RunFor(0.9);
        }
        return Started(2);
    }
    bool PlayToothpaste() {
        auto* s = Stage<Zaridar::Game02Stage01_2>("Game02Stage01_2");
        if (!WaitArmed(s->input.get(), 3)) return false;
        input.DragWorld(Pos(s->input->transform()), Pos(s->box->transform()), 6);
        return h.RunUntil([&] { return Started(3); }, 5);
    }
    // Moves the held tool so that its `point` child lies on `target`, then off it again.
    void Touch(Transform* tool, Transform* point, Vector3 target) {
        // The tool is moved by its own origin, so the point's offset is taken off the target. With
        // the tool at (1, 0), the point at (1.5, 0.2) and the target at (3, 1), the tool goes to
        // (2.5, 0.8) and the point lands on (3, 1).
        const Vector3 off = Pos(point) - Pos(tool);
        input.MoveWorld(target - off);
        h.Step(3);
        // Lifting the tool by 1.6 ends the contact, so that the next Touch on the same target
        // counts as a new one. The steps after each move let the contact be noticed.
        input.MoveWorld(target - off + Vector3{0, 1.6f, 0});
        h.Step(3);
    }
    bool PlayBrushing() {
        auto* s = Stage<Zaridar::Game02Stage02_0>("Game02Stage02_0");
        if (!WaitArmed(s->brush.get(), 5)) return false;
        input.PressWorld(Pos(s->brush->transform()));
        // A germ dies on its third contact, and contacts count only while the brush is held, so
        // one press spans all of them.
        for (auto& g : s->germs)
            for (int k = 0; k < 3; ++k) Touch(s->brush->transform(), s->brushPoint.get(), Pos(g->transform()));
        input.Release();
        return h.RunUntil([&] { return Started(4); }, 5);
    }
    bool PlayFloss() {
        auto* s = Stage<Zaridar::Game02Stage02_1>("Game02Stage02_1");
        if (!WaitArmed(s->brush.get(), 5)) return false;
        Transform* point = s->brush->transform()->Find("Point");
        input.PressWorld(Pos(s->brush->transform()));
        // A piece needs two separate contacts before it jumps off.
        for (auto& p : s->pieces)
            for (int k = 0; k < 2; ++k) Touch(s->brush->transform(), point, Pos(p->transform()));
        input.Release();
        return h.RunUntil([&] { return Started(5); }, 5);
    }
    bool PlayCup() {
        auto* s = Stage<Zaridar::Game02Stage02_2>("Game02Stage02_2");
        if (!WaitArmed(s->input.get(), 5)) return false;
        input.DragWorld(Pos(s->input->transform()), Pos(s->collider->transform()), 8);
        return h.RunUntil([&] { return Started(6); }, 6);
    }
    bool PlayGargle() {
        auto* s = Stage<Zaridar::Game02Stage02_3>("Game02Stage02_3");
        if (!WaitArmed(s->input.get(), 5)) return false;
        input.PressWorld({0, 0, 0});
        // Just over the 4 s of gargling that the stage asks for, in a single hold.
        h.RunFor(4.2);
        input.Release();
        return h.RunUntil([&] { return Started(7); }, 8);
    }
    // The world points of the selected character's face points.
    std::vector<Vector3> FacePoints() const {
        // Positions come from the soap stage's set even when another stage runs. PlayShower
        // depends on this to find the foam.
        auto* s = Stage<Zaridar::Game02Stage02_4>("Game02Stage02_4");
        Transform* set = s->bubbleParent->GetChild(GameData::Instance()->selectChar);
        std::vector<Vector3> out;
        for (int i = 0; i < set->childCount(); ++i) out.push_back(Pos(set->GetChild(i)));
        return out;
    }
    bool PlaySoap() {
        auto* s = Stage<Zaridar::Game02Stage02_4>("Game02Stage02_4");
        if (!WaitArmed(s->input.get(), 5)) return false;
        input.PressWorld(Pos(s->input->transform()));
        // The set may hold more points than the stage needs. The moves after the end are harmless
        // because the soap's input is off by then.
        for (const Vector3& p : FacePoints()) input.MoveWorld(p);
        input.Release();
        return h.RunUntil([&] { return Started(8); }, 5);
    }
    bool PlayShower() {
        auto* s = Stage<Zaridar::Game02Stage02_5>("Game02Stage02_5");
        if (!WaitArmed(s->input.get(), 5)) return false;
        input.PressWorld(Pos(s->input->transform()));
        // The first pass fades each blob to half, the second to nothing. The 0.6 s between them
        // outlasts the fade during which a blob cannot be hit.
        for (int pass = 0; pass < 2; ++pass) {
            for (const Vector3& p : FacePoints()) input.MoveWorld(p + Vector3{0, 0.6f, 0});
            h.RunFor(0.6);
        }
        input.Release();
        return h.RunUntil([&] { return Started(9); }, 5);
    }
    std::vector<Vector3> Drops() const {
        auto* s = Stage<Zaridar::Game02Stage02_6>("Game02Stage02_6");
        Transform* set = s->waterParent[static_cast<size_t>(GameData::Instance()->selectChar)].get();
        std::vector<Vector3> out;
        for (int i = 0; i < set->childCount(); ++i) out.push_back(Pos(set->GetChild(i)));
        return out;
    }
    bool PlayTowel() {
        auto* s = Stage<Zaridar::Game02Stage02_6>("Game02Stage02_6");
        if (!WaitArmed(s->input.get(), 5)) return false;
        input.PressWorld(Pos(s->input->transform()));
        // Two wipes dry a drop, and a drop being wiped ignores the towel, hence the wait after
        // each pass.
        for (int pass = 0; pass < 2; ++pass) {
            for (const Vector3& p : Drops()) input.MoveWorld(p);
            h.RunFor(0.6);
        }
        input.Release();
        return h.RunUntil([&] { return Started(10); }, 8);
    }

    // The shooter played by aiming at the first enemy in reach every frame, through the
    // tutorial when it comes, until the routine ends (the stage manager leaves the scene).
    bool PlayShooter(double timeout = 400) {
        auto* s = Stage<Zaridar::Game02Stage03_0>("Game02Stage03_0");
        // Play may begin directly or with a countdown, so either one shows that the shooter is up.
        if (!s || !h.RunUntil([&] { return s->gameState != 0 || s->countDown->gameObject()->activeSelf(); }, 3))
            return false;
        // Kept outside the predicate, because it must remember from one frame to the next whether
        // the pointer is down.
        bool held = false;
        const bool done = h.RunUntil(
            [&] {
                // Only gameState 2 ends the run. In all other cases the predicate steers the
                // pointer and returns false to ask for another frame.
                if (s->gameState == 2) return true;
                Vector3 target;
                bool found = false;
                // Cavities come before germs, and within a pool the first match wins, not the
                // nearest. Targets at x = 6 or beyond are left until they come closer.
                for (auto& c : s->cavityPool)
                    if (!found && c->gameObject()->activeSelf() && c->collider2d->enabled() &&
                        c->transform()->position().x < 6) {
                        target = c->transform()->position();
                        found = true;
                    }
                for (auto& g : s->germPool)
                    if (!found && g->gameObject()->activeSelf() && g->state == 0 && g->transform()->position().x < 6) {
                        target = g->transform()->position() + Vector3{0, 0.15f, 0};
                        found = true;
                    }
                // A first target presses, a following one only moves the held pointer, and losing
                // the target releases it. The next target then starts with a new press.
                if (found && !held)
                    input.PressWorld(target);
                else if (found)
                    input.MoveWorld(target);
                else if (held)
                    input.Release();
                held = found;
                return false;
            },
            timeout);
        // The run can stop with the pointer still down, at the end of the game or on a timeout.
        if (held) input.Release();
        return done && h.RunUntil([&] { return GameData::Instance()->gameClear; }, 10);
    }

    // Press at `from`, move in `frames` steps to `to`, and keep holding.
    void Grab(Vector3 from, Vector3 to, int frames = 10) {
        // The last argument, false, is what keeps DragWorld from releasing at the end.
        input.DragWorld(from, to, frames, engine::testing::InputDriver::kMouse, false);
    }
};

}  // namespace gargle_test
