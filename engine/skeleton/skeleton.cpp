/*
 * Builds one posed figure from shared skeleton data and turns local bone poses into skeleton-space
 * transforms. The constructor links bones and slots by pointer, applies the setup pose and
 * computes the first transforms. After a later change to a local pose or a flip,
 * UpdateWorldTransform must run before world values are read. Slots point at attachments inside
 * the shared data until OwnAttachment gives them a private copy.
 */
#include "engine/skeleton/skeleton.h"

#include <cmath>

#include "engine/core/debug.h"

namespace engine::skeleton {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    // Sized once, before addresses are taken: parent_, bone_ and drawOrder_ point into these
    // vectors, and a later resize would leave them dangling.
    bones_.resize(data_->bones.size());
    for (size_t i = 0; i < bones_.size(); ++i) {
        bones_[i].data_ = &data_->bones[i];
        int p = data_->bones[i].parent;
        bones_[i].parent_ = p >= 0 ? &bones_[p] : nullptr;
    }
    slots_.resize(data_->slots.size());
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].data_ = &data_->slots[i];
        slots_[i].bone_ = &bones_[data_->slots[i].bone];
    }
    SetToSetupPose();
    UpdateWorldTransform();
}

void Slot::SetAttachment(const RegionAttachment* a) {
    if (own_ && a != own_.get()) own_.reset();
    attachment_ = a;
}

RegionAttachment* Slot::OwnAttachment() {
    if (!attachment_) return nullptr;
    if (!own_ || attachment_ != own_.get()) {
        own_ = std::make_unique<RegionAttachment>(*attachment_);
        attachment_ = own_.get();
    }
    return own_.get();
}

bool Slot::SetAttachmentScale(float sx, float sy) {
    RegionAttachment* a = OwnAttachment();
    if (!a) {
        Debug::LogWarning("Slot \"" + name() + "\" shows no attachment to scale");
        return false;
    }
    a->scaleX = sx;
    a->scaleY = sy;
    // The corner offsets have the scale worked in, so they are recomputed here. The scale is set,
    // not multiplied: calling twice with 2 gives 2, not 4.
    a->UpdateOffset();
    SetAttachment(a);
    return true;
}

Bone* Skeleton::FindBone(const std::string& name) {
    for (auto& b : bones_)
        if (b.name() == name) return &b;
    return nullptr;
}

Slot* Skeleton::FindSlot(const std::string& name) {
    for (auto& s : slots_)
        if (s.name() == name) return &s;
    return nullptr;
}

const RegionAttachment* Skeleton::GetAttachment(int slotIndex, const std::string& attachmentName) const {
    if (skin_)
        if (auto* a = skin_->Find(slotIndex, attachmentName)) return a;
    if (auto* def = data_->defaultSkin()) return def->Find(slotIndex, attachmentName);
    return nullptr;
}

bool Skeleton::SetSkin(const std::string& name) {
    const Skin* next = data_->FindSkin(name);
    if (!next) {
        Debug::LogWarning("Skeleton \"" + data_->name + "\" has no skin \"" + name + "\"");
        return false;
    }
    if (next == skin_) return true;
    const Skin* old = skin_;
    skin_ = next;
    if (!old) {
        // This resets slot colours and the draw order as well as the attachments.
        SetSlotsToSetupPose();
        return true;
    }
    for (size_t i = 0; i < slots_.size(); ++i) {
        const RegionAttachment* cur = slots_[i].attachment_;
        if (!cur) continue;
        int si = static_cast<int>(i);
        // Compared by address, so only the old skin's own object is switched; an attachment whose
        // name the new skin lacks stays shown.
        if (old->Find(si, cur->name) == cur)
            if (auto* a = next->Find(si, cur->name)) slots_[i].SetAttachment(a);
    }
    return true;
}

bool Skeleton::SetAttachment(const std::string& slotName, const std::string& attachmentName) {
    int si = data_->FindSlotIndex(slotName);
    if (si < 0) {
        Debug::LogWarning("Skeleton \"" + data_->name + "\" has no slot \"" + slotName + "\"");
        return false;
    }
    if (attachmentName.empty()) {
        slots_[si].SetAttachment(nullptr);
        return true;
    }
    const RegionAttachment* a = GetAttachment(si, attachmentName);
    if (!a) {
        Debug::LogWarning("Skeleton \"" + data_->name + "\" has no attachment \"" + attachmentName + "\" for slot \"" +
                          slotName + "\"");
        return false;
    }
    slots_[si].SetAttachment(a);
    return true;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Bone::SetToSetupPose() {
    x = data_->x;
    y = data_->y;
    rotation = data_->rotation;
    scaleX = data_->scaleX;
    scaleY = data_->scaleY;
}

Vector2 Bone::WorldToLocal(Vector2 w) const {
    const float det = a * d - b * c;
    // A scale of 0 flattens the bone and leaves no inverse, so the result is (0, 0).
    if (std::fabs(det) < 1e-12f) return {};
    const float dx = w.x - worldX, dy = w.y - worldY;
    // The inverse of the 2 x 2 part. With a = d = 2, b = c = 0 and an offset of (4, 6), det is 4
    // and the result (2, 3).
    return {(d * dx - b * dy) / det, (a * dy - c * dx) / det};
}

// The local x axis maps to (a, c). An unrotated root bone under flipX has a = -1 and c = 0, which
// gives 180 degrees.
float Bone::worldRotationX() const { return std::atan2(c, a) * Mathf::Rad2Deg; }
// Both scales are axis lengths, so they are never negative and do not show mirroring.
float Bone::worldScaleX() const { return std::sqrt(a * a + c * c); }
float Bone::worldScaleY() const { return std::sqrt(b * b + d * d); }

void Skeleton::SetBonesToSetupPose() {
    for (auto& b : bones_) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    drawOrder_.clear();
    for (auto& s : slots_) drawOrder_.push_back(&s);
    for (size_t i = 0; i < slots_.size(); ++i) {
        auto& s = slots_[i];
        s.color = s.data_->color;
        // SetAttachment also drops a slot's own copy, which undoes SetAttachmentScale. A name that
        // is not found leaves the slot empty.
        s.SetAttachment(s.data_->attachment.empty() ? nullptr
                                                    : GetAttachment(static_cast<int>(i), s.data_->attachment));
    }
}

void Skeleton::UpdateWorldTransform() {
    const float fx = scaleX(), fy = scaleY();
    for (auto& b : bones_) {
        const float rad = b.rotation * Mathf::Deg2Rad;
        const float cs = std::cos(rad), sn = std::sin(rad);
        // The local transform: rotate, then scale along the bone's own axes.
        const float la = cs * b.scaleX, lb = -sn * b.scaleY, lc = sn * b.scaleX, ld = cs * b.scaleY;
        float pa, pb, pc, pd, px, py;
        if (b.parent_) {
            const Bone& p = *b.parent_;
            pa = p.a, pb = p.b, pc = p.c, pd = p.d, px = p.worldX, py = p.worldY;
        } else {
            // The skeleton's flips mirror the whole figure.
            pa = fx, pb = 0, pc = 0, pd = fy, px = 0, py = 0;
        }
        // The parent's transform places the child. With the parent at (10, 0) turned 90 degrees,
        // pa = 0 and pc = 1, so a child at x = 2 lands at (10, 2).
        b.worldX = pa * b.x + pb * b.y + px;
        b.worldY = pc * b.x + pd * b.y + py;
        b.a = pa * la + pb * lc;
        b.b = pa * lb + pb * ld;
        b.c = pc * la + pd * lc;
        b.d = pc * lb + pd * ld;
    }
}

}  // namespace engine::skeleton
