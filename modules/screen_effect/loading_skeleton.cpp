/*
 * Plays one animation to its end on track 0 and reports back through a callback, which also runs
 * when playback cannot start.
 */
#include "modules/screen_effect/loading_skeleton.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"

namespace Morvo::Module::ScreenEffect {

void LoadingSkeleton::Awake() {
    _skeletonGraphic =
        engine::Ref<engine::skeleton::SkeletonGraphic>(GetComponent<engine::skeleton::SkeletonGraphic>());
}

void LoadingSkeleton::PlayAnimation(const std::string& key, std::function<void()> endCallback) {
    _isPlaying = true;
    auto* state = _skeletonGraphic ? _skeletonGraphic->state() : nullptr;
    // Not looped, so the animation reaches its end once.
    auto entry = state ? state->SetAnimation(0, key, false) : nullptr;
    if (!entry) {
        // Nothing to wait for: report the end at once so a scene move is not left hanging.
        engine::Debug::LogWarning("LoadingSkeleton: cannot play \"" + key + "\"");
        _isPlaying = false;
        if (endCallback) endCallback();
        return;
    }
    engine::Ref<LoadingSkeleton> self(this);
    entry->Complete.AddListener([self, cb = std::move(endCallback)](engine::skeleton::TrackEntry*) {
        // If the component is destroyed first, the callback is dropped too. Clearing the flag
        // before the callback lets it start another animation without the flag being overwritten.
        if (!self) return;
        self->_isPlaying = false;
        if (cb) cb();
    });
}

}  // namespace Morvo::Module::ScreenEffect
