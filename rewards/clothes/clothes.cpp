/*
 * Runs a dress-up screen where the player picks a character and drags outfit icons onto it. Start
 * restores the stored character and arms each icon as unlocked or locked; ChangeChar switches the
 * character. A release over the collider leads to PutOn, which stores the outfit, while a release
 * elsewhere slides the icon home. GameData holds the outfit worn by each character and the open
 * flags, and charSelectIndex says whose outfit counts. SetClothes derives the icons from these, so
 * it has to run after either changes.
 */
#include "rewards/clothes/clothes.h"

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sorting_group.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "game/data/game_data.h"
#include "game/widgets/effect_manager.h"
#include "modules/input/user_input.h"
#include "modules/sound/sound_manager.h"
#include "services/analytics/analytics_manager.h"

namespace Zaridar {

using engine::Transform;
using engine::Vector3;
using engine::skeleton::SkeletonAnimation;
using engine::tween::Tweening;
using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;

namespace {
constexpr const char* kIdle = "04_reward/idle";
constexpr const char* kDressUp = "04_reward/dressup";
constexpr float kEffectRise = 1.2f;

SkeletonAnimation* SkeletonOf(Transform* t) { return t ? t->gameObject()->GetComponent<SkeletonAnimation>() : nullptr; }

void SetChildActive(Transform* parent, int child, bool on) {
    if (parent && child < parent->childCount()) parent->GetChild(child)->gameObject()->SetActive(on);
}

// A worn outfit index that is not a slot reads as the basic outfit.
int WornOutfit(int character) {
    auto* data = GameData::Instance();
    // The character is used as an index unchecked, so callers must pass one in range; ChangeChar
    // sees to that for charSelectIndex.
    int k = data->clothesIndex[static_cast<size_t>(character)];
    if (k < 0 || k >= Clothes::kSlots) {
        engine::Debug::LogError(
            fmt::format("Clothes: character {} wears outfit {}, not 0-7; showing the basic one", character, k));
        k = 0;
        // Stored back so that later calls find a valid slot and do not log again. The change
        // reaches storage with the next SaveClothesData.
        data->clothesIndex[static_cast<size_t>(character)] = 0;
    }
    return k;
}
}  // namespace

// The icon is the first child of the slot's object. Callers must expect null when the scene has
// fewer slots or a slot is empty.
Transform* Clothes::Icon(int slot) const {
    if (!clothesParent || slot >= clothesParent->childCount()) return nullptr;
    Transform* s = clothesParent->GetChild(slot);
    return s->childCount() > 0 ? s->GetChild(0) : nullptr;
}

UserInput* Clothes::IconInput(int slot) const {
    Transform* icon = Icon(slot);
    return icon ? icon->gameObject()->GetComponent<UserInput>() : nullptr;
}

Transform* Clothes::Character(int index) const {
    return charParent && index < charParent->childCount() ? charParent->GetChild(index) : nullptr;
}

bool Clothes::IsWorn(int slot) const { return slot == WornOutfit(charSelectIndex); }

void Clothes::Start() {
    auto* sound = Morvo::Module::Sound::SoundManager::Instance();
    if (soundSourceData) sound->InitSoundSourceData(soundSourceData);
    TidlowCommon::PlaySound("bgm_cloth");
    TidlowCommon::PlaySound("narr_wonly_17");
    TidlowCommon::JustFadeOutWhite();

    // Without the effect flag the opening screen skips the selection sounds and the particle
    // effect.
    ChangeChar(TidlowCommon::GetPrefsInt(kCharSelectKey, 0), false);
    SetClothes();

    auto* data = GameData::Instance();
    for (int i = 0; i < kCharacters; ++i)
        if (auto* sk = SkeletonOf(Character(i))) TidlowCommon::SetSkeletonAnimation(sk, kIdle, true);
    // Copied after ChangeChar, so an outfit index corrected for the shown character is already
    // part of the copy and of the save.
    data->clothesIndexTemp = data->clothesIndex;
    data->SaveClothesData();

    // Arming adds listeners and nothing here removes them, so it belongs in Start alone; a second
    // pass would make each press act twice. Later changes only switch touch on and off.
    for (int k = 0; k < static_cast<int>(data->clothesIsOpen.size()); ++k) {
        if (data->clothesIsOpen[static_cast<size_t>(k)] == 1)
            ArmUnlocked(k);
        else
            ArmLocked(k);
    }
    // Arming switches every input on; the worn outfit's icon stays hidden and off.
    if (Transform* worn = Icon(WornOutfit(charSelectIndex))) TidlowCommon::SetUserTouch(worn->gameObject(), false);
    AnalyticsManager::Instance()->ContentsPlaytimeStart("Clothes");
}

// Ending the count on pause and starting it anew on return keeps time in the background out of the
// playtime.
void Clothes::OnApplicationPause(bool paused) {
    if (paused)
        AnalyticsManager::Instance()->ContentsPlaytimeEnd();
    else
        AnalyticsManager::Instance()->ContentsPlaytimeStart("Clothes");
}

void Clothes::OnClickButton(int index) {
    // A bad button index is refused outright, before it can index charNameUpper. ChangeChar
    // instead clamps, because a bad stored value must still leave some character on screen.
    if (index < 0 || index >= kCharacters) {
        engine::Debug::LogError(fmt::format("Clothes: there is no character {}", index));
        return;
    }
    AnalyticsManager::Instance()->ContentsClick("Clothes_" +
                                                GameData::Instance()->charNameUpper[static_cast<size_t>(index)]);
    ChangeChar(index, true);
}

void Clothes::ChangeChar(int index, bool effect) {
    if (index < 0 || index >= kCharacters) {
        engine::Debug::LogError(fmt::format("Clothes: stored character {} is not 0-4; showing the nearest", index));
        index = index < 0 ? 0 : kCharacters - 1;
    }
    // Set before the rest, since SetClothes at the end reads it to decide which icon to hide.
    charSelectIndex = index;
    TidlowCommon::SetPrefsInt(kCharSelectKey, index);

    // The icon of slot 0 has one child per character, so the basic outfit is shown in the look of
    // the selected one.
    Transform* slot0 = Icon(0);
    for (int i = 0; i < kCharacters; ++i) {
        if (buttonParent && i < buttonParent->childCount()) {
            Transform* b = buttonParent->GetChild(i);
            SetChildActive(b, 0, i == index);
            SetChildActive(b, 1, i != index);
        }
        if (Transform* c = Character(i)) c->gameObject()->SetActive(i == index);
        SetChildActive(slot0, i, i == index);
    }

    Transform* shown = Character(index);
    if (effect && shown) {
        TidlowCommon::PlaySound("cloth_character_select");
        TidlowCommon::PlaySound("cloth_character_particle");
        if (auto* fx = EffectManager::Instance()) fx->PlayEffect(0, shown->position() + Vector3{0, kEffectRise, 0});
    }
    if (auto* sk = SkeletonOf(shown)) {
        // The skin name is built from the slot number: outfit 3 uses "clothes_3".
        TidlowCommon::ChangeSkeletonSkin(sk, fmt::format("clothes_{0}", WornOutfit(index)));
        TidlowCommon::SetSkeletonAnimation(sk, kIdle, true);
    }
    SetClothes();
}

void Clothes::SetClothes() {
    auto* data = GameData::Instance();
    const int worn = WornOutfit(charSelectIndex);
    for (int k = 0; k < kSlots; ++k) {
        Transform* icon = Icon(k);
        if (!icon) continue;
        // The outfit being worn has no icon to drag: it shrinks to nothing and loses touch, while
        // the others grow back to full size in 0.2 seconds.
        const bool hidden = k == worn;
        TidlowCommon::SetUserTouch(icon->gameObject(), !hidden);
        engine::tween::Scale(icon, hidden ? 0.0f : 1.0f, 0.2f);
        icon->SetLocalPosition({0, 0, 0});
        // Slot 0 is left out because its children stand for characters, not for the open and
        // locked looks.
        if (k > 0) {
            const bool open = data->clothesIsOpen[static_cast<size_t>(k)] == 1;
            SetChildActive(icon, 0, open);
            SetChildActive(icon, 1, !open);
        }
    }
}

void Clothes::ArmUnlocked(int slot) {
    UserInput* input = IconInput(slot);
    if (!input) {
        engine::Debug::LogError(fmt::format("Clothes: outfit slot {} has no touchable icon", slot));
        return;
    }
    TidlowCommon::InitInput(input, true, true, true);
    engine::Ref<Clothes> self(this);
    input->onPress.AddListener(engine::Guard(self, [this, slot](UserInput*) { OnPressUnlocked(slot); }));
    input->onRelease.AddListener(engine::Guard(self, [this, slot](UserInput*) { OnReleaseUnlocked(slot); }));
}

void Clothes::ArmLocked(int slot) {
    UserInput* input = IconInput(slot);
    if (!input) {
        engine::Debug::LogError(fmt::format("Clothes: outfit slot {} has no touchable icon", slot));
        return;
    }
    TidlowCommon::InitInput(input, true, false, false);
    engine::Ref<Clothes> self(this);
    // A locked icon gets no release listener, so it can never reach PutOn.
    input->onPress.AddListener(engine::Guard(self, [this, slot](UserInput*) { OnPressLocked(slot); }));
}

void Clothes::OnPressUnlocked(int slot) {
    Transform* icon = Icon(slot);
    if (!icon) return;
    TidlowCommon::PlaySound("cloth_object_select");
    TidlowCommon::ObjectTouch(icon, 0.2f);
    // Raised while held so that the icon draws above those with a lower order; both outcomes of
    // the release set it back to kIconOrder.
    if (auto* group = icon->gameObject()->GetComponent<engine::SortingGroup>()) group->sortingOrder = kDraggedOrder;
}

void Clothes::OnReleaseUnlocked(int slot) {
    Transform* icon = Icon(slot);
    if (!icon) return;
    Vector3 p = icon->position();
    // The icon's z is replaced by that of the collider's centre, so only x and y decide. An icon
    // at z -2 still hits a collider centred at z 0.
    const bool onCharacter = coll && coll->enabled() && coll->bounds().Contains({p.x, p.y, coll->bounds().center.z});
    if (onCharacter) {
        PutOn(slot);
        return;
    }
    // Touch stays off during the half-second slide so that the icon cannot be grabbed on its way;
    // the callback turns it on again.
    TidlowCommon::SetUserTouch(icon->gameObject(), false);
    TidlowCommon::PlaySound("cloth_object_put");
    engine::Ref<Clothes> self(this);
    // The icon may be gone when the slide ends, so the callback holds a Ref and tests it instead
    // of keeping the bare pointer.
    engine::Ref<Transform> iconRef(icon);
    TidlowCommon::DoLocalMoveHorizontal(
        icon, 0, 0, 0.5f, engine::Guard(self, [this, slot, iconRef] {
            if (!iconRef) return;
            if (auto* group = iconRef->gameObject()->GetComponent<engine::SortingGroup>())
                group->sortingOrder = kIconOrder;
            // A character switch during the slide may have made this the worn outfit: it stays hidden.
            TidlowCommon::SetUserTouch(iconRef->gameObject(), !IsWorn(slot));
        }));
}

void Clothes::PutOn(int slot) {
    Transform* icon = Icon(slot);
    Transform* shown = Character(charSelectIndex);
    if (!icon) return;
    TidlowCommon::PlaySound("cloth_put_on");
    // Must come before SetClothes, which starts a new scale tween on this same icon that would be
    // ended too.
    Tweening::KillTarget(icon);

    auto* data = GameData::Instance();
    if (auto* sk = SkeletonOf(shown)) {
        TidlowCommon::ChangeSkeletonSkin(sk, fmt::format("clothes_{0}", slot));
        TidlowCommon::PlaySound("cloth_particle");
        if (auto* fx = EffectManager::Instance()) fx->PlayEffect(1, shown->position() + Vector3{0, kEffectRise, 0});
        TidlowCommon::PlaySound(fmt::format("cloth_{0}_wow", data->charName[static_cast<size_t>(charSelectIndex)]));
        // Passes two animation names joined by a dash: "04_reward/dressup-04_reward/idle".
        TidlowCommon::SetSkeletonAnimation(sk, std::string(kDressUp) + "-" + kIdle, true);
    }
    if (auto* group = icon->gameObject()->GetComponent<engine::SortingGroup>()) group->sortingOrder = kIconOrder;
    // Stored before SetClothes runs; in the other order the icon just used would grow back and the
    // former outfit would stay hidden.
    data->clothesIndex[static_cast<size_t>(charSelectIndex)] = slot;
    // Hides the icon at once, where SetClothes alone would shrink it over 0.2 seconds after moving
    // it back to its slot.
    icon->SetLocalScale({0, 0, 0});
    SetClothes();
    data->SaveClothesData();
}

void Clothes::OnPressLocked(int slot) {
    Transform* icon = Icon(slot);
    // Presses during a running shake are ignored: the move is relative, so a new one would start
    // from the shifted position and could leave the icon off its place.
    if (!icon || Tweening::IsTweeningTarget(icon)) return;
    TidlowCommon::PlaySound("cloth_object_wrong");
    // Two loops of 0.1 seconds make the shake last 0.2 seconds, with the curve shaping each 0.06
    // move.
    engine::tween::LocalMoveX(icon, 0.06f, 0.1f)
        .SetRelative()
        .SetEase(curve)
        .SetLoops(2, engine::tween::LoopType::Restart);
}

}  // namespace Zaridar
