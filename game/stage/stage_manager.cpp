/*
 * Plays the stages as a chain: each started stage gets a finish callback, which switches it off
 * and starts the one at stageIndex, until the last stage ends the activity. The last stage and the
 * Q key share one ending, which sets the clear flag, stops the sound and moves to the scene named
 * in GameData. The leaving and ending flags keep that ending from running after a departure or a
 * second time.
 */
#include "game/stage/stage_manager.h"

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/input/input.h"
#include "game/data/game_data.h"
#include "game/scene_move/ui_setter.h"
#include "modules/sound/extension.h"
#include "modules/sound/sound_manager.h"
#include "services/ads/admob_controller.h"
#include "services/analytics/analytics_manager.h"

namespace Zaridar {

using engine::Debug;
using Morvo::Module::ScreenEffect::ScreenData;
using Morvo::Module::Sound::SoundManager;

void StageManager::Start() {
    GameData* data = GameData::Instance();
    data->SetAniName(aniName);
    if (soundSourceData) SoundManager::Instance()->InitSoundSourceData(soundSourceData);
    if (!bgmKey.empty())
        if (auto* x = SoundManager::Instance()->Extension()) x->Play(bgmKey);
    for (auto& g : games)
        if (g) g->gameObject()->SetActive(false);
    StartPlaytime();
}

void StageManager::StartPlaytime() {
    GameData* data = GameData::Instance();
    if (data->selectGame < 0 || data->selectGame >= static_cast<int>(data->gameName.size())) {
        Debug::LogError(
            fmt::format("StageManager: selectGame {0} is not an activity; no play time measured", data->selectGame));
        return;
    }
    AnalyticsManager::Instance()->ContentsPlaytimeStart(data->gameName[static_cast<size_t>(data->selectGame)]);
}

void StageManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Q)) ClearButton();
}

void StageManager::OnApplicationPause(bool paused) {
    // A pause closes the measurement and a resume opens a new one for the same activity, so time
    // in the background is not counted.
    if (paused)
        AnalyticsManager::Instance()->ContentsPlaytimeEnd();
    else
        StartPlaytime();
}

void StageManager::NextStage() {
    Debug::Log(fmt::format("NextStage  {0}", stageIndex));
    if (stageIndex < static_cast<int>(games.size())) {
        SetGame(stageIndex);
    } else {
        Debug::Log("finish");
    }
}

void StageManager::SetGame(int index) {
    if (index < 0 || index >= static_cast<int>(games.size()) || !games[static_cast<size_t>(index)]) {
        Debug::LogError(fmt::format("StageManager: no stage at index {0}", index));
        return;
    }
    GameCommon* stage = games[static_cast<size_t>(index)].get();
    engine::Ref<GameCommon> stageRef(stage);
    stage->gameObject()->SetActive(true);
    stage->GameStart();
    if (!stageRef) return;  // the stage ended its own object inside GameStart
    stage->stageManager = engine::Ref<StageManager>(this);
    stageIndex = index + 1;
    // One report per start: a stage that reports twice must not skip the stage after it or
    // start a second move to the hub.
    auto used = std::make_shared<bool>(false);
    engine::Ref<StageManager> self(this);
    // `used` is shared because GameCommon::Finish runs a copy of this callback; a flag held by
    // value would change in that copy only. `self` covers a stage that reports after the manager
    // is gone.
    stage->finish = [self, index, used] {
        if (!self) return;
        if (*used) {
            Debug::LogWarning(fmt::format("StageManager: stage {0} reported its end twice; ignored", index));
            return;
        }
        *used = true;
        self->OnStageFinished(index);
    };
}

void StageManager::Leave() { _leaving = true; }

void StageManager::OnStageFinished(int index) {
    if (_leaving) {
        Debug::Log(fmt::format("StageManager: stage {0} ended while the activity is left; not a clear", index));
        return;
    }
    // With three stages, index 2 ends the activity and its object stays active during the move;
    // index 1 is switched off before the next stage starts.
    if (index == static_cast<int>(games.size()) - 1) {
        EndActivity(true);
        return;
    }
    if (auto& g = games[static_cast<size_t>(index)]) g->gameObject()->SetActive(false);
    NextStage();
}

void StageManager::ClearButton() { EndActivity(false); }

void StageManager::EndActivity(bool endPlaytime) {
    if (_leaving) {
        Debug::Log("StageManager: the activity is being left; not a clear");
        return;
    }
    if (_ending) {
        Debug::LogWarning("StageManager: the activity is already ending");
        return;
    }
    // Set before the move begins, so that Q pressed while the scene is still changing cannot start
    // a second one.
    _ending = true;
    GameData* data = GameData::Instance();
    if (endPlaytime) AnalyticsManager::Instance()->ContentsPlaytimeEnd();
    AdmobController::HideBannerAds();
    // A test run ends the same way but leaves gameClear false.
    data->gameClear = !data->testGame;
    SoundManager::Instance()->StopAll();
    UISetter::OnMoveToScene(data->contentSelectScene, ScreenData::ScreenEffectType::LoadingAnimation);
}

}  // namespace Zaridar
