/*
 * Looks up names and moves the outfit state between the arrays in memory and the stored
 * preferences. Each array slot has its own numbered key, and a save and its load must build the
 * same key text. Loading overwrites what is in memory, so unsaved changes are lost.
 */
#include "game/data/game_data.h"

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "game/common/tidlow_common.h"

namespace Zaridar {

using Top::Common::TidlowCommon;

std::string GameData::GetCharName() const {
    // Negative values have to be caught before the cast to size_t, which would turn -1 into a huge
    // index.
    if (selectChar < 0 || selectChar >= static_cast<int>(charName.size())) {
        engine::Debug::LogError(fmt::format("GameData.GetCharName: selectChar {} is out of range", selectChar));
        return {};
    }
    return charName[static_cast<size_t>(selectChar)];
}

void GameData::SetAniName(const std::string& text) { aniName = text; }

std::string GameData::GetAniName(const std::string& name) const { return fmt::format("{0}/{1}", aniName, name); }

void GameData::SaveClothesData() {
    for (size_t c = 0; c < clothesIndex.size(); ++c) {
        // Slot 2 is stored as "Zaridar_ClothesData_2", and its temporary choice under a separate
        // "Temp" key.
        TidlowCommon::SetPrefsInt(fmt::format("Zaridar_ClothesData_{0}", c), clothesIndex[c]);
        TidlowCommon::SetPrefsInt(fmt::format("Zaridar_ClothesData_Temp_{0}", c), clothesIndexTemp[c]);
    }
}

void GameData::LoadClothesData() {
    for (size_t c = 0; c < clothesIndex.size(); ++c) {
        // A slot that was never saved loads as 0.
        clothesIndex[c] = TidlowCommon::GetPrefsInt(fmt::format("Zaridar_ClothesData_{0}", c), 0);
        clothesIndexTemp[c] = TidlowCommon::GetPrefsInt(fmt::format("Zaridar_ClothesData_Temp_{0}", c), 0);
    }
}

void GameData::SaveOpenData() {
    for (size_t o = 0; o < clothesIsOpen.size(); ++o)
        TidlowCommon::SetPrefsInt(fmt::format("Zaridar_OpenData_{0}", o), clothesIsOpen[o]);
}

void GameData::LoadOpenData() {
    // The basic outfit is open from the start.
    for (size_t o = 0; o < clothesIsOpen.size(); ++o)
        clothesIsOpen[o] = TidlowCommon::GetPrefsInt(fmt::format("Zaridar_OpenData_{0}", o), o == 0 ? 1 : 0);
}

}  // namespace Zaridar
