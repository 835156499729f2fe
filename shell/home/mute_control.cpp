/*
 * Maps switch positions to the sound manager's mute flags in the opposite sense: a switch that is
 * on means its sound is heard. Start copies the flags into the switches and the change handlers
 * write them back, so the manager alone holds the state.
 */
#include "shell/home/mute_control.h"

#include "engine/core/game_object.h"
#include "modules/sound/sound_manager.h"

namespace Morvo::Module::CommonScene::Scripts::Home {

using Sound::SoundManager;

void MuteControl::Start() {
    gameObject()->SetActive(false);
    auto* sound = SoundManager::Instance();
    // Shown as the flags are; setting them raises no change.
    if (bgm) bgm->SetIsOnWithoutNotify(!sound->OnMuteBgm());
    if (effect) effect->SetIsOnWithoutNotify(!sound->OnMuteEffect());
    if (narration) narration->SetIsOnWithoutNotify(!sound->OnMuteNarration());
}

// Flips the panel's own active flag, so a second call closes what the first one opened.
void MuteControl::ShowPanel() {
    if (panel) panel->SetActive(!panel->activeSelf());
}

void MuteControl::BgmChange(bool on) {
    if (on)
        SoundManager::Instance()->MuteOffAllBgm();
    else
        SoundManager::Instance()->MuteOnAllBgm();
}

void MuteControl::EffectChange(bool on) {
    if (on)
        SoundManager::Instance()->MuteOffAllEffect();
    else
        SoundManager::Instance()->MuteOnAllEffect();
}

void MuteControl::NarrationChange(bool on) {
    if (on)
        SoundManager::Instance()->MuteOffAllNarr();
    else
        SoundManager::Instance()->MuteOnAllNarr();
}

}  // namespace Morvo::Module::CommonScene::Scripts::Home
