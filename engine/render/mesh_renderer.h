#pragma once
#include "engine/render/renderer.h"

namespace engine {

// The renderer of generated meshes (skeletal figures use it for their sorting order).
class MeshRenderer : public Renderer {};

}  // namespace engine
