#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/event.h"

namespace engine {

class GameObject;

// A loaded scene: owns its root objects.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    bool isLoaded() const { return loaded_; }
    int handle() const { return handle_; }

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend struct World;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    bool loaded_ = true;
    int handle_ = 0;
};

enum class LoadSceneMode { Single, Additive };

class SceneLoadOperation : public AsyncOperation {};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    // Scenes are registered by name at start-up; the builder makes the scene's objects.
    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);
    static std::vector<std::string> RegisteredScenes();

    // Takes effect at the end of the frame. Unknown names log an error and change nothing.
    static void LoadScene(const std::string& name);
    // Progress rises over later frames, holds at 0.9 until allowSceneActivation, then the scene
    // loads at the end of a frame and the operation completes.
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);

    static Scene& GetActiveScene();
    static Scene& PersistentScene();  // "DontDestroyOnLoad"
    static std::vector<Scene*> LoadedScenes();

    // Listeners run after a scene's builder, in the frame it loads.
    static Event<Scene&, LoadSceneMode> sceneLoaded;

    // Frame loop: a pending load, at the end of the frame.
    static void ProcessPendingLoad();
    static void UpdateAsync();
    static bool HasPendingLoad();
    static void Reset();

private:
    static void DoLoad(const std::string& name);
};

}  // namespace engine
