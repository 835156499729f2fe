#pragma once
// The sound module's demo: plays five keys of its sheet and drives mute, pause, resume and
// stop per type from buttons.
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "modules/sound/e_sound_type.h"
#include "modules/sound/sound_source_data.h"

namespace Morvo::Module::Sound {

class SampleScene : public engine::Behaviour {
public:
    static constexpr const char* kSheetPath = "Sound/Sheets/sample_sound_sheet";

    std::shared_ptr<SoundSourceData> soundSourceData;
    std::string bgmKey, narrationKey, effectKey, uiKey, intervalEffectKey;

    void PlayBgm();
    void PlayNarration();
    void PlayEffect();
    void PlayUI();
    void PlayIntervalEffect();
    void StopIntervalEffect();
    void Mute(ESoundType type, bool on);
    void Pause(ESoundType type);
    void Resume(ESoundType type);
    void StopAll(ESoundType type);

protected:
    void Awake() override;
};

// Registers "SoundSampleScene".
void RegisterSoundScenes();

}  // namespace Morvo::Module::Sound
