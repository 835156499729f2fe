#pragma once
// The parameters of the spotlight shader the focus overlay is drawn with: named floats,
// 4-vectors and textures, as a material holds them. Unset values read as zero or null.
#include <map>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/texture2d.h"

namespace Morvo::Module::ScreenEffect {

class SpotlightMaterial {
public:
    void SetFloat(const std::string& name, float v) { floats_[name] = v; }
    float GetFloat(const std::string& name) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? 0.0f : it->second;
    }
    void SetVector(const std::string& name, engine::Vector4 v) { vectors_[name] = v; }
    engine::Vector4 GetVector(const std::string& name) const {
        auto it = vectors_.find(name);
        return it == vectors_.end() ? engine::Vector4{} : it->second;
    }
    void SetTexture(const std::string& name, std::shared_ptr<engine::Texture2D> t) { textures_[name] = std::move(t); }
    std::shared_ptr<engine::Texture2D> GetTexture(const std::string& name) const {
        auto it = textures_.find(name);
        return it == textures_.end() ? nullptr : it->second;
    }

private:
    std::map<std::string, float> floats_;
    std::map<std::string, engine::Vector4> vectors_;
    std::map<std::string, std::shared_ptr<engine::Texture2D>> textures_;
};

}  // namespace Morvo::Module::ScreenEffect
