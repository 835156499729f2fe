#include "game/stage/character_manager.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/skeleton/skeleton_data.h"
#include "game/common/tidlow_common.h"
#include "game/data/game_data.h"

namespace Zaridar {

void CharacterManager::SetCharacter(int index) {
    for (size_t i = 0; i < sks.size(); ++i) {
        auto& sk = sks[i];
        if (!sk) continue;
        if (static_cast<int>(i) == index) {
            _sk = sk;
            sk->gameObject()->SetActive(true);
            WearOutfit(sk.get(), index);
        } else {
            sk->gameObject()->SetActive(false);
        }
    }
}

void CharacterManager::WearOutfit(engine::skeleton::SkeletonAnimation* sk, int character) {
    // Figures that come dressed wear the outfit chosen in the dress-up screen; figures whose
    // routine dresses them itself (swimwear, pajamas) have no outfit skins and keep their own.
    const auto& worn = GameData::Instance()->clothesIndex;
    if (character < 0 || character >= static_cast<int>(worn.size()) || !sk->skeletonData()) return;
    const std::string skin = fmt::format("clothes_{0}", worn[static_cast<size_t>(character)]);
    if (!sk->skeletonData()->FindSkin(skin)) return;
    if (sk->skeleton() && sk->skeleton()->skin() && sk->skeleton()->skin()->name == skin) return;
    Top::Common::TidlowCommon::ChangeSkeletonSkin(sk, skin);
}

void CharacterManager::TurnRight() { transform()->SetLocalScale({-1, 1, 1}); }

void CharacterManager::TurnLeft() { transform()->SetLocalScale({1, 1, 1}); }

}  // namespace Zaridar
