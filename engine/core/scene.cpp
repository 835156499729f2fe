/*
 * Keeps scene builders by name and swaps the active scene at the end of a frame. A load request
 * only records a name in World; ProcessPendingLoad later hands it to DoLoad, which destroys the
 * old roots, runs the new scene's builder and then tells the sceneLoaded listeners. An
 * asynchronous request also needs UpdateAsync to raise its progress to 0.9 first. The persistent
 * scene is held apart, so a load does not tear down its roots.
 */
#include "engine/core/scene.h"

#include <map>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

Event<Scene&, LoadSceneMode> SceneManager::sceneLoaded;

namespace {
std::map<std::string, SceneManager::Builder>& Registry() {
    static std::map<std::string, SceneManager::Builder> r;
    return r;
}
}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    // Objects still here (reset or exit) go without callbacks.
    for (auto& r : roots_) {
        // The walk must come before roots_ is cleared, as it reads the components and children
        // that clearing frees. An explicit stack covers the whole tree without recursion.
        std::vector<GameObject*> stack{r.get()};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            for (auto& c : g->components())
                if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->IsDestroyed()) World::Unregister(b);
            for (auto& ch : g->children()) stack.push_back(ch.get());
        }
    }
    roots_.clear();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

void SceneManager::RegisterScene(const std::string& name, Builder builder) { Registry()[name] = std::move(builder); }
bool SceneManager::HasScene(const std::string& name) { return Registry().count(name) != 0; }
std::vector<std::string> SceneManager::RegisteredScenes() {
    std::vector<std::string> out;
    for (auto& [n, b] : Registry()) out.push_back(n);
    return out;
}

Scene& SceneManager::GetActiveScene() {
    World& w = World::Get();
    if (!w.activeScene) {
        w.activeScene = std::make_unique<Scene>("Untitled");
        w.activeScene->handle_ = w.nextSceneHandle++;
    }
    return *w.activeScene;
}

Scene& SceneManager::PersistentScene() {
    World& w = World::Get();
    if (!w.persistentScene) {
        w.persistentScene = std::make_unique<Scene>("DontDestroyOnLoad");
        w.persistentScene->handle_ = w.nextSceneHandle++;
    }
    return *w.persistentScene;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    // Asking for the active scene creates it when there is none, so the list has at least one
    // entry; the persistent scene is added only if it already exists.
    std::vector<Scene*> out{&GetActiveScene()};
    if (World::Get().persistentScene) out.push_back(World::Get().persistentScene.get());
    return out;
}

void SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    // One name is held, so of several calls before the frame ends the last wins.
    World::Get().pendingLoad = name;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    World& w = World::Get();
    auto op = std::make_shared<SceneLoadOperation>();
    w.pendingAsync = op;
    w.pendingAsyncName = name;
    w.asyncFrames = 0;
    return op;
}

bool SceneManager::HasPendingLoad() { return !World::Get().pendingLoad.empty() || World::Get().pendingAsync; }

void SceneManager::DoLoad(const std::string& name) {
    World& w = World::Get();
    // Tear down the current scene with callbacks.
    if (w.activeScene) {
        w.activeScene->loaded_ = false;
        // Destroy callbacks may make new roots: they go the same way, callbacks and all. Only
        // a root that will not go (or endless making) is taken out without callbacks, its
        // references cut first so nothing keeps it.
        auto& roots = w.activeScene->roots_;
        for (int guard = 0; !roots.empty(); ++guard) {
            GameObject* g = roots.back().get();
            // Taken before the destroy call, after which g may no longer be valid; the Ref tells
            // whether it went.
            Ref<GameObject> ref(g);
            if (guard < 100000) World::DestroyGameObjectNow(g);
            if (!ref) continue;
            World::CutRefs(g);
            for (auto it = roots.begin(); it != roots.end(); ++it)
                if (it->get() == g) {
                    roots.erase(it);
                    break;
                }
        }
    }
    w.activeScene = std::make_unique<Scene>(name);
    w.activeScene->handle_ = w.nextSceneHandle++;
    Scene& s = *w.activeScene;
    w.buildingScene = &s;
    // A copy, so a builder that registers its own name again does not replace the function while
    // it runs.
    auto builder = Registry()[name];
    if (builder) builder(s);
    w.buildingScene = nullptr;
    SceneManager::sceneLoaded.Invoke(s, LoadSceneMode::Single);
}

void SceneManager::UpdateAsync() {
    World& w = World::Get();
    if (!w.pendingAsync) return;
    ++w.asyncFrames;
    // Frames 1, 2 and 3 give 0.3, 0.6 and 0.9; the cap then holds it there until activation is
    // allowed.
    float p = std::min(0.9f, 0.3f * static_cast<float>(w.asyncFrames));
    w.pendingAsync->SetProgress(p);
}

void SceneManager::ProcessPendingLoad() {
    World& w = World::Get();
    if (!w.pendingLoad.empty()) {
        // The request is emptied before DoLoad, so a load asked for by a builder, listener or
        // destroy callback is kept for a later pass instead of being wiped.
        std::string name = std::move(w.pendingLoad);
        w.pendingLoad.clear();
        DoLoad(name);
    }
    if (w.pendingAsync && w.pendingAsync->progress() >= 0.9f && w.pendingAsync->allowSceneActivation) {
        auto op = w.pendingAsync;
        std::string name = w.pendingAsyncName;
        w.pendingAsync.reset();
        w.pendingAsyncName.clear();
        DoLoad(name);
        // Completed last, so whoever waits on the operation finds the new scene built.
        op->Complete();
    }
}

void SceneManager::Reset() {
    World& w = World::Get();
    w.activeScene.reset();
    w.persistentScene.reset();
    sceneLoaded.RemoveAllIncludingPersistent();
}

}  // namespace engine
