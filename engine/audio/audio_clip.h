#pragma once
// A sound's description. There is no sample data: the headless mixer keeps time only and
// the window backend plays a placeholder tone of the clip's length.
#include <memory>
#include <string>

#include "engine/core/object.h"

namespace engine {

class AudioClip : public Object {
public:
    float length = 0;  // seconds
    int channels = 1;
    int frequency = 44100;
    int samples() const { return static_cast<int>(length * frequency); }

    static std::shared_ptr<AudioClip> Create(const std::string& name, float length, int channels = 1,
                                             int frequency = 44100);
    // The clip of that name in the clip manifest (content/audio/clips.json):
    //   { "clips": { "bgm_toilet_02": { "length": 30.0, "channels": 2, "frequency": 44100 } } }
    // One shared clip per name; null and a warning when the manifest lacks it.
    static std::shared_ptr<AudioClip> Load(const std::string& name);
    // Parses one clip description ({"length": ..}); null and a warning when malformed.
    static std::shared_ptr<AudioClip> FromJson(const std::string& name, const std::string& text);
    static constexpr const char* kManifestPath = "audio/clips.json";

    // Registers the ".clip.json" loader with Resources (clips in bundles and built-in
    // resources) and the manifest cache reset.
    static void Install();
    static void ClearCache();
};

}  // namespace engine
