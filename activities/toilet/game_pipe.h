#pragma once
// Stage 14: the sewer-pipe puzzle. Two slots of turning tiles, one below the other; the potato
// flows through each repaired path, then through the clogged pipe (GamePipePopup) into the tank.
#include <array>
#include <functional>
#include <vector>

#include "activities/toilet/pipe_object.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/stage/game_common.h"

namespace Zaridar {

class GamePipePopup;

class GamePipe : public GameCommon {
public:
    static constexpr float kSlot1CameraY = -9.24f;
    static constexpr float kHintDelay = 2.5f;

    engine::Ref<engine::Transform> camera;
    std::vector<engine::Ref<engine::GameObject>> stages;  // index 2 s + v
    std::vector<engine::Ref<PipeObject>> pipeStart;       // index 2 s + v
    std::vector<engine::Ref<PipeObject>> ectPipe;         // [0] where the potato enters
    engine::Ref<PipeObject> aEnd;
    std::vector<engine::Ref<PipeObject>> bStart;  // per variant of slot 1
    std::vector<engine::Ref<engine::Transform>> trash;
    std::vector<engine::Ref<GamePipePopup>> popupGame;
    engine::Ref<engine::skeleton::SkeletonAnimation> potato;
    engine::Ref<engine::GameObject> block;
    std::vector<engine::Ref<engine::GameObject>> changeBackground;  // [0] hidden, [1] shown at the end
    engine::Ref<engine::Transform> touchGuide;
    engine::tween::Tween tween;
    std::array<int, 2> randStage{0, 0};
    int stageIndex = 0;
    float radio = 3;
    engine::Ref<PipeObject> nowPipe;
    std::vector<engine::Ref<PipeObject>> pipes;  // authoring: laid out by SetPipe

    void StartGame(int slot);
    void SetTween();
    void KillTween();
    void NonTouchTween();
    PipeObject* GetNonTouchPipe();
    void CheckFinish();
    bool CheckAnswer(PipeObject* first);
    void FinishGame(int slot);
    void CameraMove();
    void CameraMovePopup(int index);
    void FlowPotato(std::function<void()> then = {});
    void SetPipe();

    // The path of a slot's active variant: from its first tile along nextPipe up to the "End"
    // tile or the last tile.
    std::vector<PipeObject*> Path(int slot) const;
    // The tiles of a slot's active variant.
    std::vector<PipeObject*> Tiles(int slot) const;
    bool flowing() const { return flowing_; }

protected:
    void Start() override;

private:
    void SetUp();
    void PreSolve(int slot);
    void EnterTile(PipeObject* p);
    engine::Routine Flow(std::function<void()> then);
    bool flowing_ = false;
};

}  // namespace Zaridar
