#pragma once
// Stage 8 of the washing routine: soaping the face until 25 foam points are covered.
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/stage/character_manager.h"
#include "game/stage/game_common.h"

namespace Zaridar {

class Game02Stage02_4 : public GameCommon {
public:
    static constexpr int kPointsToCover = 25;

    engine::Ref<CharacterManager> charManager;
    engine::Ref<Morvo::Module::Input::UserInput> input;
    engine::Ref<engine::Transform> startPos;
    // One set of foam points per character; each point has a collider and, as child 0, its foam.
    engine::Ref<engine::Transform> bubbleParent;
    engine::tween::Tween tween;
    int count = 0;

    void GameStart() override;
    void SetTween();
    void KillTween();

private:
    void OnDrag();
    void OnRelease();
    void End();
    engine::Transform* Set() const;
    bool ended_ = false;
};

// The narration of the face stages' first drag step after a rest: when the character's
// animation contains "wash/idle" it says its line and closes its eyes.
void FaceNarration(CharacterManager* charManager);
// Shows only child `selectChar` of each set holder.
void ShowSelectedSet(engine::Transform* parent);

}  // namespace Zaridar
