/*
 * Computes world placement from local values by walking up the parents, and moves objects within
 * the hierarchy. Parent links and ordered child lists live in the GameObjects, and roots in their
 * Scene, so reparenting or reordering means moving the owning pointer between or within those
 * lists. World values are not cached but worked out on each call, and their setters convert to
 * local space first. SetParent checks the move, relinks, restores placement if asked and only then
 * changes activation.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {
namespace {
Transform::Factory g_rectFactory = nullptr;
}

void Transform::SetRectFactory(Factory f) { g_rectFactory = f; }
std::unique_ptr<Transform> Transform::MakeRect() {
    return g_rectFactory ? g_rectFactory() : std::make_unique<Transform>();
}

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent_;
    return p ? p->transform() : nullptr;
}

unsigned Transform::version() const {
    // Each ancestor is mixed in by its depth: a local version of 2 under a root at 5 gives 2 * 31
    // + 5 + 1 = 68. The added 1 lets gaining a parent alter the value even when both versions are
    // 0.
    unsigned v = localVersion_;
    for (Transform* p = parent(); p; p = p->parent()) v = v * 31u + p->localVersion_ + 1u;
    return v;
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    // Scale, then rotate, then move: with scale 2, no rotation and position (3, 0, 0), the point
    // (1, 0, 0) becomes (5, 0, 0) in the parent's space.
    Vector3 local = localPosition_ + localRotation_ * Vector3::Scale(localScale_, p);
    Transform* par = parent();
    return par ? par->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    Transform* par = parent();
    Vector3 local = par ? par->InverseTransformPoint(p) : p;
    Vector3 v = localRotation_.Inverse() * (local - localPosition_);
    // An axis scaled to 0 cannot be undone; it maps to 0 rather than dividing by zero.
    auto inv = [](float s) { return s != 0.0f ? 1.0f / s : 0.0f; };
    return {v.x * inv(localScale_.x), v.y * inv(localScale_.y), v.z * inv(localScale_.z)};
}

// Subtracting the image of the origin cancels every translation and leaves rotation and scale.
Vector3 Transform::TransformVector(Vector3 v) const { return TransformPoint(v) - TransformPoint(Vector3::zero()); }
Vector3 Transform::InverseTransformVector(Vector3 v) const {
    return InverseTransformPoint(v) - InverseTransformPoint(Vector3::zero());
}

Vector3 Transform::position() const {
    Transform* par = parent();
    return par ? par->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 p) {
    Transform* par = parent();
    SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    Transform* par = parent();
    return par ? par->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion q) {
    Transform* par = parent();
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(par ? par->rotation().Inverse() * q : q);
}

Vector3 Transform::lossyScale() const {
    Transform* par = parent();
    return par ? Vector3::Scale(par->lossyScale(), localScale_) : localScale_;
}

int Transform::childCount() const { return static_cast<int>(gameObject()->children_.size()); }

Transform* Transform::GetChild(int i) const {
    auto& ch = gameObject()->children_;
    if (i < 0 || i >= static_cast<int>(ch.size())) {
        Debug::LogError("Transform child out of bounds");
        return nullptr;
    }
    return ch[i]->transform();
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    // For "a/b" the passes look for "a", then for "b" below it. The first live child of that name
    // is taken, with no return to a later sibling of the same name if the rest of the path fails.
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (auto& ch : cur->gameObject()->children_)
            if (ch->name == part && !ch->IsDestroyed()) {
                next = ch->transform();
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent()) t = t->parent();
    return const_cast<Transform*>(t);
}

// The vector whose unique_ptr owns go: its parent's children, or its scene's roots when it has no
// parent.
static std::vector<std::unique_ptr<GameObject>>& OwnerList(GameObject* go) {
    return go->parentObject() ? const_cast<std::vector<std::unique_ptr<GameObject>>&>(go->parentObject()->children())
                              : const_cast<std::vector<std::unique_ptr<GameObject>>&>(go->scene()->roots());
}

int Transform::GetSiblingIndex() const {
    auto& list = OwnerList(gameObject());
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == gameObject()) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int i) {
    auto& list = OwnerList(gameObject());
    int cur = GetSiblingIndex();
    i = std::clamp(i, 0, static_cast<int>(list.size()) - 1);
    if (i == cur) return;
    // Ownership is lifted out first, since erasing a filled slot would destroy the object. The
    // index counts after removal: moving A to 2 in A, B, C gives B, C, A.
    auto owned = std::move(list[cur]);
    list.erase(list.begin() + cur);
    list.insert(list.begin() + i, std::move(owned));
    Changed();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(OwnerList(gameObject()).size()) - 1); }

bool Transform::IsChildOf(const Transform* p) const {
    // Starts at this transform itself, so SetParent's check also refuses making it its own parent.
    for (const Transform* t = this; t; t = t->parent())
        if (t == p) return true;
    return false;
}

// A walk over an object's children (activation, deactivation, destruction) works through them as
// they were when it began: a child taken out of a walk half-way would be left half brought up or
// half torn down, and one put into a dying parent would go without its destroy callbacks.
bool Transform::CanMove(const GameObject* go, const GameObject* to) {
    // Old ancestors block the move while walking or being destroyed; the object itself and the new
    // ancestors block it only while being destroyed.
    const GameObject* busy = nullptr;
    for (const GameObject* g = go->parent_; g && !busy; g = g->parent_)
        if (g->walk_ != GameObject::Walk::None || g->destroying_) busy = g;
    if (!busy && go->destroying_) busy = go;
    for (const GameObject* g = to; g && !busy; g = g->parent_)
        if (g->destroying_) busy = g;
    if (!busy) return true;
    if (busy->destroying_) {
        Debug::LogError("Cannot move '" + go->name + "' to another parent while '" + busy->name +
                        "' is being destroyed; move it before destroying '" + busy->name + "'.");
    } else {
        const char* what = busy->walk_ == GameObject::Walk::Activating ? "activated" : "deactivated";
        Debug::LogError("Cannot move '" + go->name + "' to another parent while '" + busy->name + "' is being " + what +
                        "; move it from Start or Update, or after SetActive has returned.");
    }
    return false;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    GameObject* go = gameObject();
    if (p && p->IsDestroyed()) p = nullptr;
    if (p == parent()) return;
    if (p && p->IsChildOf(this)) {
        Debug::LogError("SetParent: a transform cannot become a child of its own descendant");
        return;
    }
    if (!CanMove(go, p ? p->gameObject() : nullptr)) return;
    // Read before relinking, as these are computed through the old parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    bool wasActive = go->activeInHierarchy_;

    auto& from = OwnerList(go);
    std::unique_ptr<GameObject> owned;
    for (auto it = from.begin(); it != from.end(); ++it)
        if (it->get() == go) {
            owned = std::move(*it);
            from.erase(it);
            break;
        }

    Scene* newScene;
    if (p) {
        GameObject* pg = p->gameObject();
        go->parent_ = pg;
        newScene = pg->scene_;
        pg->children_.push_back(std::move(owned));
    } else {
        go->parent_ = nullptr;
        newScene = go->scene_;
        newScene->roots_.push_back(std::move(owned));
    }
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // The whole subtree takes the new scene, which differs when the parent lives in another
        // one.
        g->scene_ = newScene;
        for (auto& ch : g->children_) stack.push_back(ch.get());
    }

    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        // A world scale of 6 under a parent scaled 2 needs a local 3; a parent axis of 0 keeps the
        // world value.
        Vector3 ps = p ? p->lossyScale() : Vector3::one();
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        SetLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
    }
    Changed();

    // Activation comes last, so the links, scene and placement are already set when World is told.
    bool nowActive = go->activeSelf_ && (!go->parent_ || go->parent_->activeInHierarchy_);
    if (nowActive && !wasActive)
        World::Activate(go);
    else if (!nowActive && wasActive)
        World::Deactivate(go);
}

void Transform::DetachChildren() {
    while (childCount() > 0) GetChild(childCount() - 1)->SetParent(nullptr, true);
}

}  // namespace engine
