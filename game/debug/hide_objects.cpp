/*
 * Switches a list of objects off at Awake and flips each one's own active flag on SetButton,
 * skipping empty references.
 */
#include "game/debug/hide_objects.h"

#include "engine/storage/player_prefs.h"

namespace Zaridar {

void HideObjects::Awake() {
    for (auto& o : objects)
        if (o) o->SetActive(false);
}

void HideObjects::SetButton() {
    for (auto& o : objects)
        if (o) o->SetActive(!o->activeSelf());
}

void HideObjects::DeletePrefs() { engine::PlayerPrefs::DeleteAll(); }

}  // namespace Zaridar
