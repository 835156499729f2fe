#pragma once
// The dress-up screen: one of the five characters at a time, five character buttons and eight
// outfit slots. An unlocked outfit's icon is dragged onto the character to put it on; a locked
// one wiggles when tapped. The icon of the worn outfit is hidden.
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/tween/animation_curve.h"

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine
namespace Morvo::Module::Sound {
class SoundSourceData;
}
namespace Morvo::Module::Input {
class UserInput;
}

namespace Zaridar {

class Clothes : public engine::Behaviour {
public:
    static constexpr const char* kSceneName = "Zaridar04Clothes";
    static constexpr const char* kCharSelectKey = "Zaridar_Clothes_charSelectIndex";
    static constexpr int kCharacters = 5;
    static constexpr int kSlots = 8;
    static constexpr int kIconOrder = 4;
    static constexpr int kDraggedOrder = 11;

    engine::Ref<engine::Transform> buttonParent;
    std::shared_ptr<Morvo::Module::Sound::SoundSourceData> soundSourceData;
    engine::Ref<engine::Transform> charParent;
    engine::Ref<engine::Transform> clothesParent;
    engine::Ref<engine::Collider2D> coll;
    engine::AnimationCurve curve;
    int charSelectIndex = 0;

    void OnClickButton(int index);
    void ChangeChar(int index, bool effect);
    void SetClothes();

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Transform* Icon(int slot) const;
    Morvo::Module::Input::UserInput* IconInput(int slot) const;
    engine::Transform* Character(int index) const;
    void ArmUnlocked(int slot);
    void ArmLocked(int slot);
    void OnPressUnlocked(int slot);
    void OnReleaseUnlocked(int slot);
    void OnPressLocked(int slot);
    void PutOn(int slot);
    // Whether the icon of `slot` is the worn one of the shown character (hidden, input off).
    bool IsWorn(int slot) const;
};

}  // namespace Zaridar
