#pragma once
// For scripted plays that start in the hub: a round dealt and introduced before, so the hub
// waits for the child at once, and the hub's root component.
#include <array>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/storage/player_prefs.h"
#include "game/hub/contents.h"

namespace hubplay {

// Slot s shows character s with activity games[s]; nothing cleared yet.
inline void StoreRound(const std::array<int, 5>& games = {0, 1, 2, 3, 4}) {
    using engine::PlayerPrefs;
    for (int i = 0; i < 5; ++i) {
        PlayerPrefs::SetInt(fmt::format("Zaridar_charPosIndex_{0}", i), i);
        PlayerPrefs::SetInt(fmt::format("Zaridar_gameIndex_{0}", i), games[static_cast<size_t>(i)]);
        PlayerPrefs::SetInt(fmt::format("Zaridar_gameClear_{0}", i), 0);
    }
    PlayerPrefs::SetInt("Zaridar_Intro", 1);
    PlayerPrefs::SetInt("Zaridar_Tutorial", 1);
    PlayerPrefs::Save();
}

inline Zaridar::Contents* Hub() {
    engine::GameObject* go = engine::GameObject::Find("ContentSelect");
    return go ? go->GetComponent<Zaridar::Contents>() : nullptr;
}

}  // namespace hubplay
