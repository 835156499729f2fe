#pragma once
// One posed instance of a SkeletonData: bones with local and world positions, slots with
// colour and attachment, the skin in use and flips.
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/skeleton_data.h"

namespace engine::skeleton {

class Skeleton;

class Bone {
public:
    const BoneData& data() const { return *data_; }
    const std::string& name() const { return data_->name; }
    Bone* parent() const { return parent_; }
    Vector2 localPosition() const { return {x, y}; }
    void SetLocalPosition(Vector2 p) {
        x = p.x;
        y = p.y;
    }
    void SetLocalPosition(Vector3 p) {
        x = p.x;
        y = p.y;
    }
    void SetToSetupPose();
    // The local pose: position in the parent's space, rotation in degrees, scale.
    float x = 0, y = 0;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;

    // In skeleton space (flips applied), valid after Skeleton::UpdateWorldTransform.
    Vector2 worldPosition() const { return {worldX, worldY}; }
    // A point of the bone's own space in skeleton space, and back.
    Vector2 LocalToWorld(Vector2 local) const {
        return {a * local.x + b * local.y + worldX, c * local.x + d * local.y + worldY};
    }
    Vector2 WorldToLocal(Vector2 world) const;
    // The direction of the bone's x axis in skeleton space, degrees.
    float worldRotationX() const;
    float worldScaleX() const;
    float worldScaleY() const;
    // The 2 x 2 part of the bone's skeleton-space transform: x' = a x + b y, y' = c x + d y.
    float a = 1, b = 0, c = 0, d = 1;

private:
    friend class Skeleton;
    const BoneData* data_ = nullptr;
    Bone* parent_ = nullptr;
    float worldX = 0, worldY = 0;
};

class Slot {
public:
    const SlotData& data() const { return *data_; }
    const std::string& name() const { return data_->name; }
    Bone& bone() const { return *bone_; }
    Color color = Color::white();
    void SetColor(Color c) { color = c; }
    // Null when the slot shows nothing.
    const RegionAttachment* attachment() const { return attachment_; }
    // Shows `a` (null clears). Setting the slot's own copy again keeps it; anything else
    // drops the copy, so setting an attachment by name brings back the unchanged one.
    void SetAttachment(const RegionAttachment* a);
    // The slot's own copy of what it shows, made on first use, for changes meant for this
    // slot only (the skeleton data is shared by every figure of its kind). Null when empty.
    RegionAttachment* OwnAttachment();
    // Scales the attachment shown here (its own copy), updates its offset and sets it again.
    // False with a warning when the slot is empty.
    bool SetAttachmentScale(float scaleX, float scaleY);

private:
    friend class Skeleton;
    const SlotData* data_ = nullptr;
    Bone* bone_ = nullptr;
    const RegionAttachment* attachment_ = nullptr;
    std::unique_ptr<RegionAttachment> own_;
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }

    std::vector<Bone>& bones() { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    // Slots back to front; the setup order is the slots' order, animations may change it.
    std::vector<Slot*>& drawOrder() { return drawOrder_; }
    const std::vector<Slot*>& drawOrder() const { return drawOrder_; }
    Bone* rootBone() { return bones_.empty() ? nullptr : &bones_[0]; }
    Bone* FindBone(const std::string& name);
    Slot* FindSlot(const std::string& name);

    // The skin in use; null means only the default skin's attachments are found.
    const Skin* skin() const { return skin_; }
    std::string skinName() const { return skin_ ? skin_->name : std::string(); }
    // Switches skin. Slots showing an attachment of the old skin take the new skin's
    // attachment of the same name; with no skin before, setup attachments are applied.
    // Unknown name: a warning, nothing changes, false.
    bool SetSkin(const std::string& name);

    // The attachment `attachmentName` of the slot from the skin, then the default skin;
    // "" clears the slot. Unknown slot or attachment: a warning, nothing changes, false.
    bool SetAttachment(const std::string& slotName, const std::string& attachmentName);
    const RegionAttachment* GetAttachment(int slotIndex, const std::string& attachmentName) const;

    void SetToSetupPose();  // bones and slots
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void UpdateWorldTransform();  // parents first (bones are stored parent-first)

    bool flipX = false, flipY = false;
    float scaleX() const { return flipX ? -1.0f : 1.0f; }
    float scaleY() const { return flipY ? -1.0f : 1.0f; }
    Color color = Color::white();

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<Slot*> drawOrder_;
    const Skin* skin_ = nullptr;
};

}  // namespace engine::skeleton
