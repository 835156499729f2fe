#pragma once
// Skeleton data: the shared, read-only description of a skeletal figure, loaded from JSON
// in content/skeleton/. Many Skeleton instances share one SkeletonData.
//
// File shape (every member but "name" optional):
//   { "name": "hand", "width": 2, "height": 3,
//     "bones": [ {"name": "root"}, {"name": "eye", "parent": "root", "x": 0, "y": 1} ],
//     "slots": [ {"name": "body", "bone": "root", "attachment": "body", "color": "#FFFFFFFF"} ],
//     "skins": { "default": { "body": { "body": {"width": 1, "height": 2, "x": 0, "y": 0} } } },
//     "animations": { "idle": { "duration": 1.0,
//         "events": [ {"time": 0.5, "name": "footstep", "int": 1, "float": 0.5, "string": "left"} ],
//         "bones": { "eye": { "translate": [ {"time": 0, "x": 0, "y": 0}, {"time": 0.5, "y": 0.2} ],
//                             "rotate": [ {"time": 0, "angle": 10, "curve": "stepped"} ],
//                             "scale": [ {"time": 0, "x": 1, "y": 1.1} ] } },
//         "slots": { "body": { "attachment": [ {"time": 0.9, "name": null} ],
//                              "color": [ {"time": 0, "color": "#FFFFFFFF"} ] } },
//         "drawOrder": [ {"time": 0.5, "offsets": [ {"slot": "body", "offset": 1} ]}, {"time": 0.8} ] } } }
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine::skeleton {

struct BoneData {
    std::string name;
    int parent = -1;  // index into bones, -1 for a root
    float x = 0, y = 0;
    float rotation = 0;  // degrees, counter-clockwise
    float scaleX = 1, scaleY = 1;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // setup-pose attachment, empty for none
    Color color = Color::white();
};

// The stand-in's only attachment kind: a placeholder rectangle of width x height, centred on
// (x, y) in bone space, turned by rotation (degrees) and scaled. The four corners in bone
// space (offset) are what is drawn: after changing size, scale, rotation or position, call
// UpdateOffset.
struct RegionAttachment {
    std::string name;
    float width = 0, height = 0;
    float x = 0, y = 0;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    Color color = Color::white();
    // A picture under the content folder that the window draws over the attachment's quad;
    // "{name}" in it stands for the figure's object name in lower case, so one skeleton can
    // serve several characters ("art/figures/{name}.png").
    std::string art;
    // Bottom-left, bottom-right, top-right, top-left.
    Vector2 offset[4];
    void UpdateOffset();
};

struct Skin {
    std::string name;
    // slot index -> attachment name -> attachment
    std::map<int, std::map<std::string, RegionAttachment>> attachments;
    const RegionAttachment* Find(int slot, const std::string& attachment) const;
};

struct EventKey {
    float time = 0;
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// A key of a timeline: the value from its time on, eased linearly to the next key unless
// stepped (held until the next key).
template <typename V>
struct Key {
    float time = 0;
    V value{};
    bool stepped = false;
};

// Bone timelines, relative to the setup pose: translate adds to the setup position, rotate
// adds degrees to the setup rotation, scale multiplies the setup scale.
struct BoneTimeline {
    int bone = 0;
    std::vector<Key<Vector2>> translate, scale;
    std::vector<Key<float>> rotate;
};

// Slot timelines: the attachment by name from each key on ("" shows nothing), the colour.
struct SlotTimeline {
    int slot = 0;
    std::vector<Key<std::string>> attachment;
    std::vector<Key<Color>> color;
};

// From its time on: the slot indices back to front; empty for the setup order.
struct DrawOrderKey {
    float time = 0;
    std::vector<int> order;
};

struct AnimationData {
    std::string name;
    float duration = 0;
    std::vector<EventKey> events;  // sorted by time
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<DrawOrderKey> drawOrder;  // sorted by time
};

class SkeletonData {
public:
    std::string name;
    float width = 1, height = 1;  // placeholder size in world units
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<Skin> skins;
    std::vector<AnimationData> animations;

    int FindBoneIndex(const std::string& n) const;
    int FindSlotIndex(const std::string& n) const;
    const Skin* FindSkin(const std::string& n) const;
    const Skin* defaultSkin() const { return FindSkin("default"); }
    const AnimationData* FindAnimation(const std::string& n) const;

    // Parses the JSON text; null and a warning when it is malformed. `source` names it in logs.
    static std::shared_ptr<SkeletonData> Parse(const std::string& text, const std::string& source);
    // Loads "skeleton/hand" (".json" may be left off) below the content folder; the result is
    // cached per path until the engine resets. Null and a warning when missing or malformed.
    static std::shared_ptr<SkeletonData> Load(const std::string& path);
    static void ClearCache();
    // Registers the ".skel.json" loader with Resources (bundles and built-in resources) and
    // the cache reset.
    static void Install();
};

}  // namespace engine::skeleton
