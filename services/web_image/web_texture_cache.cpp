/*
 * Fetches promotion images by URL, trying the file on disk first, then the texture in memory, then
 * the network. GetTexture and GetSprite both run CGetTexture, which answers its callback once on
 * each path; a failed download gives a null texture. A successful one goes into textureCacheDict
 * and, when the URL gives a usable file name, into a file for later runs. A wait may outlast the
 * cache object, so the routine tests its own reference before it touches a member again.
 */
#include "services/web_image/web_texture_cache.h"

#include <vector>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/net/web_request.h"
#include "services/web_image/file_store.h"

WebTextureCache* WebTextureCache::Instance() {
    if (instance) return instance.get();
    if (auto* found = engine::FindObjectOfType<WebTextureCache>()) {
        instance = engine::Ref<WebTextureCache>(found);
        return found;
    }
    auto* go = engine::GameObject::Create("WebTextureCache");
    auto* c = go->AddComponent<WebTextureCache>();
    // Awake may already have set instance while the component was being added.
    if (!instance) instance = engine::Ref<WebTextureCache>(c);
    return instance.get();
}

void WebTextureCache::Awake() {
    if (!instance) instance = engine::Ref<WebTextureCache>(this);
    engine::Object::DontDestroyOnLoad(gameObject());
}

void WebTextureCache::OnDestroy() {
    // A second cache that goes away must not clear the reference to the one in use.
    if (instance.Is(this)) instance.reset();
}

void WebTextureCache::GetTexture(const std::string& url, TextureCallback callback) {
    StartCoroutine(CGetTexture(url, std::move(callback)));
}

void WebTextureCache::GetSprite(const std::string& url, std::function<void(std::shared_ptr<engine::Sprite>)> callback) {
    StartCoroutine(CGetTexture(url, [callback = std::move(callback)](bool, std::shared_ptr<engine::Texture2D> tex) {
        std::shared_ptr<engine::Sprite> sprite;
        // An absent or zero-sized texture leaves the sprite null, and the callback still hears of
        // it.
        if (tex && tex->width() > 0 && tex->height() > 0)
            sprite = engine::Sprite::Create(
                tex, engine::Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())),
                {0.5f, 0.5f});
        if (callback) callback(sprite);
    }));
}

std::string WebTextureCache::GetImageName(const std::string& url) {
    size_t png = url.find(".png");
    if (png == std::string::npos) return "";
    // The search runs backwards from the extension, so "img/a.png?v=2" gives "a.png?v=2"; a slash
    // after the extension stays in the name and makes CachePath refuse it.
    size_t slash = url.rfind('/', png);
    size_t start = slash == std::string::npos ? 0 : slash + 1;
    return url.substr(start);
}

std::string WebTextureCache::CachePath(const std::string& url) {
    std::string name = GetImageName(url);
    // The name comes from outside; only a single plain component may name a file, so nothing
    // is ever read or written outside the cache folder.
    if (!FileStore::IsPlainFileName(name)) return "";
    return engine::Application::persistentDataPath + "/" + name;
}

std::shared_ptr<engine::Texture2D> WebTextureCache::GetLoadTexture(const std::string& path) {
    auto tex = std::make_shared<engine::Texture2D>(2, 2);
    auto bytes = FileStore::Read(path);
    if (!bytes || !tex->LoadImage(std::vector<uint8_t>(bytes->begin(), bytes->end())))
        engine::Debug::LogError("WebTextureCache: " + path + " is not a readable image");
    return tex;
}

// The URL is taken by value because the routine still needs it after the caller has returned.
engine::Routine WebTextureCache::CGetTexture(std::string url, TextureCallback callback) {
    bool usedCache = true;
    const std::string path = CachePath(url);
    if (!path.empty() && FileStore::Exists(path)) {
        if (callback) callback(true, GetLoadTexture(path));
        co_return;
    }
    // The cache may be destroyed while this routine runs on a caller's object.
    engine::Ref<WebTextureCache> self(this);
    if (!url.empty() && !textureCacheDict.count(url)) {
        usedCache = false;
        auto& slot = requestCacheDict[url];
        if (!slot) slot = std::make_shared<int>(0);
        // Holding the slot lets the routine tell after the wait whether the entry is still the one
        // it waited on, or a newer one made by a later call.
        auto mine = slot;
        co_await engine::NextFrame{};
        if (!self) {
            // Run on a caller's object, the routine outlived the cache: still answer once.
            if (callback) callback(false, nullptr);
            co_return;
        }
        auto it = requestCacheDict.find(url);
        if (it != requestCacheDict.end() && it->second == mine) requestCacheDict.erase(it);

        // Another routine may have finished the same URL during the wait.
        if (!textureCacheDict.count(url)) {
            auto req = engine::WebRequest::Get(url);
            req->timeout = kTimeoutSeconds;
            co_await req->SendWebRequest();
            if (!self) {
                if (callback) callback(false, nullptr);
                co_return;
            }
            if (req->result() != engine::WebRequest::Result::Success) {
                engine::Debug::LogError(url + " : " + req->error());
            } else {
                auto tex = std::make_shared<engine::Texture2D>(2, 2);
                auto bytes = req->data();
                if (!tex->LoadImage(std::vector<uint8_t>(bytes.begin(), bytes.end()))) {
                    engine::Debug::LogError(url + " : the download is not an image");
                } else {
                    // Stored before the file is written, so a failed write costs only the copy on
                    // disk and the caller still gets the texture.
                    textureCacheDict[url] = tex;
                    std::string error;
                    if (path.empty())
                        engine::Debug::LogError(url + " : no image file name; kept in memory only");
                    else if (!FileStore::WriteWhole(path, req->text(), &error))
                        engine::Debug::LogError(error);
                }
            }
        }
    }
    if (callback) {
        // A failed download finds no entry and answers null; an empty URL gets here too, with
        // usedCache still true.
        auto it = textureCacheDict.find(url);
        callback(usedCache, it == textureCacheDict.end() ? nullptr : it->second);
    }
}
