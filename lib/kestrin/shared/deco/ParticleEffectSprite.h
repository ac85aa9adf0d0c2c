#pragma once
// A particle emitter whose definition is a downloadable asset: a plist of emitter settings and,
// usually, the texture it names. It can be placed at once but draws nothing until both files
// have arrived (through the download queue) and the emitter is set up from the plist. Owns its
// lifetime token (completions for a sprite that is gone do nothing) and its loaded callbacks.
// Plists are read from storage once per process and kept in a cache that is never emptied.
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "2d/ParticleSystemQuad.h"
#include "base/Value.h"
#include "common/Lifetime.h"

namespace Vrn {

namespace Download {
struct Result;
}

class ParticleEffectSprite : public sg::ParticleSystemQuad {
public:
    using LoadedCallback = std::function<void(ParticleEffectSprite*)>;

    // Creation: autoreleased, its plist already asked for. A positive maxParticles replaces the
    // plist's count; keepPlacement keeps the position and position mode set before loading.
    static ParticleEffectSprite* create(const std::string& assetId, int32_t maxParticles, bool keepPlacement,
                                        int32_t assetScaleMode);
    ~ParticleEffectSprite() override;

    // Loading.
    // Asks for the asset's plist (its descriptor's first file name); an empty id does nothing.
    // A descriptor without file names is fatal.
    void loadDescriptor(const std::string& assetId);
    bool isLoaded() const { return m_loaded; }
    const std::string& getPlistName() const { return m_plistName; }
    // Runs once, in the order added, when loading completes.
    void addLoadedCallback(LoadedCallback callback) { m_loadedCallbacks.push_back(std::move(callback)); }
    // Detaches the sprite from its parent with clean-up.
    void removeSelf();

    // Looks: the opacity goes to the particles' start and end alpha, not to the node.
    virtual sg::Color3B getEffectColor() const;
    virtual uint8_t getEffectOpacity() const { return m_opacity; }
    virtual bool isEffectOpacityModifyRGB() const { return false; }

    // Scene-node overrides.
    void draw(sg::Renderer* renderer, const sg::Mat4& transform, uint32_t flags) override;
    void setOpacity(uint8_t opacity) override;
    void setColor(const sg::Color3B&) override {}
    void setOpacityModifiesColor(bool) override {}

    const Lifetime& lifetime() const { return m_lifetime; }

protected:
    ParticleEffectSprite(int32_t maxParticles, bool keepPlacement, int32_t assetScaleMode);

    void onPlistDownloaded(const Download::Result& result);
    void onTextureDownloaded(const Download::Result& result);
    // A copy of the plist's dictionary, read at most once per process.
    sg::ValueMap loadPlist(const std::string& fileName) const;
    void runLoadedCallbacks();

private:
    Lifetime m_lifetime;
    bool m_loaded = false;
    std::string m_plistName;
    std::vector<LoadedCallback> m_loadedCallbacks;
    int32_t m_maxParticles;
    int32_t m_assetScaleMode;
    bool m_keepPlacement;
    uint8_t m_opacity = 255;
};

}  // namespace Vrn
