#include "renderer/TextureCache.h"

#include <cstdio>

#include "base/Director.h"
#include "base/Scheduler.h"
#include "common/DLog.h"
#include "platform/FileUtils.h"
#include "platform/linux/Image.h"
#include "renderer/Texture2D.h"

namespace sg {

namespace {

constexpr const char* kSourceName = "lib/kestrin/lib/scene/renderer/TextureCache";

// The loader pause shared by every cache of the process.
std::mutex g_pauseMutex;
std::condition_variable g_pauseSignal;
bool g_paused = false;

}  // namespace

TextureCache::AsyncRequest::~AsyncRequest() { dropCallbacks(); }

void TextureCache::AsyncRequest::dropCallbacks() {
    for (CallbackEntry& entry : callbacks)
        if (entry.target) entry.target->release();
    callbacks.clear();
}

TextureCache::LoadedImage::~LoadedImage() {
    if (image) image->release();
}

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() {
    stopLoader();
    std::lock_guard<std::mutex> lock(texturesLock_);
    for (auto& entry : textures_) entry.second->release();
    textures_.clear();
}

// ---- synchronous loads

Texture2D* TextureCache::addImage(const std::string& path) {
    const std::string fullPath = FileUtils::getInstance()->resolvePath(path);
    if (fullPath.empty()) return nullptr;
    if (Texture2D* cached = findTexture(fullPath)) return cached;

    Image* image = new Image();
    Texture2D* result = nullptr;
    if (image->loadFile(fullPath) && !(image->isCompressed() && image->getWidth() * image->getHeight() == 1)) {
        auto* texture = new Texture2D();
        if (texture->initWithImage(image)) {
            insertTexture(fullPath, texture);
            result = findTexture(fullPath);
        } else {
            texture->release();
        }
    }
    image->release();
    return result;
}

Texture2D* TextureCache::addImageWithKey(Image* image, const std::string& key) {
    if (Texture2D* cached = findTexture(key)) return cached;
    if (!image) return nullptr;
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        // Not kept: a texture that failed to initialise would be served to every later caller.
        texture->release();
        return nullptr;
    }
    insertTexture(key, texture);
    texture->retain();
    texture->autorelease();
    return texture;
}

void TextureCache::insertTexture(const std::string& key, Texture2D* texture) {
    std::lock_guard<std::mutex> lock(texturesLock_);
    auto [it, inserted] = textures_.emplace(key, texture);
    if (!inserted) texture->release();  // the entry already there stays
}

// ---- asynchronous loads

void TextureCache::addImageAsync(const std::string& path, const Callback& callback, Ref* target) {
    addImageAsyncStrict(path, callback, target, false);
}

void TextureCache::addImageAsyncStrict(const std::string& path, const Callback& callback, Ref* target,
                                       bool reportFailure) {
    const std::string fullPath = FileUtils::getInstance()->resolvePath(path);
    if (Texture2D* cached = findTexture(fullPath)) {
        if (callback) callback(cached);
        return;
    }

    if (!requestQueue_ || !loaderThread_) {
        {
            std::lock_guard<std::mutex> requests(requestLock_);
            std::lock_guard<std::mutex> loaded(loadedLock_);
            if (!requestQueue_) requestQueue_ = std::make_unique<std::deque<AsyncRequest*>>();
            if (!loadedQueue_) loadedQueue_ = std::make_unique<std::deque<LoadedImage*>>();
        }
        if (loaderThread_ && loaderThread_->joinable()) loaderThread_->join();
        quitRequested_ = false;
        loaderThread_ = std::make_unique<std::thread>([this] { loaderMain(); });
    }

    if (outstanding_ == 0) {
        Director::getInstance()->getScheduler()->scheduleMethod(static_cast<SEL_SCHEDULE>(&TextureCache::deliverLoaded),
                                                                this, 0.0f, false);
    }
    ++outstanding_;

    if (target) target->retain();
    CallbackEntry entry{target, callback};
    bool joined = false;
    {
        std::lock_guard<std::mutex> lock(loadedLock_);
        for (LoadedImage* loaded : *loadedQueue_) {
            if (loaded->request->fullPath == fullPath) {
                loaded->request->callbacks.push_back(std::move(entry));
                ++loaded->request->calls;
                joined = true;
                break;
            }
        }
    }
    if (!joined) {
        std::lock_guard<std::mutex> lock(requestLock_);
        for (AsyncRequest* request : *requestQueue_) {
            if (request->fullPath == fullPath) {
                request->callbacks.push_back(std::move(entry));
                ++request->calls;
                joined = true;
                break;
            }
        }
        if (!joined) {
            auto* request = new AsyncRequest();
            request->fullPath = fullPath;
            request->callbacks.push_back(std::move(entry));
            request->reportFailure = reportFailure;
            request->calls = 1;
            requestQueue_->push_back(request);
        }
    }
    std::lock_guard<std::mutex> sleep(sleepLock_);
    sleepSignal_.notify_one();
}

void TextureCache::loaderMain() {
    for (;;) {
        {
            std::unique_lock<std::mutex> pause(g_pauseMutex);
            g_pauseSignal.wait(pause, [this] { return !g_paused || quitRequested_; });
        }
        AsyncRequest* request = nullptr;
        {
            std::lock_guard<std::mutex> lock(requestLock_);
            if (!requestQueue_->empty()) {
                request = requestQueue_->front();
                requestQueue_->pop_front();
            }
        }
        if (!request) {
            std::unique_lock<std::mutex> sleep(sleepLock_);
            if (quitRequested_) break;
            bool more;
            {
                std::lock_guard<std::mutex> lock(requestLock_);
                more = !requestQueue_->empty();
            }
            if (!more) sleepSignal_.wait(sleep);
            continue;
        }

        auto loaded = std::make_unique<LoadedImage>();
        loaded->request.reset(request);
        // Already cached: the main thread hands out the cached texture at delivery.
        if (!findTexture(request->fullPath)) {
            {
                std::lock_guard<std::mutex> lock(loadedLock_);
                LoadedImage* same = nullptr;
                for (LoadedImage* queued : *loadedQueue_)
                    if (queued->request->fullPath == request->fullPath) same = queued;
                if (same) {
                    for (CallbackEntry& entry : request->callbacks) same->request->callbacks.push_back(std::move(entry));
                    request->callbacks.clear();
                    same->request->calls += request->calls;
                    continue;  // the unique_ptr frees the folded request
                }
            }
            Image* image = new Image();
            bool decoded = false;
            try {
                decoded = image->loadFileFromFullPath(request->fullPath);
            } catch (...) {
                decoded = false;  // nothing may escape the loader thread
            }
            if (decoded) {
                loaded->image = image;
            } else {
                image->release();
                loaded->failed = true;
            }
        }
        std::lock_guard<std::mutex> lock(loadedLock_);
        loadedQueue_->push_back(loaded.release());
    }
    std::lock_guard<std::mutex> requests(requestLock_);
    std::lock_guard<std::mutex> loaded(loadedLock_);
    if (requestQueue_) {
        for (AsyncRequest* request : *requestQueue_) delete request;
    }
    if (loadedQueue_) {
        for (LoadedImage* image : *loadedQueue_) delete image;
    }
    requestQueue_.reset();
    loadedQueue_.reset();
}

bool TextureCache::deliverOne() {
    std::unique_ptr<LoadedImage> loaded;
    {
        std::lock_guard<std::mutex> lock(loadedLock_);
        if (!loadedQueue_ || loadedQueue_->empty()) return false;
        loaded.reset(loadedQueue_->front());
        loadedQueue_->pop_front();
    }
    AsyncRequest& request = *loaded->request;
    Texture2D* texture = nullptr;
    if (loaded->image) {
        auto* made = new Texture2D();
        if (made->initWithImage(loaded->image, Texture2D::getDefaultAlphaPixelFormat())) {
            insertTexture(request.fullPath, made);
            texture = findTexture(request.fullPath);
            texture->retain();
            texture->autorelease();
        } else {
            made->release();
        }
    } else if (!loaded->failed) {
        texture = findTexture(request.fullPath);
        if (!texture) texture = addImage(request.fullPath);  // removed since the loader saw it
    }
    if (!texture && request.reportFailure) {
        // Reported here on the main thread; the requesters still get their answer.
        Vrn::Log::formatAssertion("Failed to load '%s'", kSourceName, 311, request.fullPath.c_str());
    }
    for (CallbackEntry& entry : request.callbacks)
        if (entry.callback) entry.callback(texture);

    outstanding_ -= request.calls;
    if (outstanding_ <= 0) {
        outstanding_ = 0;
        Director::getInstance()->getScheduler()->unscheduleMethod(
            static_cast<SEL_SCHEDULE>(&TextureCache::deliverLoaded), this);
    }
    return true;
}

void TextureCache::deliverLoaded(float dt) {
    for (;;) {
        deliverOne();
        if (dt < 1.0f && outstanding_ >= 1) {
            dt = static_cast<float>(static_cast<double>(dt) + 0.2);
            continue;
        }
        break;
    }
}

void TextureCache::cancelCallbacks(const std::string& path) {
    std::lock_guard<std::mutex> lock(loadedLock_);
    if (!loadedQueue_ || loadedQueue_->empty()) return;
    const std::string fullPath = FileUtils::getInstance()->resolvePath(path);
    for (LoadedImage* loaded : *loadedQueue_) {
        if (loaded->request->fullPath == fullPath) {
            loaded->request->dropCallbacks();
            return;
        }
    }
}

void TextureCache::cancelAllCallbacks() {
    std::lock_guard<std::mutex> lock(loadedLock_);
    if (!loadedQueue_) return;
    for (LoadedImage* loaded : *loadedQueue_) loaded->request->dropCallbacks();
}

void TextureCache::pauseLoading() {
    std::lock_guard<std::mutex> lock(g_pauseMutex);
    g_paused = true;
}

void TextureCache::resumeLoading() {
    std::lock_guard<std::mutex> lock(g_pauseMutex);
    if (g_paused) {
        g_paused = false;
        g_pauseSignal.notify_one();
    }
}

void TextureCache::stopLoader() {
    {
        std::lock_guard<std::mutex> sleep(sleepLock_);
        quitRequested_ = true;
        sleepSignal_.notify_all();
    }
    {
        std::lock_guard<std::mutex> pause(g_pauseMutex);
        g_pauseSignal.notify_all();
    }
    if (loaderThread_ && loaderThread_->joinable()) loaderThread_->join();
    loaderThread_.reset();
    // Whatever was still to be delivered is dropped with the queues.
    if (outstanding_ > 0) {
        outstanding_ = 0;
        if (Scheduler* scheduler = Director::getInstance()->getScheduler())
            scheduler->unscheduleMethod(static_cast<SEL_SCHEDULE>(&TextureCache::deliverLoaded), this);
    }
}

// ---- lookups and removal

Texture2D* TextureCache::findTexture(const std::string& key) const {
    std::lock_guard<std::mutex> lock(texturesLock_);
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second;
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    if (Texture2D* texture = findTexture(key)) return texture;
    return findTexture(FileUtils::getInstance()->resolvePath(key));
}

void TextureCache::removeTextureForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(texturesLock_);
    auto it = textures_.find(key);
    if (it == textures_.end()) it = textures_.find(FileUtils::getInstance()->resolvePath(key));
    if (it == textures_.end()) return;
    it->second->release();
    textures_.erase(it);
}

void TextureCache::removeAllTextures() {
    std::lock_guard<std::mutex> lock(texturesLock_);
    for (auto& entry : textures_) entry.second->release();
    textures_.clear();
}

void TextureCache::removeUnusedTextures() {
    std::lock_guard<std::mutex> lock(texturesLock_);
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getRetainCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

std::size_t TextureCache::textureCount() const {
    std::lock_guard<std::mutex> lock(texturesLock_);
    return textures_.size();
}

std::string TextureCache::getDescriptionText() const {
    char text[64];
    std::snprintf(text, sizeof text, "<TextureCache | Number of textures = %d>", static_cast<int>(textureCount()));
    return text;
}

std::string TextureCache::cachedTextureInfo() const {
    std::lock_guard<std::mutex> lock(texturesLock_);
    std::string report;
    uint64_t totalBytes = 0;
    for (const auto& [key, texture] : textures_) {
        const unsigned bpp = texture->getBitsPerPixelForFormat();
        const uint32_t bits = static_cast<uint32_t>(bpp) * static_cast<uint32_t>(texture->getPixelsWide()) *
                              static_cast<uint32_t>(texture->getPixelsHigh());
        char line[4096];
        std::snprintf(line, 4095, "%lu %s \"%s\" rc=%lu id=%lu %lu x %lu @ %ld bpp \n",
                      static_cast<unsigned long>(bits / 8192), bits > 4194303 ? "!KB!" : "KB:", key.c_str(),
                      static_cast<unsigned long>(texture->getRetainCount()),
                      static_cast<unsigned long>(texture->getName()),
                      static_cast<unsigned long>(texture->getPixelsWide()),
                      static_cast<unsigned long>(texture->getPixelsHigh()), static_cast<long>(bpp));
        report += line;
        totalBytes += bits / 8;
    }
    char summary[256];
    std::snprintf(summary, sizeof summary, "TextureCache dumpDebugInfo: %ld textures, for %lu KB (%.2f MB)\n",
                  static_cast<long>(textures_.size()), static_cast<unsigned long>(totalBytes / 1024),
                  static_cast<double>(totalBytes) / 1048576.0);
    report += summary;
    return report;
}

}  // namespace sg
