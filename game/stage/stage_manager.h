#pragma once
// Runs an activity scene's stages in order, one at a time, and moves back to the hub when the
// last one completes. The base manager only sets the scene up; the per-activity managers dress
// the scene for the chosen character and start stage 0.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/stage/game_common.h"
#include "modules/sound/sound_source_data.h"

namespace Zaridar {

class StageManager : public engine::Behaviour {
public:
    std::shared_ptr<Morvo::Module::Sound::SoundSourceData> soundSourceData;  // may be empty
    std::string bgmKey;                                                      // may be empty
    std::string aniName;
    std::vector<engine::Ref<GameCommon>> games;
    int stageIndex = 0;
    int charSelect = 0;

    // Starts the stage at once; the breakfast stages call it to jump. stageIndex becomes
    // index + 1, so the normal order goes on behind the jump target.
    virtual void SetGame(int index);
    // Ends the activity at once (also bound to the Q key); the play-time measurement is left
    // running for the hub to replace.
    void ClearButton();
    // The scene is being left (back button): from now on a stage's end neither starts the
    // next stage nor ends the activity, so leaving never counts as a clear.
    void Leave();
    bool leaving() const { return _leaving; }

protected:
    // Scene set-up: animation prefix, sound sheet, music, all stages off, play time on.
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    virtual void NextStage();

private:
    void OnStageFinished(int index);
    void EndActivity(bool endPlaytime);
    void StartPlaytime();

    bool _ending = false;
    bool _leaving = false;
};

}  // namespace Zaridar
