/*
 * Collects layout marks and works them off in batches. Each mark climbs to the object where its
 * layout has to start; duplicate and nested starts are dropped, and the remaining subtrees are
 * rebuilt. The queue and a rebuilding flag live in one shared State. While the flag is set new
 * marks are ignored, so the setters a rebuild calls don't queue the same work again.
 */
#include "engine/ui/layout_rebuilder.h"

#include <algorithm>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"

namespace engine::ui {
namespace {
// Components are looked up through the cast cache (engine/core/game_object.h).
void Inputs(GameObject* go, int axis) {
    if (!go->activeInHierarchy()) return;
    // Children go first, because a parent's totals are built from the values its children have
    // just computed.
    for (auto& ch : go->children()) Inputs(ch.get(), axis);
    for (auto& c : go->components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* e = engine::detail::ComponentAs<ILayoutElement>(c.get())) {
            if (axis == 0)
                e->CalculateLayoutInputHorizontal();
            else
                e->CalculateLayoutInputVertical();
        }
    }
    // Fitters run once this object's inputs are fresh and before the parent's inputs, which may
    // read the size of this object.
    for (auto* f : go->GetComponents<ContentSizeFitter>())
        if (f->isActiveAndEnabled()) f->SetLayout(axis);
}
void Place(GameObject* go, int axis) {
    if (!go->activeInHierarchy()) return;
    // The object's groups go before its children: they may set a child's size, and a group on that
    // child then lays out within it.
    for (auto* g : go->GetComponents<LayoutGroup>())
        if (g->isActiveAndEnabled()) g->SetLayout(axis);
    for (auto& ch : go->children()) Place(ch.get(), axis);
}

struct State {
    std::vector<Ref<RectTransform>> marked;
    std::vector<RectTransform*> roots;  // scratch
    bool rebuilding = false;            // marks made by the rebuild itself are its own work
    long long rebuilt = 0;
};
State& S() {
    static State s;
    return s;
}

bool HasActiveGroup(const GameObject* go) {
    for (auto& c : go->components())
        if (auto* g = engine::detail::ComponentAs<LayoutGroup>(c.get()); g && g->isActiveAndEnabled()) return true;
    return false;
}

// The object of the root canvas above (or at) go: the topmost object with an enabled canvas,
// when that canvas is active; null when go is outside every active root canvas.
GameObject* RootCanvasObject(GameObject* go) {
    Canvas* top = nullptr;
    for (GameObject* g = go; g; g = g->parentObject())
        for (auto& c : g->components())
            if (auto* cv = engine::detail::ComponentAs<Canvas>(c.get()); cv && cv->enabled()) {
                top = cv;
                // Leaves only the component loop. The climb goes on, so a canvas higher up
                // replaces this one.
                break;
            }
    return top && top->isActiveAndEnabled() ? top->gameObject() : nullptr;
}

// Where a rebuild for a change at rt starts: up through the parents whose groups read the size
// of the child below, never above the root canvas. Null when nothing there is laid out.
RectTransform* LayoutRoot(RectTransform* rt) {
    GameObject* go = rt->gameObject();
    if (!go || rt->IsDestroyed()) return nullptr;
    GameObject* canvasGo = RootCanvasObject(go);
    if (!canvasGo) return nullptr;
    GameObject* cur = go;
    // For a text in a row, inside a column, inside a plain panel, the climb passes the row and
    // stops at the column, since the panel has no active group to read the column's size.
    while (cur != canvasGo) {
        GameObject* p = cur->parentObject();
        if (!p || !HasActiveGroup(p) || !dynamic_cast<RectTransform*>(p->transform())) break;
        cur = p;
    }
    if (!cur->activeInHierarchy()) return nullptr;
    return dynamic_cast<RectTransform*>(cur->transform());
}

struct Snapshot {
    std::string path;
    Vector3 localPosition;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta;
};
// Parents are recorded before their children in sibling order, so two walks over an unchanged tree
// put the same object at the same index.
void Take(GameObject* go, const std::string& prefix, std::vector<Snapshot>& out) {
    std::string path = prefix.empty() ? go->name : prefix + "/" + go->name;
    if (auto* rt = dynamic_cast<RectTransform*>(go->transform()))
        out.push_back({path, rt->localPosition(), rt->anchorMin(), rt->anchorMax(), rt->pivot(), rt->sizeDelta()});
    for (auto& ch : go->children()) Take(ch.get(), path, out);
}
// Compares raw bytes, so even the smallest difference counts, and a NaN equals an identical NaN.
bool SameBits(const Snapshot& a, const Snapshot& b) {
    auto eq = [](auto x, auto y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    return eq(a.localPosition, b.localPosition) && eq(a.anchorMin, b.anchorMin) && eq(a.anchorMax, b.anchorMax) &&
           eq(a.pivot, b.pivot) && eq(a.sizeDelta, b.sizeDelta);
}
}  // namespace

// Leaves the rebuilding flag alone, so the changes made by a direct call can queue marks; the
// callers in this file set the flag first.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root || !root->gameObject()) return;
    for (int axis = 0; axis < 2; ++axis) {
        Inputs(root->gameObject(), axis);
        Place(root->gameObject(), axis);
    }
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rt) {
    State& s = S();
    // The flag on the rectangle keeps it in the queue once, without a search. Whoever takes an
    // entry out must clear it, or that rectangle can't be marked again.
    if (!rt || s.rebuilding || rt->layoutQueued_) return;
    rt->layoutQueued_ = true;
    s.marked.emplace_back(rt);
}

void LayoutRebuilder::RebuildMarkedLayouts() {
    // These two scans can add marks themselves, so they come before the test for an empty queue.
    LayoutGroup::MarkGroupsWithNewChildren();
    Text::MarkTextsWithNewSettings();
    State& s = S();
    if (s.marked.empty()) return;
    std::vector<Ref<RectTransform>> marked;
    marked.swap(s.marked);
    s.roots.clear();
    for (auto& ref : marked) {
        RectTransform* rt = ref.get();
        if (!rt) continue;
        // Cleared even when no root is found, so that a later change can mark the rectangle again.
        rt->layoutQueued_ = false;
        RectTransform* root = LayoutRoot(rt);
        // Two changed children of one group lead to the same root; the flag lets it in once.
        if (!root || root->rebuildRoot_) continue;
        root->rebuildRoot_ = true;
        s.roots.push_back(root);
    }
    // A root inside another root's subtree is rebuilt with it.
    std::vector<RectTransform*> roots;
    for (RectTransform* r : s.roots) {
        bool inner = false;
        for (GameObject* p = r->gameObject()->parentObject(); p && !inner; p = p->parentObject())
            if (auto* prt = dynamic_cast<RectTransform*>(p->transform()); prt && prt->rebuildRoot_) inner = true;
        if (!inner) roots.push_back(r);
    }
    // The flags are cleared only after the loop above, which reads them on the ancestors of every
    // root.
    for (RectTransform* r : s.roots) r->rebuildRoot_ = false;
    s.rebuilding = true;
    for (RectTransform* r : roots) {
        ForceRebuildLayoutImmediate(r);
        ++s.rebuilt;
    }
    s.rebuilding = false;
}

long long LayoutRebuilder::rebuiltSubtrees() { return S().rebuilt; }

// This is not a dry run: the rebuilt layout stays in place after the comparison.
std::vector<std::string> LayoutRebuilder::FullRebuildChanges() {
    std::vector<std::string> changed;
    State& s = S();
    // The earlier value is put back at the end, so a call made during a rebuild doesn't switch
    // marking on again.
    const bool was = s.rebuilding;
    s.rebuilding = true;
    for (Canvas* c : Canvas::RootCanvases()) {
        std::vector<Snapshot> before, after;
        Take(c->gameObject(), "", before);
        ForceRebuildLayoutImmediate(RectTransform::Of(c));
        Take(c->gameObject(), "", after);
        for (size_t i = 0; i < before.size() && i < after.size(); ++i)
            if (!SameBits(before[i], after[i])) changed.push_back(after[i].path);
    }
    s.rebuilding = was;
    return changed;
}

void LayoutRebuilder::ResetAll() {
    State& s = S();
    // The flags must be cleared before the queue is dropped, or these rectangles would count as
    // queued for good. The count of rebuilt subtrees is kept.
    for (auto& ref : s.marked)
        if (RectTransform* rt = ref.get()) rt->layoutQueued_ = false;
    s.marked.clear();
    s.rebuilding = false;
}

void UIBehaviour::MarkLayout() const {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

}  // namespace engine::ui
