#pragma once
// The product's persistent utility object: host of the scene-loading routines (so they
// survive the scene change they cause), a delayed callback, the connectivity test with its
// error popup, distinct random numbers, shuffles and screen and collider geometry.
#include <functional>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "modules/core/singleton.h"

namespace Zaridar {

class Util : public Morvo::Module::Core::PersistentSingleton<Util> {
public:
    using Callback = std::function<void()>;

    // Scene loads behind the loading screens; waits run on scaled game time.
    // Progress bar: a scripted fill to half, then the real progress, held full for 0.2 s.
    void LoadSceneAsyncWithProgress(const std::string& sceneName, Callback done = {});
    // The selected character's loading sprite for at least 1 s, then LoadSceneAsync.
    void LoadSceneAsyncWithSprite(const std::string& sceneName, Callback done = {});
    // A plain asynchronous load that hides the loading sprite when done.
    void LoadSceneAsync(const std::string& sceneName, Callback done = {});

    bool IsInternetConnect() const;
    // A popup whose only way out is its button, which ends the application.
    void InternetErrorPopup();
    // cb after delay seconds of scaled game time; the routine stops with this object only.
    engine::Coroutine DelayCallback(float delay, Callback cb);

    // min(lenth, max - min) distinct values from [min, max) in the order drawn.
    std::vector<int> GetRandomArray(int lenth, int min, int max);

    // n swaps of two independently drawn positions.
    template <typename T>
    std::vector<T>& ShuffleArray(std::vector<T>& array) {
        const int n = static_cast<int>(array.size());
        for (int i = 0; i < n; ++i) {
            const int a = engine::Random::Range(0, n);
            const int b = engine::Random::Range(0, n);
            std::swap(array[static_cast<size_t>(a)], array[static_cast<size_t>(b)]);
        }
        return array;
    }
    template <typename T>
    std::list<T>& ShuffleList(std::list<T>& list) {
        std::vector<T> items(list.begin(), list.end());
        ShuffleArray(items);
        std::copy(items.begin(), items.end(), list.begin());
        return list;
    }

    engine::Vector3 ScreenPointToWorldPointInRectangle(const engine::ui::RectTransform* targetRect,
                                                       const engine::ui::Canvas* targetCanvas) const;
    // Viewport point scaled by the canvas size, offset by 0.92 of it on both axes.
    engine::Vector2 WorldPointToScreenPoint(engine::Vector3 targetPosition,
                                            const engine::ui::Canvas* targetCanvas) const;
    // Inside the bounds (z included), or strictly inside their x-y rectangle whatever the z.
    bool IsContains(const engine::BoxCollider2D* coll, engine::Vector3 pos) const;

private:
    engine::Routine CLoadSceneAsyncWithProgress(std::string sceneName, Callback done);
    engine::Routine CLoadSceneAsyncWithSprite(std::string sceneName, Callback done);
    engine::Routine CLoadSceneAsync(std::string sceneName, Callback done);
    engine::Routine CDelay(float delay, Callback cb);
};

}  // namespace Zaridar
