#pragma once
// The overlay templates of the screen-effect module, registered with the built-in resources
// by path: "Prefabs/canvas", "Prefabs/Fade", "Prefabs/Focus", "Prefabs/LoadingProgress",
// "Prefabs/LoadingSprite", "Prefabs/LoadingSkeleton", "Prefabs/LoadingSpriteNoBG".
namespace Morvo::Module::ScreenEffect {

// Frames of the sprite overlay: one per "Zaridar/Common/Image/loading_{name}_{i}".
inline constexpr int kLoadingSpriteFrameCount = 8;
// The skeleton data of the skeletal overlay (animations "open", "loop", "close").
inline constexpr const char* kLoadingSkeletonData = "skeleton/loading_skeleton";

// Idempotent.
void RegisterScreenEffectTemplates();

}  // namespace Morvo::Module::ScreenEffect
