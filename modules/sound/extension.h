#pragma once
// The play-by-key front end of the sound manager: picks the playing path from the row's type
// and runs the interval loops of effects. It lives on the manager's persistent object, so
// its loops survive scene loads and StopAll.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "modules/sound/source_data.h"

namespace Morvo::Module::Sound {

class Extension : public engine::Behaviour {
public:
    using EndCallback = std::function<void()>;

    SourceData Play(const std::string& key, EndCallback onEnded = nullptr);
    SourceData Play3D(const std::string& key, engine::Vector3 position, float min, float max, float spatialblend,
                      float dopplerLevel, EndCallback onEnded = nullptr);
    // onResult: true when the key's row was found and its stop ran.
    void Stop(const std::string& key, std::function<void(bool)> onResult = nullptr);
    bool IsPlaying(const std::string& key) const;

    // Whether an interval loop of the key runs.
    bool HasIntervalLoop(const std::string& key) const { return _loopEffectDict.count(key) != 0; }

private:
    SourceData Dispatch(const std::string& key, EndCallback onEnded, bool log, bool& stoppedAtBgm);
    void PlayEffectLoopWithInterval(const std::string& key, float delay, float interval);
    void StopEffectLoopWithInterval(const std::vector<std::string>& keys);
    void StopAllEffectLoopWithInterval();
    engine::Routine CPlayEffectLoopWithInterval(std::string key, float delay, float interval);

    std::map<std::string, engine::Coroutine> _loopEffectDict;
};

}  // namespace Morvo::Module::Sound
