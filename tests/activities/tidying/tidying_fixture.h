/*
 * Loads the tidying room and plays it with simulated taps and drags, so that a test can finish a
 * whole job in one call. Load comes first: it seeds the random numbers, picks the character and
 * lets the scene settle. The accessors then look the room up by its object's name and take the
 * three popups from that same object, storing nothing, so they stay right after a second Load. The
 * Do methods send input through Open and DragTo and run game time after it, because a drop's
 * result and a popup's closing take time.
 */
#pragma once
// The tidying room driven headless: the scene loaded for a character, the five jobs done by
// scripted drags, and what the room, its popups, the sound trace and analytics show.
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "activities/tidying/game04_stage01_0.h"
#include "activities/tidying/game04_stage01_popup_0.h"
#include "activities/tidying/game04_stage01_popup_1.h"
#include "activities/tidying/game04_stage01_popup_2.h"
#include "activities/tidying/tidying_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/testing/analytics_recorder.h"
#include "engine/testing/harness.h"
#include "engine/testing/input_driver.h"
#include "game/data/game_data.h"
#include "game/hub/hub_scene.h"
#include "game/stage/character_manager.h"
#include "game/widgets/game_popup_manager.h"
#include "modules/sound/sound_trace.h"

namespace tidytest {

using engine::Transform;
using engine::Vector3;
using Morvo::Module::Sound::SoundTrace;
using Zaridar::Game04Stage01_0;

// The members are public because the room test takes pointers such as &TidyingTest::DoClean, which
// C++ refuses for a protected member named through the base class.
class TidyingTest : public engine::testing::EngineTest {
public:
    engine::testing::InputDriver input{h};

    void SetUp() override {
        Zaridar::RegisterTidyingScene();
        Zaridar::RegisterHubScenes();
        h.Step(2);
    }
    void Load(int character = 2, int seed = 7) {
        // Seeded before the scene loads, since the layout is drawn while it starts. The same seed
        // gives the same layout.
        engine::Random::InitState(seed);
        Zaridar::GameData::Instance()->selectChar = character;
        SoundTrace::Enable();
        // Cleared so that sound counts cover this load alone, even when a test loads the room
        // twice.
        SoundTrace::Clear();
        h.LoadScene(Zaridar::kTidyingScene);
        h.RunFor(1.5);
    }
    Game04Stage01_0* Room() const {
        auto* go = engine::GameObject::Find("Room");
        // Null when the room's object is not found. The popup accessors below do not check for it,
        // so they need a loaded scene.
        return go ? go->GetComponent<Game04Stage01_0>() : nullptr;
    }
    Zaridar::Game04Stage01_Popup_0* Desk() const {
        return Room()->gameObject()->GetComponent<Zaridar::Game04Stage01_Popup_0>();
    }
    Zaridar::Game04Stage01_Popup_1* Shelf() const {
        return Room()->gameObject()->GetComponent<Zaridar::Game04Stage01_Popup_1>();
    }
    Zaridar::Game04Stage01_Popup_2* Closet() const {
        return Room()->gameObject()->GetComponent<Zaridar::Game04Stage01_Popup_2>();
    }
    std::string Scene() const { return engine::SceneManager::GetActiveScene().name(); }
    std::string CharacterAnimation() const { return Room()->charManager->Sk()->AnimationName(); }

    // Drags `t` from where it is to `to` and lets go; then lets the outcome play.
    void DragTo(Transform* t, Vector3 to, double settle = 0.6) {
        ASSERT_TRUE(input.DragWorld(t->position(), to, 12));
        h.RunFor(settle);
    }

    void DoClean() {
        for (int i = 0; i < Room()->cleanObject->childCount(); ++i)
            DragTo(Room()->cleanObject->GetChild(i), Room()->cleanEndPos->GetChild(i)->position());
    }
    Transform* Basket() const { return Room()->wasteBasket->transform(); }
    Vector3 BasketPoint() const {
        // The centre of the collider is used because the object's own position need not lie inside
        // the area that takes the drop.
        return Room()->wasteBasket->gameObject()->GetComponent<engine::Collider2D>()->bounds().center;
    }
    void DoTrash() {
        for (int k = 0; k < Room()->trashObject->childCount(); ++k) {
            Transform* p = Room()->trashObject->GetChild(k);
            // Pieces without a slot are not in play, and thrown ones are inactive. The longer
            // settle time leaves room for the throw.
            if (p->gameObject()->activeSelf() && Room()->trashSlotOf(p) >= 0) DragTo(p, BasketPoint(), 1.0);
        }
    }
    void Open(int k) {
        // The job number is not the furniture index: job 0 is the desk at index 1, job 1 the
        // bookcase at index 0, job 2 the closet.
        ASSERT_TRUE(input.TapWorld(Room()
                                       ->nonTouchTransforms[static_cast<size_t>(k == 0   ? 1
                                                                                : k == 1 ? 0
                                                                                         : 2)]
                                       ->position()));
        h.RunFor(0.6);
    }
    void DoDesk() {
        Open(0);
        auto* d = Desk();
        for (int c = 0; c < d->objects->childCount(); ++c)
            for (int j = 0; j < d->objects->GetChild(c)->childCount(); ++j)
                DragTo(d->objects->GetChild(c)->GetChild(j), d->endPos->GetChild(c)->position());
        // The desk reports 0.5 s after the last item, the room closes it 2 s later, and closing
        // takes up to 0.5 s, so 4.5 s covers it all.
        h.RunFor(4.5);
    }
    void DoBookcase() {
        Open(1);
        auto* b = Shelf();
        for (int c = 0; c < 4; ++c) {
            Transform* loose = b->objectParent->GetChild(c);
            for (int j = 0; j < loose->childCount(); ++j) {
                Transform* book = loose->GetChild(j);
                // Only active books are loose, and a placed book turns inactive.
                if (!book->gameObject()->activeSelf()) continue;
                // Goals are ordered by shelf and not by colour, so the colour's shelf is looked up
                // first.
                DragTo(book, b->goalColl[static_cast<size_t>(b->shelfOfColour()[static_cast<size_t>(c)])]
                                 ->transform()
                                 ->position());
            }
        }
        h.RunFor(4);
    }
    // Hangs the strip's first item on the first free hanger of its kind until all hang.
    void DoCloset() {
        Open(2);
        auto* cl = Closet();
        // The front is read again on each turn because the strip closes up. The guard ends the
        // loop if a drag fails, as eight items need only eight turns.
        for (int guard = 0; guard < 12 && !cl->strip().empty(); ++guard) {
            Transform* item = cl->strip().front();
            const int kind = item->gameObject()->name.rfind("Top", 0) == 0 ? 0 : 1;
            Transform* hangers = cl->endPos->GetChild(kind);
            for (int hh = 0; hh < hangers->childCount(); ++hh) {
                auto* coll = hangers->GetChild(hh)->gameObject()->GetComponent<engine::Collider2D>();
                // A hanger's collider goes off once it is used, so an enabled one is free.
                if (!coll->enabled()) continue;
                DragTo(item, hangers->GetChild(hh)->position());
                break;
            }
        }
        h.RunFor(4.5);
    }
};

}  // namespace tidytest
