#pragma once
// The process-wide record of the child's choice, the name tables and the outfit state.
#include <array>
#include <string>

#include "modules/core/singleton.h"

namespace Zaridar {

class GameData : public Morvo::Module::Core::PersistentSingleton<GameData> {
public:
    std::string contentSelectScene = "Zaridar05ContentSelect";
    std::array<std::string, 5> gameSceneScene{"Zaridar101Toilet", "Zaridar102Gargle", "Zaridar103Bath",
                                              "Zaridar104Clean", "Zaridar105Breakfast"};
    std::array<std::string, 5> charName{"tavi", "mumo", "zeri", "pippip", "kea"};
    std::array<std::string, 5> charNameUpper{"Tavi", "Mumo", "Zeri", "PipPip", "Kea"};
    std::array<std::string, 5> gameName{"Toilet", "Gargle", "Bath", "Clean", "Breakfast"};
    int selectChar = 0;
    int selectAdult = 0;
    int selectGame = 0;
    int selectIndex = -1;
    bool testGame = false;
    bool gameClear = false;
    std::string aniName;
    bool homeToReward = false;
    bool gaugeActive = true;
    std::array<int, 5> stage05Select{0, 0, 0, 0, 0};
    std::array<int, 5> clothesIndex{0, 0, 0, 0, 0};
    std::array<int, 5> clothesIndexTemp{0, 0, 0, 0, 0};
    std::array<int, 8> clothesIsOpen{1, 0, 0, 0, 0, 0, 0, 0};

    // The lower-case name of the selected character; empty (and an error logged) when
    // selectChar is outside 0-4.
    std::string GetCharName() const;
    void SetAniName(const std::string& text);
    // "{prefix}/{name}"; with no prefix set, "/{name}".
    std::string GetAniName(const std::string& name) const;

    void SaveClothesData();
    void LoadClothesData();
    void SaveOpenData();
    void LoadOpenData();
};

}  // namespace Zaridar
