/*
 * Hands the sound sheet to the sound manager in Awake, which runs before Start plays two entries
 * by name; without a sheet only the hand-over is skipped, not the play calls.
 */
#include "shell/home/home_sound.h"

#include "modules/sound/extension.h"
#include "modules/sound/sound_manager.h"

namespace Pimsel_Velbrook::Script::_03::Home {

using Morvo::Module::Sound::SoundManager;

void HomeSound::Awake() {
    if (soundSourceData) SoundManager::Instance()->InitSoundSourceData(soundSourceData);
}

void HomeSound::Start() {
    SoundManager::Instance()->Extension()->Play("bgm_home");
    SoundManager::Instance()->Extension()->Play("narr_title");
}

void HomeSound::PlayButtonSound() { SoundManager::Instance()->Extension()->Play("eff_button_17"); }

}  // namespace Pimsel_Velbrook::Script::_03::Home
