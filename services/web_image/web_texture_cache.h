#pragma once
// Images by URL for the promotion views: a file per image name in the persistent-data folder
// (kept across runs) and a texture per URL in memory (kept for the run).
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/render/texture2d.h"

class WebTextureCache : public engine::Behaviour {
public:
    using TextureCallback = std::function<void(bool usedCache, std::shared_ptr<engine::Texture2D>)>;
    static constexpr int kTimeoutSeconds = 5;

    // The existing cache; else the first one among the loaded objects; else a new object
    // "WebTextureCache" that survives scene loads.
    static WebTextureCache* Instance();

    void GetTexture(const std::string& url, TextureCallback callback);
    // A sprite over the whole texture, pivot at the centre; null when there is no texture.
    void GetSprite(const std::string& url, std::function<void(std::shared_ptr<engine::Sprite>)> callback);
    // The routine itself; callers may run it on an object of their own.
    engine::Routine CGetTexture(std::string url, TextureCallback callback);

    // The file name of a URL: from after the last "/" before the first ".png" to the end;
    // empty without ".png".
    static std::string GetImageName(const std::string& url);
    // The cache file for a URL, or empty when its image name is not a single plain file name
    // (such an image is kept in memory only).
    static std::string CachePath(const std::string& url);
    // Decodes a file into a new texture; a file that is not an image gives an empty texture.
    static std::shared_ptr<engine::Texture2D> GetLoadTexture(const std::string& path);

    std::map<std::string, std::shared_ptr<engine::Texture2D>> textureCacheDict;
    // One placeholder per URL while its routine waits a frame.
    std::map<std::string, std::shared_ptr<int>> requestCacheDict;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<WebTextureCache> instance;
};
