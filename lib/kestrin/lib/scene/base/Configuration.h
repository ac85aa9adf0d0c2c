#pragma once
// What the graphics driver can do, and the engine's named settings.

#include <cstdint>
#include <string>

#include "base/Ref.h"
#include "base/Value.h"

namespace sg {

// The driver facts the configuration asks for; the renderer supplies the GL-backed one.
class GraphicsDriverQuery {
public:
    virtual ~GraphicsDriverQuery() = default;
    // A driver string (GL_VENDOR, GL_RENDERER, GL_VERSION, GL_EXTENSIONS); null when absent.
    virtual const char* getString(uint32_t name) const = 0;
    // An integer limit; 0 when the driver does not know it.
    virtual int32_t getInteger(uint32_t name) const = 0;
};

class Configuration : public Ref {
public:
    static Configuration* getInstance();
    // Releases the instance and forgets it.
    static void dropInstance();

    // Stores the build settings.
    bool setUp();
    // Asks the current GL context (on its thread) and stores the capabilities.
    void probeGraphicsDriver();
    // The same through the given source of driver facts.
    void probeGraphicsDriver(const GraphicsDriverQuery& driver);

    // The driver's extension list; null until probed.
    const char* extensionText() const { return hasExtensionText_ ? extensionText_.c_str() : nullptr; }
    // Whether the name occurs anywhere in the extension text.
    bool hasGLExtension(const std::string& name) const;
    // The stored value, or the caller's default when the key is absent.
    const Value& lookup(const std::string& key, const Value& defaultValue) const;
    std::string describeSettings() const;

    int32_t maxTextureSize() const { return maxTextureSize_; }
    bool hasNonPowerOfTwo() const { return supportsNPOT_; }
    bool hasPVRTC() const { return supportsPVRTC_; }
    bool hasETC() const { return false; }
    bool hasS3TC() const { return supportsS3TC_; }
    bool hasATITC() const { return supportsATITC_; }
    bool hasASTC() const { return supportsASTC_; }
    bool hasBGRA8888() const { return supportsBGRA8888_; }
    bool hasDiscardFramebuffer() const { return supportsDiscardFramebuffer_; }
    bool hasVertexArrayObjects() const { return supportsVAO_; }
    int32_t maxSamples() const { return maxSamples_; }
    int32_t maxTextureUnits() const { return maxTextureUnits_; }
    int32_t maxDirectionalLights() const { return maxDirectionalLights_; }
    int32_t maxPointLights() const { return maxPointLights_; }
    int32_t maxSpotLights() const { return maxSpotLights_; }

private:
    Configuration();

    int32_t maxTextureSize_ = 0;
    bool supportsPVRTC_ = false;
    bool supportsETC1_ = false;
    bool supportsS3TC_ = false;
    bool supportsATITC_ = false;
    bool supportsASTC_ = false;
    bool supportsNPOT_ = false;
    bool supportsBGRA8888_ = false;
    bool supportsDiscardFramebuffer_ = false;
    bool supportsVAO_ = false;
    int32_t maxSamples_ = 0;
    int32_t maxTextureUnits_ = 0;
    // A copy of the driver's extension list; absent until probed.
    bool hasExtensionText_ = false;
    std::string extensionText_;
    int32_t maxDirectionalLights_ = 1;
    int32_t maxPointLights_ = 1;
    int32_t maxSpotLights_ = 1;
    ValueMap settings_;
};

}  // namespace sg
