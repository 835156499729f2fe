#pragma once
// The playable area of the screen, published for everything placed at screen edges.
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "modules/core/singleton.h"

namespace Morvo::Module::Resolution {

class ResolutionManager : public Core::PersistentSingleton<ResolutionManager> {
public:
    static constexpr int PPU = 100;
    static constexpr float MAX_ASPECT = 13.0f / 6.0f;
    static constexpr float MIN_ASPECT = 4.0f / 3.0f;
    static constexpr float DEFAULT_ASPECT = 16.0f / 9.0f;
    static constexpr int DEFAULT_SAFETY_AREA_WIDTH = 1280;
    static constexpr int DEFAULT_SAFETY_AREA_HEIGHT = 720;

    // Raised before a changed value is stored, so a listener reading the property at once
    // still sees the old value.
    engine::Event<> OnChangedResolution;

    engine::Vector2 cameraOrthographicSize;
    engine::Vector2 currentSafetyArea{static_cast<float>(DEFAULT_SAFETY_AREA_WIDTH),
                                      static_cast<float>(DEFAULT_SAFETY_AREA_HEIGHT)};

    engine::Vector2 GameRealSize() const { return _gameRealSize; }
    void SetGameRealSize(engine::Vector2 v);
    engine::Vector2 GameRealResolution() const { return _gameRealResolution; }
    void SetGameRealResolution(engine::Vector2 v);

private:
    engine::Vector2 _gameRealSize;
    engine::Vector2 _gameRealResolution;
};

}  // namespace Morvo::Module::Resolution
