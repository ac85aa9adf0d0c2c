#pragma once
// Fetches every file a set of models, texture animations, plain files, textures and asset
// descriptors needs: the configuration records are expanded into files, cached ones are left
// out, the rest go through the download queue, and one completion runs when every file has a
// final result.

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "core/Asset/AssetDescriptor.h"
#include "core/Download/Download.h"

namespace Vrn {

class MultiDownloadRequest {
public:
    // Descriptors in the order of their id without ".compressed", then their two options.
    struct DescriptorOrder {
        bool operator()(const AssetDescriptor& a, const AssetDescriptor& b) const;
    };
    using Descriptors = std::set<AssetDescriptor, DescriptorOrder>;

    // What is wanted.
    struct Wanted {
        std::set<std::string> models;
        std::set<std::string> animations;
        std::set<std::string> texAnims;
        std::set<std::string> files;
        std::set<std::string> textures;
        Descriptors descriptors;

        void addModel(const std::string& name) { models.insert(name); }
        void addModels(const std::set<std::string>& names) { models.insert(names.begin(), names.end()); }
        void addAnimation(const std::string& name) { animations.insert(name); }
        void addAnimations(const std::set<std::string>& names) { animations.insert(names.begin(), names.end()); }
        void addTexAnims(const std::set<std::string>& ids) { texAnims.insert(ids.begin(), ids.end()); }
        void addTexture(const std::string& name) { textures.insert(name); }
        void addDescriptors(const Descriptors& more) { descriptors.insert(more.begin(), more.end()); }
    };

    MultiDownloadRequest(Wanted& wanted, std::function<void()> onComplete, bool startNow);

    // Hands every pending file to the download queue; may complete before it returns.
    void start();
    // The share of the files that have a final result, 0 to 1.
    float progress() const;
    void onFileDownloaded(const Download::Result& result);

    const Descriptors& pending() const { return m_pending; }
    // The wanted files that are not cached yet (its descriptors are moved out of it).
    static Descriptors collectAssets(Wanted& wanted);

    const std::shared_ptr<Lifetime::tag>& lifetime() const { return m_lifetime; }

private:
    void checkDone();

    std::shared_ptr<Lifetime::tag> m_lifetime = std::make_shared<Lifetime::tag>();
    bool m_started = false;
    Descriptors m_pending;
    std::function<void()> m_onComplete;
    std::size_t m_total = 0;
};

}  // namespace Vrn
