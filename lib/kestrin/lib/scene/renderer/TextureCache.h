#pragma once
// Keeps every texture made from an image file, keyed by the file's full path, so that each file
// is decoded and uploaded once. Loads synchronously, or asynchronously: a loader thread decodes
// and the main thread makes textures and calls the requesters back during the frame.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "base/Ref.h"

namespace sg {

class Image;
class Texture2D;

class TextureCache : public Ref {
public:
    using Callback = std::function<void(Texture2D*)>;

    TextureCache();
    ~TextureCache() override;

    // The cached or newly loaded texture of the file; null when it cannot be loaded.
    Texture2D* addImage(const std::string& path);
    // The texture under the key, or a new one made from the image and kept under it.
    Texture2D* addImageWithKey(Image* image, const std::string& key);

    virtual std::string getDescriptionText() const;
    virtual void addImageAsync(const std::string& path, const Callback& callback, Ref* target);
    // As addImageAsync; a failed load is reported when asked. Failed loads answer the callbacks
    // with no texture.
    virtual void addImageAsyncStrict(const std::string& path, const Callback& callback, Ref* target,
                                     bool reportFailure);
    // Drops the callbacks of a loaded but undelivered file; the texture is still cached.
    virtual void cancelCallbacks(const std::string& path);
    virtual void cancelAllCallbacks();

    Texture2D* findTexture(const std::string& key) const;
    Texture2D* textureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    void removeUnusedTextures();
    std::string cachedTextureInfo() const;
    std::size_t textureCount() const;

    // Holds or lets go every cache's loader (process-wide).
    static void pauseLoading();
    static void resumeLoading();
    // Stops and joins the loader thread.
    void stopLoader();

    // The delivery step, run by the scheduler every frame while loads are outstanding.
    void deliverLoaded(float dt);
    int32_t getOutstanding() const { return outstanding_; }

private:
    struct CallbackEntry {
        Ref* target;
        Callback callback;
    };
    struct AsyncRequest {
        std::string fullPath;
        std::vector<CallbackEntry> callbacks;
        bool reportFailure = false;
        int32_t calls = 0;  // requests served by this load
        ~AsyncRequest();
        void dropCallbacks();
    };
    struct LoadedImage {
        std::unique_ptr<AsyncRequest> request;
        Image* image = nullptr;
        Texture2D* texture = nullptr;
        bool failed = false;
        ~LoadedImage();
    };

    void loaderMain();
    void insertTexture(const std::string& key, Texture2D* texture);
    bool deliverOne();

    std::unique_ptr<std::thread> loaderThread_;
    std::unique_ptr<std::deque<AsyncRequest*>> requestQueue_;
    std::unique_ptr<std::deque<LoadedImage*>> loadedQueue_;
    mutable std::mutex requestLock_;
    mutable std::mutex loadedLock_;
    std::mutex sleepLock_;
    std::condition_variable sleepSignal_;
    std::atomic<bool> quitRequested_{false};
    int32_t outstanding_ = 0;
    std::unordered_map<std::string, Texture2D*> textures_;
    mutable std::mutex texturesLock_;
};

}  // namespace sg
