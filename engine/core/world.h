#pragma once
// Internal state of the runtime: behaviours in creation order, pending Starts, deferred
// destroys, coroutines and scenes. Only engine/core uses it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

struct CoroutineRecord {
    int id = 0;
    int parent = 0;
    Ref<Behaviour> owner;
    Routine::Handle handle;
    bool running = false;
    bool stopped = false;
};

// Which behaviour entry point an update pass calls.
enum class UpdatePass { Fixed, Update, Late };

struct World {
    static World& Get();

    std::vector<Behaviour*> behaviours;
    size_t liveBehaviours = 0;
    // Per update pass (indexed by UpdatePass), in creation order: the behaviours that may
    // override that entry point. Holes (null) are swept once a frame.
    std::vector<Behaviour*> passes[3];
    size_t passHoles[3] = {0, 0, 0};
    std::vector<Ref<Behaviour>> pendingStarts;
    struct Delayed {
        double at;
        Ref<Object> obj;
    };
    std::vector<Ref<Object>> destroyQueue;
    std::vector<Delayed> delayedDestroys;

    std::map<int, CoroutineRecord> coroutines;
    int nextCoroutineId = 1;
    int currentCoroutine = 0;

    std::unique_ptr<Scene> activeScene;
    std::unique_ptr<Scene> persistentScene;
    Scene* buildingScene = nullptr;
    std::string pendingLoad;
    std::shared_ptr<SceneLoadOperation> pendingAsync;
    std::string pendingAsyncName;
    int asyncFrames = 0;
    int nextSceneHandle = 1;

    double time = 0, unscaledTime = 0;

    // Lifecycle.
    struct WalkScope;
    static void Activate(GameObject* go);  // object became active in hierarchy
    static void MarkActive(GameObject* go);
    static void RaiseActivation(GameObject* go);
    static void Deactivate(GameObject* go);  // object stops being active in hierarchy
    static void EnableComponent(Component* c);
    static void DisableComponent(Component* c);
    static void QueueStart(Behaviour* b);
    static void Register(Behaviour* b);
    static void Unregister(Behaviour* b);
    static void LeavePass(Behaviour* b, int pass);
    static void DestroyNow(Object* o);
    static void DestroyGameObjectNow(GameObject* go);
    static void DestroyComponentNow(Component* c);
    static void ProcessDestroyQueue();
    static void QueueDestroy(Object* o);
    static void RunDestroyCallbacks(GameObject* go);
    static void CutRefs(GameObject* go);
    static void Finish(World& w, int id);
    static bool Ready(const WaitState& s, WaitKind phase);
    static void MoveToPersistent(Object* o);

    // Coroutines.
    static int Start(Behaviour* owner, Routine r, int parent);
    static void Resume(int id);
    static void Stop(int id);
    static void StopOwnedBy(const Behaviour* b);
    static void RunCoroutines(WaitKind phase);
    static bool Running(int id);
    static void Sweep();

    static void Clear();

    // Entry points of behaviours (World is their friend).
    static void CallPause(Behaviour* b, bool p) { b->OnApplicationPause(p); }
    static void CallFocus(Behaviour* b, bool f) { b->OnApplicationFocus(f); }
    static void CallQuit(Behaviour* b) { b->OnApplicationQuit(); }
    static void RunStarts();
    static void RunUpdates(UpdatePass pass);
};

}  // namespace engine
