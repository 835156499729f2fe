#include "game/stage/character_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace Zaridar {

void CharacterManager::SetCharacter(int index) {
    for (size_t i = 0; i < sks.size(); ++i) {
        auto& sk = sks[i];
        if (!sk) continue;
        if (static_cast<int>(i) == index) {
            _sk = sk;
            sk->gameObject()->SetActive(true);
        } else {
            sk->gameObject()->SetActive(false);
        }
    }
}

void CharacterManager::TurnRight() { transform()->SetLocalScale({-1, 1, 1}); }

void CharacterManager::TurnLeft() { transform()->SetLocalScale({1, 1, 1}); }

}  // namespace Zaridar
