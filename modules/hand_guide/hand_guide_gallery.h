#pragma once

namespace Morvo::Module::HandGuide {

// "HandGuideGallery": one guide of each kind with its spots, the circle's pivot and a trail.
void RegisterHandGuideScenes();

}  // namespace Morvo::Module::HandGuide
