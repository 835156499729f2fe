/*
 * Runs the sticker-book screen around its panel, board and contents. Start hands them the scene
 * type where needed and sets up sound, music and playtime tracking. Both popups follow one
 * pattern: lock the strip and the stickers, open, and unlock again on exit or when the popup can't
 * be made. Leaving for the hub or for another map ends the playtime and loads the next scene from
 * the callback of a white fade, or at once when there is no screen effect. The tools at the end do
 * nothing outside debug builds.
 */
#include "rewards/sticker_book/sticker_book_manager.h"

#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/storage/player_prefs.h"
#include "engine/tween/tweening.h"
#include "engine/ui/input_field.h"
#include "game/common/tidlow_common.h"
#include "game/data/game_data.h"
#include "game/sticker/sticker_data_manager.h"
#include "modules/localize/localize_resource_manager.h"
#include "modules/popup/popup_extension.h"
#include "modules/popup/popup_manager.h"
#include "modules/popup/types/image4_button.h"
#include "modules/screen_effect/screen_effect_manager.h"
#include "modules/sound/extension.h"
#include "modules/sound/sound_manager.h"
#include "rewards/sticker_book/sticker_board.h"
#include "rewards/sticker_book/sticker_contents.h"
#include "rewards/sticker_book/sticker_panel.h"
#include "services/ads/admob_controller.h"
#include "services/analytics/analytics_manager.h"

namespace Zaridar {

using Morvo::Module::Popup::PopupBase;
using Morvo::Module::Popup::PopupManager;
using Morvo::Module::ScreenEffect::ScreenEffectManager;
using Morvo::Module::Sound::SoundManager;

namespace {
constexpr const char* kHub = "Zaridar05ContentSelect";

std::string Text(const std::string& key) {
    return Morvo::Module::Localize::LocalizeResourceManager::Instance()->GetStringByKey(key);
}

// May be null, so callers test it and go on without a fade.
Morvo::Module::ScreenEffect::ScreenExtension* Screen() { return ScreenEffectManager::Instance()->Extension.get(); }
}  // namespace

// Takes the map number from the last two digits of the scene name and makes it zero-based:
// "ZaridarStickerMap03" gives 0 * 10 + 3 - 1 = 2. A name without two digits at its end gives 0.
// LoadMap does the reverse, so the two must agree on the naming.
int StickerBookManager::MapIndexOfScene() const {
    if (sceneType.size() < 2) return 0;
    const std::string tail = sceneType.substr(sceneType.size() - 2);
    if (tail[0] < '0' || tail[0] > '9' || tail[1] < '0' || tail[1] > '9') return 0;
    return (tail[0] - '0') * 10 + (tail[1] - '0') - 1;
}

void StickerBookManager::Start() {
    Top::Common::TidlowCommon::JustFadeOutWhite();
    if (panel) panel->sceneType = sceneType;
    if (board) board->sceneType = sceneType;
    SoundManager* sound = SoundManager::Instance();
    // Has to come before the music is started below, or it would silence that too.
    sound->StopAll();
    if (sourceData) sound->InitSoundSourceData(sourceData);
    AnalyticsManager::Instance()->ContentsPlaytimeStart("Sticker");
    // Music names count from 01: mapId 0, or no panel at all, plays "bgm_sticker_01".
    Top::Common::TidlowCommon::PlaySound(fmt::format("bgm_sticker_{0:02}", (panel ? panel->mapId : 0) + 1));
    if (auto* x = Screen()) x->FadeOutWithWhite();
    // Nothing sets the flag today; when it is set, the strip shows how it slides.
    if (GameData::Instance()->homeToReward) {
        // Cleared even when there is no panel, so one request slides the strip at most once.
        GameData::Instance()->homeToReward = false;
        if (panel) panel->AutoSliding();
    }
}

void StickerBookManager::OnDisable() {
    // Closes a popup still open when the screen goes. Exist is asked first, so Instance is called
    // only when there is a manager.
    if (PopupManager::Exist() && PopupManager::Instance()->ActiveCount() > 0) PopupManager::Instance()->DestroyPopup();
}

void StickerBookManager::OnApplicationPause(bool paused) {
    // Ending on pause and starting again on return keeps time in the background out of the
    // playtime.
    if (paused)
        AnalyticsManager::Instance()->ContentsPlaytimeEnd();
    else
        AnalyticsManager::Instance()->ContentsPlaytimeStart("Sticker");
}

// A plain switch, not a count: a single unlock opens everything, however many locks came before.
// It reaches only the stickers on the board at the time of the call.
void StickerBookManager::Lock(bool locked) {
    if (panel) panel->interactable = !locked;
    if (board) board->SetTouchable(!locked);
}

void StickerBookManager::OnClickBackButton() {
    // The flag is not cleared again here, so further taps during the fade are ignored, and
    // ShowMapSelectPopup refuses to open as well.
    if (_isMoveToLobby) return;
    _isMoveToLobby = true;
    SoundManager::Instance()->StopAllEffect();
    SoundManager::Instance()->StopAllNarr();
    // Must stay ahead of the fade below, since it would also stop any tween started by then.
    engine::tween::Tweening::KillAll(false);
    AnalyticsManager::Instance()->ContentsPlaytimeEnd();
    // Captures nothing, so it does not depend on this manager still being alive when the fade
    // ends.
    auto load = [] {
        engine::SceneManager::LoadScene(kHub);
        AdmobController::HideBannerAds();
        if (auto* x = Screen()) x->FadeOutWithWhite();
    };
    if (auto* x = Screen())
        x->FadeInWithWhite(load);
    else
        load();
}

void StickerBookManager::OnClickRefresh() {
    Lock(true);
    engine::Ref<StickerBookManager> self(this);
    PopupBase* popup = PopupManager::Instance()->Extension()->CreateHomeOrNull(
        Text("sticker_reset"), "", Text("confirm"), engine::Guard(self, [this](PopupBase*) {
            if (auto* x = SoundManager::Instance()->Extension()) x->Play("eff_sticker_reset");
            // The board goes first, so the contents are refreshed after the map's stickers and
            // placements have been removed.
            if (board) board->ResetSticker();
            if (contents) contents->RefreshSticker();
            Lock(false);
            PopupManager::Instance()->DestroyPopup();
        }));
    // Without a popup there is no button left to unlock the screen, so it is done here.
    if (!popup) {
        engine::Debug::LogError("StickerBookManager: the reset popup could not be made; nothing is reset");
        Lock(false);
        return;
    }
    popup->SetExitButton(engine::Guard(self, [this](PopupBase*) { Lock(false); }));
}

void StickerBookManager::ShowMapSelectPopup() {
    // The panel's interactable flag doubles as the lock, so this popup can't open while another
    // one holds the screen.
    if (!panel || !panel->interactable || _isMoveToLobby) return;
    AnalyticsManager::Instance()->ContentsClick("Sticker_Change");
    Lock(true);
    PopupBase* popup = PopupManager::Instance()->CreatePopup(Morvo::Module::Popup::EType::Image4Button, [](PopupBase*) {
        engine::Debug::Log("OnClickImage4Button onCreateed");
    });
    auto* choice = dynamic_cast<Morvo::Module::Popup::Scripts::Types::Image4Button*>(popup);
    if (!choice) {
        engine::Debug::LogError("StickerBookManager: the map-select popup could not be made");
        Lock(false);
        return;
    }
    // Marks the map being shown: scene "ZaridarStickerMap02" checks button 1.
    choice->Check(MapIndexOfScene());
    engine::Ref<StickerBookManager> self(this);
    choice->onClickButton = engine::Guard(self, [this](int i) {
        engine::Debug::Log(fmt::format("Clicked image button {0}", i));
        LoadMap(i);
    });
    choice->SetExitButton(engine::Guard(self, [this](PopupBase*) { Lock(false); }));
    choice->onDestroyed.AddListener([] { engine::Debug::Log("OnClickImage4Button onDestroyed"); });
}

void StickerBookManager::LoadMap(int index) {
    // Index 2 gives "ZaridarStickerMap03". Choosing the current map returns before the playtime is
    // ended, and nothing is reloaded.
    const std::string scene = fmt::format("ZaridarStickerMap0{0}", index + 1);
    if (scene == sceneType) return;
    // There are four maps, 0 to 3; other indexes are refused before anything is changed.
    if (index < 0 || index > 3) {
        engine::Debug::LogError(fmt::format("StickerBookManager: there is no map {}", index));
        return;
    }
    AnalyticsManager::Instance()->ContentsPlaytimeEnd();
    // The name is captured by value because the fade runs this after LoadMap has returned. The
    // popup stays up until then and is closed just before the load.
    auto load = [scene] {
        if (PopupManager::Exist() && PopupManager::Instance()->ActiveCount() > 0)
            PopupManager::Instance()->DestroyPopup();
        engine::SceneManager::LoadScene(scene);
    };
    if (auto* x = Screen())
        x->FadeInWithWhite(load);
    else
        load();
}

// ---- Developer tools ------------------------------------------------------------------------

bool StickerBookManager::DebugToolAllowed(const char* tool) const {
    if (engine::Application::isDebugBuild) return true;
    engine::Debug::LogError(std::string("StickerBookManager: ") + tool + " is a developer tool; not in this build");
    return false;
}

int StickerBookManager::ReadStickerId() const {
    const std::string text = stickerIdInput ? stickerIdInput->text() : "";
    try {
        // stoi stops at the first character that is not part of the number, so used is compared
        // with the length: "12abc" gives 12 with used = 2 of 5 and is refused. Empty text and
        // numbers too big for an int throw. Each of these ends in the warning, and the caller
        // works with sticker 0.
        size_t used = 0;
        int id = std::stoi(text, &used);
        if (used == text.size()) return id;
    } catch (const std::exception&) {}
    engine::Debug::LogWarning("StickerBookManager: \"" + text + "\" is not a sticker id; using 0");
    return 0;
}

void StickerBookManager::ShowOwnStickerList() {
    if (!DebugToolAllowed("ShowOwnStickerList") || !stickerDataManager) return;
    std::string list;
    for (int id : stickerDataManager->GetOwnStickerIdList()) list += std::to_string(id) + " ";
    engine::Debug::Log(list);
}

void StickerBookManager::AcqurieStickerById() {
    if (!DebugToolAllowed("AcqurieStickerById") || !stickerDataManager) return;
    stickerDataManager->Acquire(ReadStickerId());
    ShowOwnStickerList();
}

void StickerBookManager::AcquireAllSticker() {
    if (!DebugToolAllowed("AcquireAllSticker") || !stickerDataManager || !stickerResourceData) return;
    // Sticker ids are the indexes into datas, so counting through the list covers each one. The
    // owned list is logged after each step.
    for (int id = 0; id < static_cast<int>(stickerResourceData->datas.size()); ++id) {
        stickerDataManager->Acquire(id);
        ShowOwnStickerList();
    }
}

void StickerBookManager::DeleteOwnItemById() {
    if (!DebugToolAllowed("DeleteOwnItemById") || !stickerDataManager) return;
    stickerDataManager->DeleteOwnItem(ReadStickerId());
    ShowOwnStickerList();
}

void StickerBookManager::DeleteAllPrefs() {
    if (!DebugToolAllowed("DeleteAllPrefs")) return;
    // Clears all saved preferences of the game, not just those of the stickers; Save writes that
    // out at once.
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
}

}  // namespace Zaridar
