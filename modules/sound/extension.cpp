/*
 * Plays, places and stops sounds by key, choosing the SoundManager call from the type in the key's
 * row. Play and Play3D share Dispatch; Play3D then looks up the sounding object and sets its
 * position and distance settings. Effects that repeat with a pause run as one coroutine per key,
 * held in _loopEffectDict, and stopping such a key means cancelling that coroutine.
 */
#include "modules/sound/extension.h"

#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/core/debug.h"
#include "engine/render/camera.h"
#include "modules/sound/sound_manager.h"

namespace Morvo::Module::Sound {

namespace {

// A null result means that no object of the key was found, which IsPlaying reads as not playing. A
// type outside the four values also gives null.
SourceObject* FirstObjectOf(SoundManager* m, ESoundType type, const std::string& key) {
    switch (type) {
        case ESoundType::Bgm: return m->GetBGMByKey(key);
        case ESoundType::Narration: return m->GetNarrationByKey(key);
        case ESoundType::Effect: return m->GetEffectByKey(key);
        case ESoundType::UI: return m->GetUIByKey(key);
    }
    return nullptr;
}

// Dispatch and Stop must both use this test, or a loop started as a coroutine would be stopped by
// the wrong path. A looping effect with interval 0 is played as a plain loop; with interval 2 it
// becomes a coroutine.
bool IsIntervalLoop(const SoundSource& row) { return row.type == ESoundType::Effect && row.loop && row.interval > 0; }

}  // namespace

SourceData Extension::Play(const std::string& key, EndCallback onEnded) {
    bool stoppedAtBgm = false;
    return Dispatch(key, std::move(onEnded), true, stoppedAtBgm);
}

// stoppedAtBgm is only ever set to true here, so callers must start it at false.
SourceData Extension::Dispatch(const std::string& key, EndCallback onEnded, bool log, bool& stoppedAtBgm) {
    auto* m = SoundManager::Instance();
    auto* row = m->GetSoundSourceByKey(key);
    if (!row) {
        engine::Debug::LogError("사운드 소스를 찾을 수 없습니다. " + key);
        return {};
    }
    if (log) engine::Debug::Log(fmt::format("fdasffff  {0}   {1}", key, row->clips.size()));
    // Copied: a play may rebuild the sheet's index.
    const SoundSource r = *row;
    switch (r.type) {
        case ESoundType::Bgm:
            // Asking for the track that is already playing leaves it running and returns an empty
            // result. This check has to precede StopAllBgm, which would otherwise end the very
            // track it looks for.
            if (IsPlaying(key)) {
                stoppedAtBgm = true;
                return {};
            }
            m->StopAllBgm();
            return m->PlayBGMByKey(key, r.delay, std::move(onEnded));
        case ESoundType::Narration: return m->PlayNarrationByKey(key, r.overlap, r.delay, std::move(onEnded));
        case ESoundType::Effect:
            if (IsIntervalLoop(r)) {
                PlayEffectLoopWithInterval(key, r.delay, r.interval);
                SourceData d;
                // The loop has no end, so -1 stands in for a length.
                d.length = -1;
                return d;
            }
            return m->PlayEffectByKey(key, r.overlap, r.loop, r.delay, std::move(onEnded));
        case ESoundType::UI: return m->PlayUIByKey(key, r.delay, std::move(onEnded));
    }
    return {};
}

SourceData Extension::Play3D(const std::string& key, engine::Vector3 position, float min, float max, float spatialblend,
                             float dopplerLevel, EndCallback onEnded) {
    bool stoppedAtBgm = false;
    SourceData result = Dispatch(key, std::move(onEnded), false, stoppedAtBgm);
    auto* m = SoundManager::Instance();
    auto* row = m->GetSoundSourceByKey(key);
    // A track that was already playing keeps its position and distance settings.
    if (!row || !row->HasClip() || stoppedAtBgm) return result;
    auto* so = FirstObjectOf(m, row->type, key);
    if (!so) return result;
    auto* cam = engine::Camera::main();
    // The sound takes the camera's depth, so only x and y separate the two: position (3, 4, 50)
    // with the camera at z -10 becomes (3, 4, -10).
    const float z = cam ? cam->transform()->position().z : 0.0f;
    so->transform()->SetPosition({position.x, position.y, z});
    if (auto* src = so->GetComponent<engine::AudioSource>()) {
        src->rolloffMode = engine::AudioRolloffMode::Linear;
        src->spatialBlend = spatialblend;
        src->minDistance = min;
        src->maxDistance = max;
        src->dopplerLevel = dopplerLevel;
    }
    return result;
}

void Extension::Stop(const std::string& key, std::function<void(bool)> onResult) {
    auto* m = SoundManager::Instance();
    auto* row = m->GetSoundSourceByKey(key);
    if (!row) {
        engine::Debug::LogError("사운드 소스를 찾을 수 없습니다. " + key);
        if (onResult) onResult(false);
        return;
    }
    if (IsIntervalLoop(*row)) {
        StopEffectLoopWithInterval({key});
    } else {
        switch (row->type) {
            case ESoundType::Bgm: m->StopBgmByKey(key); break;
            case ESoundType::Narration: m->StopNarrByKey(key); break;
            case ESoundType::Effect: m->StopEffectByKey(key); break;
            case ESoundType::UI: m->StopUIByKey(key); break;
        }
    }
    // Finding the row is enough for true, even if nothing of the key was sounding.
    if (onResult) onResult(true);
}

bool Extension::IsPlaying(const std::string& key) const {
    auto* m = SoundManager::Instance();
    auto* row = m->GetSoundSourceByKey(key);
    return row && FirstObjectOf(m, row->type, key) != nullptr;
}

void Extension::PlayEffectLoopWithInterval(const std::string& key, float delay, float interval) {
    // One loop per key: a second start would overwrite the first handle and leave that loop
    // impossible to stop. The running loop keeps its own delay and interval.
    if (_loopEffectDict.count(key)) return;
    auto c = StartCoroutine(CPlayEffectLoopWithInterval(key, delay, interval));
    if (c.valid()) _loopEffectDict[key] = c;
}

void Extension::StopEffectLoopWithInterval(const std::vector<std::string>& keys) {
    for (auto& key : keys) {
        auto it = _loopEffectDict.find(key);
        if (it == _loopEffectDict.end()) continue;
        StopCoroutine(it->second);
        // Without the erase, the key would still count as looping and could not be started again.
        _loopEffectDict.erase(it);
    }
}

void Extension::StopAllEffectLoopWithInterval() {
    std::vector<std::string> keys;
    for (auto& [k, _] : _loopEffectDict) keys.push_back(k);
    StopEffectLoopWithInterval(keys);
}

// The key is taken by value because the coroutine outlives the call that started it; a reference
// could dangle after the first wait.
engine::Routine Extension::CPlayEffectLoopWithInterval(std::string key, float delay, float interval) {
    co_await engine::WaitForSeconds{delay};
    while (true) {
        // Played as a single shot without delay, since the repetition comes from this loop and the
        // row's delay was spent before it.
        SourceData played = SoundManager::Instance()->PlayEffectByKey(key, -1, false, 0, nullptr);
        // The wait covers the clip and then the pause: length 2 with interval 3 starts a play
        // every 5 seconds.
        co_await engine::WaitForSeconds{played.length + interval};
    }
}

}  // namespace Morvo::Module::Sound
