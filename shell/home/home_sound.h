#pragma once
// The home screen's sounds: installs its sound sheet, starts the home music and the title
// narration, and plays the button sound for the buttons bound to it.
#include <memory>

#include "engine/core/behaviour.h"
#include "modules/sound/sound_source_data.h"

namespace Pimsel_Velbrook::Script::_03::Home {

class HomeSound : public engine::Behaviour {
public:
    std::shared_ptr<Morvo::Module::Sound::SoundSourceData> soundSourceData;
    static constexpr const char* kSheet = "Sound/Sheets/shell_home_sound_sheet";

    void PlayButtonSound();

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace Pimsel_Velbrook::Script::_03::Home
