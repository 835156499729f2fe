#pragma once
// Plays sounds by sheet key. Every play gets its own audio object under its type's root; the
// object is swept (end callback, then destruction) in the frame after its sound has ended.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "modules/core/singleton.h"
#include "modules/sound/sound_source_data.h"
#include "modules/sound/source_data.h"
#include "modules/sound/source_object.h"

namespace Morvo::Module::Sound {

class Extension;

class SoundManager : public Core::PersistentSingleton<SoundManager> {
public:
    using EndCallback = std::function<void()>;
    // A registered play condition; removal is by the same handle.
    using PlayCondition = std::shared_ptr<const std::function<bool()>>;

    static constexpr const char* _SOUND_ROOT_TYPE_NAME_FORMAT =
        "===[{0}]({1})==========================================";

    // The front end, as scenes reach it (SoundManager::Instance()->Extension()).
    Sound::Extension* Extension() const;

    void InitSoundSourceData(std::shared_ptr<SoundSourceData> soundSourceData);
    SoundSource* GetSoundSourceByKey(const std::string& key);
    const std::shared_ptr<SoundSourceData>& installedSheet() const { return _soundSourceData; }

    SourceData PlayBGMByKey(const std::string& soundKey, float delay = 0, EndCallback endCallback = nullptr);
    SourceData PlayNarrationByKey(const std::string& soundKey, int allowOverlapCount = -1, float delay = 0,
                                  EndCallback endCallback = nullptr);
    SourceData PlayEffectByKey(const std::string& soundKey, int allowOverlapCount = -1, bool loop = false,
                               float delay = 0, EndCallback endCallback = nullptr);
    SourceData PlayUIByKey(const std::string& soundKey, float delay = 0, EndCallback endCallback = nullptr);

    void StopBgmByKey(const std::string& soundKey);
    void StopNarrByKey(const std::string& soundKey);
    void StopEffectByKey(const std::string& soundKey);
    void StopUIByKey(const std::string& soundKey);

    SourceObject* GetBGMByKey(const std::string& soundKey) const;
    SourceObject* GetNarrationByKey(const std::string& soundKey) const;
    SourceObject* GetEffectByKey(const std::string& soundKey) const;
    SourceObject* GetUIByKey(const std::string& soundKey) const;

    void StopAll();
    void StopAllBgm();
    void StopAllNarr();
    void StopAllEffect();
    void StopAllUI();

    void PauseAll();
    void PauseAllBgm();
    void PauseAllNarr();
    void PauseAllEffect();
    void PauseAllUI();
    void ResumeAll();
    void ResumeAllBgm();
    void ResumeAllNarr();
    void ResumeAllEffect();
    void ResumeAllUI();

    void MuteOnAll();
    void MuteOffAll();
    void MuteOnAllBgm();
    void MuteOffAllBgm();
    void MuteOnAllNarr();
    void MuteOffAllNarr();
    void MuteOnAllEffect();
    void MuteOffAllEffect();
    void MuteOnAllUI();
    void MuteOffAllUI();
    bool OnMuteBgm() const { return _onMuteBgm; }
    bool OnMuteNarration() const { return _onMuteNarration; }
    bool OnMuteEffect() const { return _onMuteEffect; }

    float BgmVolume() const { return _bgmVolume; }
    float NarrationVolume() const { return _narrationVolume; }
    float EffectVolume() const { return _effectVolume; }
    float UIVolume() const { return _uiVolume; }
    // Type volumes for later plays; an absent value keeps its volume.
    void SetDefaultVolume(std::optional<float> bgmVolume = std::nullopt, std::optional<float> narrVolume = std::nullopt,
                          std::optional<float> effectVolume = std::nullopt,
                          std::optional<float> uiVolume = std::nullopt);
    // Sets the volume of the audio objects playing now; the type volumes stay.
    void ChangeVolume(std::optional<float> targetBgmVolume = std::nullopt,
                      std::optional<float> targetNarrVolume = std::nullopt,
                      std::optional<float> targetEffectVolume = std::nullopt,
                      std::optional<float> targetUIVolume = std::nullopt);

    void AddPlayCustomCondition(PlayCondition condition);
    void RemovePlayCustomCondition(const PlayCondition& condition);

    // The root of a type's audio objects.
    engine::GameObject* GetRoot(ESoundType type) const;
    // Live (not yet released) audio objects of a key, narration and effect only.
    int GetOverlapCount(ESoundType type, const std::string& key) const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    SourceData PlayBGM(SoundSource& soundSource, float delay, EndCallback endCallback);
    SourceData PlayNarration(SoundSource& soundSource, int allowOverlapCount, float delay, EndCallback endCallback);
    SourceData PlayEffect(SoundSource& soundSource, int allowOverlapCount, bool loop, float delay,
                          EndCallback endCallback);
    SourceData PlayUI(SoundSource& soundSource, float delay, EndCallback endCallback);
    SourceData PlayRow(ESoundType type, SoundSource& soundSource, int allowOverlapCount, bool loop, float delay,
                       EndCallback endCallback);
    // The row of a play-by-key operation, with its logs; null when there is none.
    SoundSource* RowForPlay(const std::string& soundKey);
    void PlayClip(engine::AudioSource* source, const std::shared_ptr<engine::AudioClip>& clip, bool mute, bool loop,
                  float delay, float volume);
    engine::AudioSource* GenerateAuidoSource(engine::GameObject* parent, const std::string& name);
    void DestroyAudioSource(SourceObject* source);

    static void AddSoundKeyOverlapCount(std::map<std::string, int>& overlapCountDic, const std::string& key);
    static void MinusSoundKeyOverlapCount(std::map<std::string, int>& overlapCountDic, const std::string& key);
    static int GetSoundKeyOverlapCount(const std::map<std::string, int>& overlapCountDic, const std::string& key);
    bool CanPlayCustomCondition() const;

    void StopSoundByKey(engine::GameObject* root, const std::string& soundKey);
    SourceObject* GetSoundSourceByKey(engine::GameObject* root, const std::string& soundKey) const;
    // The live audio objects under a root, oldest first, as a snapshot that stays valid
    // while callbacks and stops change the tree.
    std::vector<engine::Ref<SourceObject>> Snapshot(engine::GameObject* root) const;
    void StopAllUnder(engine::GameObject* root);
    void PauseUnder(engine::GameObject* root, bool pause);
    void MuteUnder(engine::GameObject* root, bool mute);
    void VolumeUnder(engine::GameObject* root, float volume);
    bool MuteFlag(ESoundType type) const;
    float TypeVolume(ESoundType type) const;

    float _bgmVolume = 1, _narrationVolume = 1, _effectVolume = 1, _uiVolume = 1;
    engine::Ref<Sound::Extension> _extension;
    bool _onMuteBgm = false, _onMuteNarration = false, _onMuteEffect = false, _onMuteUI = false;
    std::vector<PlayCondition> _playableConditionFunc;
    engine::Ref<engine::GameObject> _bgmAudioRoot, _narrAudioRoot, _effectAudioRoot, _uiAudioRoot;
    std::map<std::string, int> _effectOverlapCountDic, _narrOverlapCountDic;
    std::shared_ptr<SoundSourceData> _soundSourceData;
};

}  // namespace Morvo::Module::Sound
