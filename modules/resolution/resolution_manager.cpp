#include "modules/resolution/resolution_manager.h"

namespace Morvo::Module::Resolution {

namespace {
// Exact comparison: any change of the screen's shape counts, however small.
bool Differs(engine::Vector2 a, engine::Vector2 b) { return a.x != b.x || a.y != b.y; }
}  // namespace

void ResolutionManager::SetGameRealSize(engine::Vector2 v) {
    if (!Differs(v, _gameRealSize)) return;
    OnChangedResolution.Invoke();
    _gameRealSize = v;
}

void ResolutionManager::SetGameRealResolution(engine::Vector2 v) {
    if (!Differs(v, _gameRealResolution)) return;
    OnChangedResolution.Invoke();
    _gameRealResolution = v;
}

}  // namespace Morvo::Module::Resolution
