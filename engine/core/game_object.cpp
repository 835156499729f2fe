/*
 * Builds scene objects, attaches components to them, switches them on and off, and finds them by
 * name or path. An object is constructed with its Transform, then Place hands ownership to a
 * parent or a scene and works out the cached activeInHierarchy_ flag. Attach and SetActive read
 * such cached flags to decide whether World has callbacks to run. Those callbacks can re-enter
 * this code or delete the object, so state is written before the calls and Attach checks for
 * survival after them.
 */
#include "engine/core/game_object.h"

#include "engine/core/debug.h"
#include "engine/core/world.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

bool Component::isActiveAndEnabled() const {
    return gameObject_ && !IsDestroyed() && gameObject_->activeInHierarchy() && enabledSelf();
}

// The Transform goes straight into slot 0 without passing through Attach, and ReplaceTransform
// counts on finding it there. activeInHierarchy_ stays false until Place runs.
GameObject::GameObject(const std::string& n, bool rect) {
    name = n;
    std::unique_ptr<Transform> t;
    t = rect ? Transform::MakeRect() : std::make_unique<Transform>();
    t->gameObject_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then components; lifecycle callbacks already ran in DestroyNow.
    children_.clear();
    // Mark them all before deleting any, so a component destructor that looks at a sibling finds
    // it already marked.
    for (auto& c : components_) c->MarkDestroyed();
    components_.clear();
}

// Ownership moves into the parent's or the scene's list; the returned pointer is only borrowed. A
// null or destroyed parent makes the object a root.
GameObject* GameObject::Place(std::unique_ptr<GameObject> go, Transform* parent) {
    GameObject* raw = go.get();
    if (parent && !parent->IsDestroyed()) {
        GameObject* p = parent->gameObject();
        raw->parent_ = p;
        raw->scene_ = p->scene_;
        p->children_.push_back(std::move(go));
        raw->activeInHierarchy_ = raw->activeSelf_ && p->activeInHierarchy_;
        ++detail::g_activationEpoch;
    } else {
        World& w = World::Get();
        Scene* s = w.buildingScene ? w.buildingScene : &SceneManager::GetActiveScene();
        raw->scene_ = s;
        s->roots_.push_back(std::move(go));
        raw->activeInHierarchy_ = raw->activeSelf_;
        ++detail::g_activationEpoch;
    }
    return raw;
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    return Place(std::unique_ptr<GameObject>(new GameObject(name, false)), parent);
}

GameObject* GameObject::CreateUI(const std::string& name, Transform* parent) {
    return Place(std::unique_ptr<GameObject>(new GameObject(name, true)), parent);
}

// False means the component was refused or did not survive its callbacks. On an inactive object it
// is stored and true comes back with Awake not yet run.
bool GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    if (auto* t = dynamic_cast<Transform*>(raw)) {
        // Adding a RectTransform replaces the plain one.
        c.release();
        ReplaceTransform(std::unique_ptr<Transform>(t));
        return true;
    }
    if (destroying_) {
        // It would never wake and would go with the object at once.
        Debug::LogError("Cannot add a component to '" + name +
                        "' while it is being destroyed; add it to another object.");
        return false;
    }
    components_.push_back(std::move(c));
    if (auto* b = dynamic_cast<Behaviour*>(raw)) World::Register(b);
    if (activeInHierarchy_ && !destroying_) {
        // Awake may destroy the component or this object: look again through the life blocks.
        auto self = life();
        auto comp = raw->life();
        // Set before the call, so code reached from inside Awake already sees the component as
        // awoken.
        raw->awoken_ = true;
        raw->Awake();
        if (!self->ptr || !comp->ptr) return false;
        // Awake may have switched off the object or the component, or already led to its enabling;
        // enableRaised_ prevents a second round.
        if (activeInHierarchy_ && raw->enabledSelf() && !raw->enableRaised_) World::EnableComponent(raw);
        if (!self->ptr || !comp->ptr) return false;
    }
    return true;
}

// Keeps the local pose, but the last assignment deletes the old Transform, so pointers to it held
// elsewhere dangle. The copies must come before that.
void GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
    Transform* old = transform_;
    t->localPosition_ = old->localPosition_;
    t->localRotation_ = old->localRotation_;
    t->localScale_ = old->localScale_;
    transform_ = t.get();
    old->MarkDestroyed();
    components_[0] = std::move(t);
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on || IsDestroyed()) return;
    if (on && walk_ == Walk::Deactivating) {
        Debug::LogError("Cannot activate '" + name +
                        "' while it is being deactivated; activate it again once "
                        "SetActive(false) has returned (from Update or a coroutine).");
        return;
    }
    if (on && destroying_) {
        Debug::LogError("Cannot activate '" + name + "' while it is being destroyed; create a new object instead.");
        return;
    }
    activeSelf_ = on;
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    // Under an inactive parent only activeSelf_ changes and no callbacks run. A root counts as
    // having an active parent.
    if (!parentActive) return;
    if (on)
        World::Activate(this);
    else
        World::Deactivate(this);
}

Scene* GameObject::scene() const { return scene_; }

static GameObject* FindByPath(GameObject* root, const std::string& path) {
    Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

// Depth-first, parent before children. An inactive object ends the search of its whole subtree.
static GameObject* FindByName(GameObject* g, const std::string& name) {
    if (!g->activeInHierarchy()) return nullptr;
    if (g->name == name && !g->IsDestroyed()) return g;
    for (auto& ch : g->children())
        if (auto* r = FindByName(ch.get(), name)) return r;
    return nullptr;
}

GameObject* GameObject::Find(const std::string& name) {
    auto slash = name.find('/');
    for (Scene* s : SceneManager::LoadedScenes()) {
        for (auto& r : s->roots()) {
            if (slash == std::string::npos) {
                if (auto* g = FindByName(r.get(), name)) return g;
                continue;
            }
            // "/a/b" and "a/b" both mean root "a", then "b" below it. "/a" matches roots only,
            // while plain "a" searches at any depth.
            std::string path = name[0] == '/' ? name.substr(1) : name;
            auto sl = path.find('/');
            if (sl == std::string::npos) {
                if (r->name == path && r->activeInHierarchy()) return r.get();
                continue;
            }
            if (r->name == path.substr(0, sl) && r->activeInHierarchy())
                if (auto* g = FindByPath(r.get(), path.substr(sl + 1)); g && g->activeInHierarchy()) return g;
        }
    }
    return nullptr;
}

bool SendMessage(const std::string& objectName, const std::string& method, const std::string& text) {
    GameObject* go = GameObject::Find(objectName);
    if (!go) {
        Debug::LogError("SendMessage: no object named \"" + objectName + "\" for " + method);
        return false;
    }
    // GetComponents returns its own list, disabled behaviours included; the first one to accept
    // the message ends the loop.
    for (auto* b : go->GetComponents<Behaviour>())
        if (b->HandleMessage(method, text)) return true;
    Debug::LogError("SendMessage " + method + " has no receiver on \"" + objectName + "\"");
    return false;
}

}  // namespace engine
