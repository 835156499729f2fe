/*
 * Plays sheet rows as short-lived audio objects and tracks them until they end or are stopped. A
 * play by key looks up its row in the installed sheet, so InitSoundSourceData must come first;
 * PlayRow then checks the overlap limit, creates an object under the type's root and starts its
 * source. Update finishes sounds that ran out, while stops end them early, and both paths meet in
 * DestroyAudioSource, which gives back the overlap count. Pause, mute and volume changes walk a
 * snapshot of the live objects; mute flags and default volumes are also kept for later plays.
 */
#include "modules/sound/sound_manager.h"
#include "modules/sound/sound_trace.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/audio/audio_settings.h"
#include "engine/core/debug.h"
#include "modules/sound/extension.h"
#include "modules/sound/sound_util.h"

namespace Morvo::Module::Sound {

namespace {

// Drives both the creation of roots and the sweep. A type missing here would get no root, and
// PlayRow returns empty data when the root is null.
constexpr ESoundType kTypes[] = {ESoundType::Bgm, ESoundType::Narration, ESoundType::Effect, ESoundType::UI};

const char* UpperName(ESoundType type) {
    switch (type) {
        case ESoundType::Bgm: return "BGM";
        case ESoundType::Narration: return "NARRATION";
        case ESoundType::Effect: return "EFFECT";
        case ESoundType::UI: return "UI";
    }
    return "";
}

// The format comes from a class constant and is wrapped in fmt::runtime, so a mismatch between its
// placeholders and these two arguments shows up at run time, not at compile time.
std::string RootName(ESoundType type, int count) {
    return fmt::format(fmt::runtime(SoundManager::_SOUND_ROOT_TYPE_NAME_FORMAT), ToString(type), count);
}

}  // namespace

// ---- set-up ----------------------------------------------------------------------------------

void SoundManager::Awake() {
    // The base class goes first because the check below compares this object with the registered
    // instance. Creating children before that check would give a duplicate its own set of roots.
    Core::PersistentSingleton<SoundManager>::Awake();
    // A duplicate has just lost this component; the registered manager owns the tree.
    if (Core::Singleton<SoundManager>::Instance() != this) return;
    auto* ext = engine::GameObject::Create("Extension", transform());
    _extension = ext->AddComponent<Sound::Extension>();
    for (auto type : kTypes) {
        auto* root = engine::GameObject::Create(RootName(type, 0), transform());
        switch (type) {
            case ESoundType::Bgm: _bgmAudioRoot = root; break;
            case ESoundType::Narration: _narrAudioRoot = root; break;
            case ESoundType::Effect: _effectAudioRoot = root; break;
            case ESoundType::UI: _uiAudioRoot = root; break;
        }
    }
}

void SoundManager::OnDestroy() { Core::PersistentSingleton<SoundManager>::OnDestroy(); }

Extension* SoundManager::Extension() const { return _extension.get(); }

// Can be null, for a value outside the four types or before Awake has made the roots, so callers
// check the result.
engine::GameObject* SoundManager::GetRoot(ESoundType type) const {
    switch (type) {
        case ESoundType::Bgm: return _bgmAudioRoot.get();
        case ESoundType::Narration: return _narrAudioRoot.get();
        case ESoundType::Effect: return _effectAudioRoot.get();
        case ESoundType::UI: return _uiAudioRoot.get();
    }
    return nullptr;
}

// Takes over the sheet for later lookups and initialises it on each install. Null is accepted and
// leaves the manager without a sheet; sounds already playing are not touched.
void SoundManager::InitSoundSourceData(std::shared_ptr<SoundSourceData> soundSourceData) {
    _soundSourceData = std::move(soundSourceData);
    if (_soundSourceData) _soundSourceData->Init();
}

// A quiet lookup: without a sheet it returns null and logs nothing, unlike RowForPlay.
SoundSource* SoundManager::GetSoundSourceByKey(const std::string& key) {
    return _soundSourceData ? _soundSourceData->GetSoundSourceByKey(key) : nullptr;
}

// ---- the sweep -------------------------------------------------------------------------------

void SoundManager::Update() {
    // The names are refreshed before the sweep, so the number shown still includes objects that
    // this frame is about to end.
    for (auto type : kTypes)
        if (auto* root = GetRoot(type)) root->name = RootName(type, root->transform()->childCount());
    for (auto type : kTypes) {
        // Iterates over a snapshot because the end callbacks may start or stop sounds and so
        // change the children of the root. A sound started by a callback is first looked at in a
        // later pass.
        for (auto& ref : Snapshot(GetRoot(type))) {
            // An earlier callback of this sweep may have stopped it.
            if (!ref || ref->released()) continue;
            auto* src = ref->GetComponent<engine::AudioSource>();
            // A looping source is kept even when it is not playing, so looped sounds leave only
            // through a stop.
            if (src && (src->isPlaying() || src->loop)) continue;
            // A paused source can look the same as a finished one. The state set by PauseUnder is
            // what keeps it from being ended here.
            if (ref->sourceData.eState == EAudioState::Pause) continue;
            // Completion has to come before DestroyAudioSource, which calls Kill on the same
            // _ended. This is how a sound that ran out differs from one that was stopped.
            ref->_ended.Complete();
            // Called through a copy, so the function stays alive even if the callback replaces or
            // clears the member.
            auto callback = ref->OnEndCallback;
            if (callback) callback();
            // The callback may have destroyed the object, hence the second check. If it merely
            // stopped the sound, the released flag turns this call into a no-op.
            if (ref) DestroyAudioSource(ref.get());
        }
    }
}

// Released objects remain children of the root until the frame ends, so they are filtered out
// here; otherwise stops and lookups would still find them. A null root gives an empty list.
std::vector<engine::Ref<SourceObject>> SoundManager::Snapshot(engine::GameObject* root) const {
    std::vector<engine::Ref<SourceObject>> out;
    if (!root) return out;
    auto* t = root->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        auto* so = t->GetChild(i)->gameObject()->GetComponent<SourceObject>();
        if (so && !so->released()) out.emplace_back(so);
    }
    return out;
}

void SoundManager::DestroyAudioSource(SourceObject* source) {
    // Stops, callbacks and the sweep can all reach one object in the same frame; only the
    // first counts, since destruction itself waits for the end of the frame.
    if (!source || source->_released) return;
    // Set before any other step, so each object gives back its overlap count once. Background
    // music and UI sounds have no count to return.
    source->_released = true;
    // A stop ends the sound without running OnEndCallback. Only the sweep runs that callback,
    // before it gets here.
    source->_ended.Kill();
    if (source->sourceData.eType == ESoundType::Effect)
        MinusSoundKeyOverlapCount(_effectOverlapCountDic, source->sourceData.key);
    else if (source->sourceData.eType == ESoundType::Narration)
        MinusSoundKeyOverlapCount(_narrOverlapCountDic, source->sourceData.key);
    // The object lives on until the end of the frame, so its source is silenced right away.
    if (auto* src = source->GetComponent<engine::AudioSource>()) src->Stop();
    engine::Object::Destroy(source->gameObject());
}

// ---- overlap counts --------------------------------------------------------------------------

void SoundManager::AddSoundKeyOverlapCount(std::map<std::string, int>& overlapCountDic, const std::string& key) {
    // A key not yet in the map starts at zero, so its first play stores 1.
    ++overlapCountDic[key];
}

// The last release erases the entry, so the map holds only keys with live sounds: 2 becomes 1, and
// 1 removes the key. An unknown key is ignored, which keeps counts from going negative.
void SoundManager::MinusSoundKeyOverlapCount(std::map<std::string, int>& overlapCountDic, const std::string& key) {
    auto it = overlapCountDic.find(key);
    if (it == overlapCountDic.end()) return;
    if (it->second <= 1)
        overlapCountDic.erase(it);
    else
        --it->second;
}

// Uses find because indexing would insert an entry for each key merely asked about.
int SoundManager::GetSoundKeyOverlapCount(const std::map<std::string, int>& overlapCountDic, const std::string& key) {
    auto it = overlapCountDic.find(key);
    return it == overlapCountDic.end() ? 0 : it->second;
}

int SoundManager::GetOverlapCount(ESoundType type, const std::string& key) const {
    if (type == ESoundType::Effect) return GetSoundKeyOverlapCount(_effectOverlapCountDic, key);
    if (type == ESoundType::Narration) return GetSoundKeyOverlapCount(_narrOverlapCountDic, key);
    return 0;
}

// ---- plays -----------------------------------------------------------------------------------

SoundSource* SoundManager::RowForPlay(const std::string& soundKey) {
    // A missing sheet and a missing row are logged differently, but both give null, which the
    // by-key plays turn into a default SourceData.
    if (!_soundSourceData) {
        engine::Debug::LogError("_soundSourceDatas is null. 먼저 InitSoundSourceData를 호출하세요.");
        return nullptr;
    }
    auto* row = Util::GetSoundSourceNull(_soundSourceData, soundKey);
    if (!row) {
        engine::Debug::LogError("SoundSource is null. 사운드를 찾을 수 없습니다. : " + soundKey);
        engine::Debug::Log("길이가 0인 SourceData를 반환합니다.");
    }
    return row;
}

// When no row is found, the end callback is dropped without being called. The other by-key plays
// behave the same way.
SourceData SoundManager::PlayBGMByKey(const std::string& soundKey, float delay, EndCallback endCallback) {
    auto* row = RowForPlay(soundKey);
    return row ? PlayBGM(*row, delay, std::move(endCallback)) : SourceData{};
}

SourceData SoundManager::PlayNarrationByKey(const std::string& soundKey, int allowOverlapCount, float delay,
                                            EndCallback endCallback) {
    auto* row = RowForPlay(soundKey);
    return row ? PlayNarration(*row, allowOverlapCount, delay, std::move(endCallback)) : SourceData{};
}

SourceData SoundManager::PlayEffectByKey(const std::string& soundKey, int allowOverlapCount, bool loop, float delay,
                                         EndCallback endCallback) {
    auto* row = RowForPlay(soundKey);
    return row ? PlayEffect(*row, allowOverlapCount, loop, delay, std::move(endCallback)) : SourceData{};
}

SourceData SoundManager::PlayUIByKey(const std::string& soundKey, float delay, EndCallback endCallback) {
    auto* row = RowForPlay(soundKey);
    return row ? PlayUI(*row, delay, std::move(endCallback)) : SourceData{};
}

// Background music has no overlap limit; the -1 is a filler, since PlayRow reads the limit only
// for narration and effects.
SourceData SoundManager::PlayBGM(SoundSource& s, float delay, EndCallback cb) {
    return PlayRow(ESoundType::Bgm, s, -1, true, delay, std::move(cb));
}
SourceData SoundManager::PlayNarration(SoundSource& s, int cap, float delay, EndCallback cb) {
    return PlayRow(ESoundType::Narration, s, cap, false, delay, std::move(cb));
}
SourceData SoundManager::PlayEffect(SoundSource& s, int cap, bool loop, float delay, EndCallback cb) {
    return PlayRow(ESoundType::Effect, s, cap, loop, delay, std::move(cb));
}
SourceData SoundManager::PlayUI(SoundSource& s, float delay, EndCallback cb) {
    return PlayRow(ESoundType::UI, s, -1, false, delay, std::move(cb));
}

// Makes every refusal before anything is created or counted, so a refused play returns empty data
// and leaves no object, count or trace entry behind.
SourceData SoundManager::PlayRow(ESoundType type, SoundSource& row, int allowOverlapCount, bool loop, float delay,
                                 EndCallback endCallback) {
    if (!row.HasClip()) return {};
    // A row can hold several clips, so repeated plays of one key may sound different.
    auto clip = Util::SelectRandom(row.clips);
    const bool counted = type == ESoundType::Narration || type == ESoundType::Effect;
    // For uncounted types this still binds to the narration map, but both uses below are guarded
    // by counted.
    auto& counts = type == ESoundType::Effect ? _effectOverlapCountDic : _narrOverlapCountDic;
    if (counted) {
        // Zero is rejected as an argument error, while a negative limit means unlimited.
        if (allowOverlapCount == 0) {
            engine::Debug::LogError(
                fmt::format("allowOverlapPlay : Please enter a value other than zero : {0}", allowOverlapCount));
            return {};
        }
        // With a limit of 2, a play passes while 0 or 1 sounds of the key are live and is refused
        // at 2. The slot frees as soon as a sound is released, not when its object is destroyed.
        if (allowOverlapCount > 0 && GetSoundKeyOverlapCount(counts, row.key) >= allowOverlapCount) return {};
    }
    auto* root = GetRoot(type);
    if (!root) return {};
    // The number is the child count at this moment, so it can repeat once older objects are gone.
    // Code should find sounds by key, not by object name.
    auto name = fmt::format("[{0}] {1} : {2}", UpperName(type), root->transform()->childCount(), row.key);
    auto* src = GenerateAuidoSource(root, name);
    auto* so = src->gameObject()->AddComponent<SourceObject>();
    SourceData& d = so->sourceData;
    d.key = row.key;
    d.eType = type;
    d.eState = EAudioState::Playing;
    d.length = clip ? clip->length : 0;
    d.filename = type == ESoundType::UI || !clip ? "" : clip->name;
    d.delay = type == ESoundType::Bgm ? 0 : delay;
    d.ended = so->_ended.completion();
    so->OnEndCallback = std::move(endCallback);
    // Paired with the decrement in DestroyAudioSource, which uses the type and key stored in
    // sourceData above. Changing either on a live object would unbalance the counts.
    if (counted) AddSoundKeyOverlapCount(counts, row.key);
    SoundTrace::Record(row.key, type, d.delay);
    // The type decides about looping: background music loops, effects follow the argument, and
    // narration and UI sounds do not.
    const bool loops = type == ESoundType::Bgm ? true : type == ESoundType::Effect ? loop : false;
    // The type volume scales the row's own volume, so 0.5 for the type and 0.8 for the row give
    // 0.4. The product is fixed at the start, and later default volumes do not change it.
    PlayClip(src, clip, MuteFlag(type), loops, delay, TypeVolume(type) * row.volume);
    // The caller gets a copy, so later state changes such as a pause show only in the object's own
    // sourceData.
    return d;
}

engine::AudioSource* SoundManager::GenerateAuidoSource(engine::GameObject* parent, const std::string& name) {
    auto* go = engine::GameObject::Create(name, parent->transform());
    return go->AddComponent<engine::AudioSource>();
}

void SoundManager::PlayClip(engine::AudioSource* source, const std::shared_ptr<engine::AudioClip>& clip, bool mute,
                            bool loop, float delay, float volume) {
    source->clip = clip;
    source->loop = loop;
    source->volume = volume;
    source->mute = mute;
    // A failed condition silences the sound but does not cancel it. It still runs its length, so
    // its completion and end callback keep their usual timing.
    if (!CanPlayCustomCondition()) {
        engine::Debug::Log("SoundManager => 사운드 출력조건이 맞지 않아 사운드가 출력되지 않습니다.");
        source->volume = 0;
    }
    // The start is an absolute time on the audio clock: at 10.0 with a delay of 1.5 the clip
    // starts at 11.5.
    source->PlayScheduled(engine::AudioSettings::dspTime() + delay);
}

bool SoundManager::MuteFlag(ESoundType type) const {
    switch (type) {
        case ESoundType::Bgm: return _onMuteBgm;
        case ESoundType::Narration: return _onMuteNarration;
        case ESoundType::Effect: return _onMuteEffect;
        case ESoundType::UI: return _onMuteUI;
    }
    return false;
}

float SoundManager::TypeVolume(ESoundType type) const {
    switch (type) {
        case ESoundType::Bgm: return _bgmVolume;
        case ESoundType::Narration: return _narrationVolume;
        case ESoundType::Effect: return _effectVolume;
        case ESoundType::UI: return _uiVolume;
    }
    return 0;
}

// ---- play conditions -------------------------------------------------------------------------

void SoundManager::AddPlayCustomCondition(PlayCondition condition) {
    // Null handles are dropped here. The same handle may be added more than once.
    if (condition) _playableConditionFunc.push_back(std::move(condition));
}

// Compares handles, not what the functions do, and removes the most recently added match. The
// std::next and base steps turn the reverse iterator into a forward one at the same element:
// removing A from A, B, A leaves A, B.
void SoundManager::RemovePlayCustomCondition(const PlayCondition& condition) {
    auto it = std::find(_playableConditionFunc.rbegin(), _playableConditionFunc.rend(), condition);
    if (it != _playableConditionFunc.rend()) _playableConditionFunc.erase(std::next(it).base());
}

// All conditions must hold, and an empty list allows the play. The first one to return false ends
// the check, so later ones may not run.
bool SoundManager::CanPlayCustomCondition() const {
    auto conditions = _playableConditionFunc;  // a condition may remove itself
    for (auto& c : conditions)
        if (c && *c && !(*c)()) return false;
    return true;
}

// ---- stops, lookups --------------------------------------------------------------------------

void SoundManager::StopAllUnder(engine::GameObject* root) {
    for (auto& ref : Snapshot(root))
        if (ref) DestroyAudioSource(ref.get());
}

// Stops each live sound of the key under this root, not just the first.
void SoundManager::StopSoundByKey(engine::GameObject* root, const std::string& soundKey) {
    for (auto& ref : Snapshot(root))
        if (ref && ref->sourceData.key == soundKey) DestroyAudioSource(ref.get());
}

// Returns the oldest live match, or null. The raw pointer is not kept valid for the caller, since
// the sweep or a stop can end the object, so look it up again instead of storing it.
SourceObject* SoundManager::GetSoundSourceByKey(engine::GameObject* root, const std::string& soundKey) const {
    for (auto& ref : Snapshot(root))
        if (ref && ref->sourceData.key == soundKey) return ref.get();
    return nullptr;
}

// Each by-key stop searches one type's root, so a sound of the same key playing as another type
// goes on.
void SoundManager::StopBgmByKey(const std::string& k) { StopSoundByKey(_bgmAudioRoot.get(), k); }
void SoundManager::StopNarrByKey(const std::string& k) { StopSoundByKey(_narrAudioRoot.get(), k); }
void SoundManager::StopEffectByKey(const std::string& k) { StopSoundByKey(_effectAudioRoot.get(), k); }
void SoundManager::StopUIByKey(const std::string& k) { StopSoundByKey(_uiAudioRoot.get(), k); }

SourceObject* SoundManager::GetBGMByKey(const std::string& k) const {
    return GetSoundSourceByKey(_bgmAudioRoot.get(), k);
}
SourceObject* SoundManager::GetNarrationByKey(const std::string& k) const {
    return GetSoundSourceByKey(_narrAudioRoot.get(), k);
}
SourceObject* SoundManager::GetEffectByKey(const std::string& k) const {
    return GetSoundSourceByKey(_effectAudioRoot.get(), k);
}
SourceObject* SoundManager::GetUIByKey(const std::string& k) const {
    return GetSoundSourceByKey(_uiAudioRoot.get(), k);
}

void SoundManager::StopAll() {
    StopAllBgm();
    StopAllNarr();
    StopAllEffect();
    StopAllUI();
}
void SoundManager::StopAllBgm() { StopAllUnder(_bgmAudioRoot.get()); }
void SoundManager::StopAllNarr() { StopAllUnder(_narrAudioRoot.get()); }
void SoundManager::StopAllEffect() { StopAllUnder(_effectAudioRoot.get()); }
void SoundManager::StopAllUI() { StopAllUnder(_uiAudioRoot.get()); }

// ---- pause, mute, volume ---------------------------------------------------------------------

void SoundManager::PauseUnder(engine::GameObject* root, bool pause) {
    // The state is written along with the source because the sweep reads it. A sound that had
    // already run out when it was paused stays until it is resumed or stopped; after a resume the
    // next sweep ends it.
    for (auto& ref : Snapshot(root)) {
        if (!ref) continue;
        ref->sourceData.eState = pause ? EAudioState::Pause : EAudioState::Playing;
        if (auto* src = ref->GetComponent<engine::AudioSource>()) pause ? src->Pause() : src->UnPause();
    }
}

void SoundManager::PauseAll() {
    PauseAllBgm();
    PauseAllNarr();
    PauseAllEffect();
    PauseAllUI();
}
// Nothing records that a type is paused, so plays started afterwards are not held back.
void SoundManager::PauseAllBgm() { PauseUnder(_bgmAudioRoot.get(), true); }
void SoundManager::PauseAllNarr() { PauseUnder(_narrAudioRoot.get(), true); }
void SoundManager::PauseAllEffect() { PauseUnder(_effectAudioRoot.get(), true); }
void SoundManager::PauseAllUI() { PauseUnder(_uiAudioRoot.get(), true); }
void SoundManager::ResumeAll() {
    ResumeAllBgm();
    ResumeAllNarr();
    ResumeAllEffect();
    ResumeAllUI();
}
void SoundManager::ResumeAllBgm() { PauseUnder(_bgmAudioRoot.get(), false); }
void SoundManager::ResumeAllNarr() { PauseUnder(_narrAudioRoot.get(), false); }
void SoundManager::ResumeAllEffect() { PauseUnder(_effectAudioRoot.get(), false); }
void SoundManager::ResumeAllUI() { PauseUnder(_uiAudioRoot.get(), false); }

// Changes live sources only. The callers set the type's flag as well, which PlayRow reads for new
// sounds; without it, a sound started while muted would be audible.
void SoundManager::MuteUnder(engine::GameObject* root, bool mute) {
    for (auto& ref : Snapshot(root))
        if (ref)
            if (auto* src = ref->GetComponent<engine::AudioSource>()) src->mute = mute;
}

void SoundManager::MuteOnAll() {
    MuteOnAllBgm();
    MuteOnAllNarr();
    MuteOnAllEffect();
    MuteOnAllUI();
}
void SoundManager::MuteOffAll() {
    MuteOffAllBgm();
    MuteOffAllNarr();
    MuteOffAllEffect();
    MuteOffAllUI();
}
void SoundManager::MuteOnAllBgm() {
    _onMuteBgm = true;
    MuteUnder(_bgmAudioRoot.get(), true);
}
void SoundManager::MuteOffAllBgm() {
    _onMuteBgm = false;
    MuteUnder(_bgmAudioRoot.get(), false);
}
void SoundManager::MuteOnAllNarr() {
    _onMuteNarration = true;
    MuteUnder(_narrAudioRoot.get(), true);
}
void SoundManager::MuteOffAllNarr() {
    _onMuteNarration = false;
    MuteUnder(_narrAudioRoot.get(), false);
}
void SoundManager::MuteOnAllEffect() {
    _onMuteEffect = true;
    MuteUnder(_effectAudioRoot.get(), true);
}
void SoundManager::MuteOffAllEffect() {
    _onMuteEffect = false;
    MuteUnder(_effectAudioRoot.get(), false);
}
void SoundManager::MuteOnAllUI() {
    _onMuteUI = true;
    MuteUnder(_uiAudioRoot.get(), true);
}
void SoundManager::MuteOffAllUI() {
    _onMuteUI = false;
    MuteUnder(_uiAudioRoot.get(), false);
}

// The values are stored as given, without clamping. PlayRow reads them when a sound starts, so
// live sounds keep their volume.
void SoundManager::SetDefaultVolume(std::optional<float> bgm, std::optional<float> narr, std::optional<float> effect,
                                    std::optional<float> ui) {
    if (bgm) _bgmVolume = *bgm;
    if (narr) _narrationVolume = *narr;
    if (effect) _effectVolume = *effect;
    if (ui) _uiVolume = *ui;
}

// Writes the value straight to the source, replacing the product made at the start: a row with
// volume 0.5 set to 0.8 here plays at 0.8, not 0.4.
void SoundManager::VolumeUnder(engine::GameObject* root, float volume) {
    for (auto& ref : Snapshot(root))
        if (ref)
            if (auto* src = ref->GetComponent<engine::AudioSource>()) src->volume = volume;
}

// An absent value skips that type. To change both current and later sounds, call SetDefaultVolume
// as well.
void SoundManager::ChangeVolume(std::optional<float> bgm, std::optional<float> narr, std::optional<float> effect,
                                std::optional<float> ui) {
    if (bgm) VolumeUnder(_bgmAudioRoot.get(), *bgm);
    if (narr) VolumeUnder(_narrAudioRoot.get(), *narr);
    if (effect) VolumeUnder(_effectAudioRoot.get(), *effect);
    if (ui) VolumeUnder(_uiAudioRoot.get(), *ui);
}

}  // namespace Morvo::Module::Sound
