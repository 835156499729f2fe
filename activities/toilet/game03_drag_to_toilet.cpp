/*
 * Handles a drag that ends either on the toilet or back at the start. Pressing stops the hint and
 * starts the guide blinking; releasing stops the blinking and tests the pointer against the hit
 * area. A hit finishes the stage, while a miss restores the input, hint and animation for another
 * try.
 */
#include "activities/toilet/game03_drag_to_toilet.h"

#include "activities/toilet/toilet_common.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/render_shortcuts.h"
#include "engine/tween/shortcuts.h"
#include "game/common/tidlow_common.h"

namespace Zaridar {

using engine::tween::Ease;
using Top::Common::TidlowCommon;
using namespace Toilet;

void Game03DragToToilet::GameStart() {
    GameCommon::GameStart();
    TidlowCommon::InitInput(input.get(), true, true, true);
    engine::Transform* t = input->transform();
    // Saved before any drag, since a miss must return the character here.
    startPos = t->position();
    tween = TidlowCommon::SetNoneTouch(t, 1.05f, "toilet_2_guide");
    TidlowCommon::ObjectNoneTouch(t, 1.05f, 0.2f);
    Sfx("toilet_2_guide");
    input->onPress.AddListener(Safe(this, [this](Morvo::Module::Input::UserInput*) { onPress(); }));
    input->onRelease.AddListener(Safe(this, [this](Morvo::Module::Input::UserInput*) { onRelease(); }));
}

void Game03DragToToilet::onPress() {
    tween.Kill();
    Sfx(Voice("toilet_2_{0}_scream"));
    CharAnim(charManager->Sk(), "hanging");
    // Loops without end (-1), so only onRelease stops it.
    if (guide) guideFade_ = engine::tween::Fade(guide.get(), 1, 0.5f).SetLoops(-1, engine::tween::LoopType::Yoyo);
}

void Game03DragToToilet::onRelease() {
    // Back to the alpha it had before the press.
    guideFade_.Rewind();
    guideFade_.Kill();
    input->SetEnabled(false);
    // The pointer decides the hit, not the character's own position.
    const engine::Vector3 p = TidlowCommon::GetMouseWorldPosition(camera.get());
    engine::Transform* t = input->transform();
    if (InBounds(hitPoint.get(), p)) {
        Sfx("toilet_2_sit");
        Effect(1, {0.77f, -0.62f, 0});
        const engine::Vector3 g = goal->position();
        // Different easings bend the path: halfway through, x has covered 75% of its distance and
        // y only 25%.
        engine::tween::MoveX(t, g.x, 0.3f).SetEase(Ease::OutQuad);
        engine::tween::MoveY(t, g.y, 0.3f).SetEase(Ease::InQuad).OnComplete(Safe(this, [this] {
            CharAnim(charManager->Sk(), "sit_idle");
            input->transform()->SetLocalScale({1, 1, 1});
            Finish(input.get());
        }));
        return;
    }
    engine::tween::MoveX(t, startPos.x, 0.3f).SetEase(Ease::OutQuad);
    engine::tween::MoveY(t, startPos.y, 0.3f).SetEase(Ease::InQuad).OnComplete(Safe(this, [this] {
        // Input stays off until the return ends, so a new grab can't compete with these tweens.
        input->SetEnabled(true);
        // No pulse and no sound now: the loop's first hint comes in 4 s.
        tween = TidlowCommon::SetNoneTouch(input->transform(), 1.05f, "toilet_2_guide");
        CharAnim(charManager->Sk(), "peedance_4");
    }));
}

}  // namespace Zaridar
