#pragma once
// The root of a sticker-book map scene: starts its sound and screen, measures the play time and
// serves the back, reset and map-select buttons. Also carries the developer tools that grant or
// take stickers and clear the store; they refuse to run outside debug builds.
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "rewards/sticker_book/sticker_resource_data.h"

namespace engine::ui {
class InputField;
}
namespace Morvo::Module::Sound {
class SoundSourceData;
}

namespace Zaridar {

class StickerBoard;
class StickerContents;
class StickerDataManager;
class StickerPanel;

class StickerBookManager : public engine::Behaviour {
public:
    engine::Ref<engine::ui::InputField> stickerIdInput;
    std::shared_ptr<StickerResourceData> stickerResourceData;
    engine::Ref<StickerDataManager> stickerDataManager;
    engine::Ref<StickerContents> contents;
    engine::Ref<StickerPanel> panel;
    engine::Ref<StickerBoard> board;
    std::string sceneType;
    std::shared_ptr<Morvo::Module::Sound::SoundSourceData> sourceData;

    void OnClickBackButton();
    void OnClickRefresh();
    void ShowMapSelectPopup();
    void LoadMap(int index);

    // Developer tools.
    void AcqurieStickerById();
    void ShowOwnStickerList();
    void AcquireAllSticker();
    void DeleteOwnItemById();
    void DeleteAllPrefs();

    bool isMoveToLobby() const { return _isMoveToLobby; }
    // The map index of this scene: the last two characters of the scene name, minus 1.
    int MapIndexOfScene() const;

protected:
    void Start() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    void Lock(bool locked);
    bool DebugToolAllowed(const char* tool) const;
    int ReadStickerId() const;

    bool _isMoveToLobby = false;
};

}  // namespace Zaridar
