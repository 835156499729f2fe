#pragma once
// The localisation module's demo: loads the language bundle, reads its "text_sample" table,
// then shows texts and sprites by the names typed into two input fields.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace Morvo::Module::Localize {

class SampleScene : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> nextSceneObject;
    engine::Ref<engine::ui::InputField> keyInput;
    engine::Ref<engine::ui::Text> resultText;
    engine::Ref<engine::ui::InputField> imageInput;
    engine::Ref<engine::ui::Image> resultImage;

    // Button handlers.
    void OnClickShowText();
    void OnClickShowImage();

protected:
    void Awake() override;
    void Start() override;
};

// Registers "LocalizeSampleScene".
void RegisterLocalizeScenes();

}  // namespace Morvo::Module::Localize
