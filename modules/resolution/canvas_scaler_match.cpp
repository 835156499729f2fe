/*
 * Polls the manager's playable resolution every frame and sets the scaler's match from it: 0 below
 * 16:9, otherwise 1. Without a scaler on the object, nothing happens.
 */
#include "modules/resolution/canvas_scaler_match.h"

#include "engine/core/game_object.h"
#include "modules/resolution/resolution_fit.h"
#include "modules/resolution/resolution_manager.h"

namespace Morvo::Module::Resolution {

void CanvasScalerMatch::Awake() { _canvasScaler = GetComponent<engine::ui::CanvasScaler>(); }

void CanvasScalerMatch::Update() {
    if (!_canvasScaler) return;
    _canvasScaler->SetMatchWidthOrHeight(CanvasMatchFor(ResolutionManager::Instance()->GameRealResolution()));
}

}  // namespace Morvo::Module::Resolution
