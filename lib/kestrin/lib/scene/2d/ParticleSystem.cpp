#include "2d/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "2d/TextureLookup.h"
#include "base/Base64.h"
#include "math/Vec4.h"
#include "platform/FileUtils.h"
#include "platform/ZipUtils.h"
#include "platform/linux/Image.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"

namespace sg {

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

const Value* findKey(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}
float number(const ValueMap& map, const char* key) {
    const Value* v = findKey(map, key);
    return v ? v->toFloat() : 0.0f;
}
int integer(const ValueMap& map, const char* key) {
    const Value* v = findKey(map, key);
    return v ? v->toInt() : 0;
}
bool flag(const ValueMap& map, const char* key) {
    const Value* v = findKey(map, key);
    return v ? v->toBool() : false;
}
std::string text(const ValueMap& map, const char* key) {
    const Value* v = findKey(map, key);
    return v ? v->toString() : std::string();
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

float ParticleSystem::randomMinus1To1() {
    return static_cast<float>(std::rand()) / 2147483648.0f * 2.0f - 1.0f;
}

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() {
    std::free(particleStates);
    particleStates = nullptr;
    if (texture) texture->release();
    texture = nullptr;
}

bool ParticleSystem::init() { return initForCapacity(150); }

bool ParticleSystem::initForCapacity(int32_t count) {
    particleCapacity = count;
    std::free(particleStates);
    particleStates = static_cast<ParticleState*>(std::calloc(static_cast<std::size_t>(std::max(count, 1)), sizeof(ParticleState)));
    if (!particleStates) {
        allocatedCount = 0;
        return false;
    }
    allocatedCount = count;
    if (particleBatch) {
        for (int32_t i = 0; i < count; ++i) particleStates[i].atlasSlot = static_cast<uint32_t>(i);
    }
    emitting = true;
    blend = kBlendAlphaPremultiplied;
    positionMode = Free;
    emitterType = Gravity;
    removeWhenFinished = false;
    transformChanged = false;
    return true;
}

bool ParticleSystem::initFromDictionary(const ValueMap& dictionary) { return initFromDictionary(dictionary, ""); }

bool ParticleSystem::initFromDictionary(const ValueMap& d, const std::string& directory) {
    if (!initForCapacity(integer(d, "maxParticles"))) return false;
    configName = text(d, "configName");
    angle = number(d, "angle");
    angleVariance = number(d, "angleVariance");
    duration = number(d, "duration");
    blend.src = configName.empty() ? static_cast<uint32_t>(integer(d, "blendFuncSource"))
                                   : static_cast<uint32_t>(number(d, "blendFuncSource"));
    blend.dst = static_cast<uint32_t>(integer(d, "blendFuncDestination"));

    startColor = {number(d, "startColorRed"), number(d, "startColorGreen"), number(d, "startColorBlue"),
                  number(d, "startColorAlpha")};
    startColorVariance = {number(d, "startColorVarianceRed"), number(d, "startColorVarianceGreen"),
                          number(d, "startColorVarianceBlue"), number(d, "startColorVarianceAlpha")};
    finishColor = {number(d, "finishColorRed"), number(d, "finishColorGreen"), number(d, "finishColorBlue"),
                   number(d, "finishColorAlpha")};
    finishColorVariance = {number(d, "finishColorVarianceRed"), number(d, "finishColorVarianceGreen"),
                           number(d, "finishColorVarianceBlue"), number(d, "finishColorVarianceAlpha")};

    startParticleSize = number(d, "startParticleSize");
    startParticleSizeVariance = number(d, "startParticleSizeVariance");
    finishParticleSize = number(d, "finishParticleSize");
    finishParticleSizeVariance = number(d, "finishParticleSizeVariance");

    Node::setPositionXY(number(d, "sourcePositionx"), number(d, "sourcePositiony"));
    sourcePositionVariance = Vec2(number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey"));

    rotationStart = number(d, "rotationStart");
    rotationStartVariance = number(d, "rotationStartVariance");
    rotationEnd = number(d, "rotationEnd");
    rotationEndVariance = number(d, "rotationEndVariance");

    emitterType = integer(d, "emitterType");
    const bool named = !configName.empty();
    if (emitterType == Gravity) {
        gravity = Vec2(number(d, "gravityx"), number(d, "gravityy"));
        speed = number(d, "speed");
        speedVariance = number(d, "speedVariance");
        radialAcceleration = number(d, "radialAcceleration");
        radialAccelVariance = number(d, "radialAccelVariance");
        tangentialAcceleration = number(d, "tangentialAcceleration");
        tangentialAccelVariance = number(d, "tangentialAccelVariance");
        rotationIsDir = flag(d, "rotationIsDir");
    } else if (emitterType == Radius) {
        maxRadius = named ? static_cast<float>(integer(d, "maxRadius")) : number(d, "maxRadius");
        maxRadiusVariance = number(d, "maxRadiusVariance");
        minRadius = named ? static_cast<float>(integer(d, "minRadius")) : number(d, "minRadius");
        minRadiusVariance = findKey(d, "minRadiusVariance") ? number(d, "minRadiusVariance") : 0.0f;
        rotatePerSecond = named ? static_cast<float>(integer(d, "rotatePerSecond")) : number(d, "rotatePerSecond");
        rotatePerSecondVariance = number(d, "rotatePerSecondVariance");
    } else {
        return false;
    }

    particleLifespan = number(d, "particleLifespan");
    particleLifespanVariance = number(d, "particleLifespanVariance");
    particlesPerSecond = static_cast<float>(particleCapacity) / particleLifespan;

    if (particleBatch) return true;
    opacityModifiesColor = false;

    std::string name = text(d, "textureFileName");
    const auto slash = name.rfind('/');
    if (slash != std::string::npos) {
        if (!directory.empty() && directory != name.substr(0, slash + 1)) name = directory + name.substr(slash + 1);
    } else if (!directory.empty() && !name.empty()) {
        name = directory + name;
    }

    Texture2D* loaded = nullptr;
    if (!name.empty()) {
        FileUtils* files = FileUtils::getInstance();
        const bool notice = files->getMissingFileNotice();
        files->setMissingFileNotice(false);
        loaded = TextureLookup::addImage(name);
        files->setMissingFileNotice(notice);
    }
    if (loaded) {
        setTexture(loaded);
    } else if (const Value* embedded = findKey(d, "textureImageData")) {
        const std::string data = embedded->toString();
        if (!data.empty()) {
            unsigned char* decoded = nullptr;
            const int decodedLength = decodeBase64Alloc(reinterpret_cast<const unsigned char*>(data.data()),
                                                        static_cast<uint32_t>(data.size()), &decoded);
            if (!decoded || decodedLength <= 0) {
                std::free(decoded);
                return false;
            }
            unsigned char* inflated = nullptr;
            const ptrdiff_t inflatedLength = ZipUtils::inflateMemory(decoded, decodedLength, &inflated);
            std::free(decoded);
            if (!inflated || inflatedLength <= 0) {
                std::free(inflated);
                return false;
            }
            auto* image = new Image();
            const bool readable = image->loadData(inflated, inflatedLength);
            std::free(inflated);
            Texture2D* fromData = readable ? TextureLookup::addImageUnderKey(image, name) : nullptr;
            image->release();
            if (!fromData) return false;
            setTexture(fromData);
        }
    }

    yCoordFlipped = findKey(d, "yCoordFlipped") ? integer(d, "yCoordFlipped") : 1;
    return true;
}

// ---- emission

bool ParticleSystem::emitParticle() {
    if (liveParticleCount == particleCapacity) return false;
    initParticle(particleStates[liveParticleCount]);
    ++liveParticleCount;
    return true;
}

Vec2 ParticleSystem::worldOrigin() const { return nodePointToWorldSpace(Vec2::ZERO); }

void ParticleSystem::initParticle(ParticleState& p) {
    p.lifeLeft = std::max(0.0f, particleLifespan + particleLifespanVariance * randomMinus1To1());
    const float px = emissionCentre.x + sourcePositionVariance.x * randomMinus1To1();
    const float py = emissionCentre.y + sourcePositionVariance.y * randomMinus1To1();
    p.position = Vec2(px, py);

    auto vary = [](float value, float variance) { return clamp01(value + variance * randomMinus1To1()); };
    ParticleColor start;
    start.r = vary(startColor.r, startColorVariance.r);
    start.g = vary(startColor.g, startColorVariance.g);
    start.b = vary(startColor.b, startColorVariance.b);
    start.a = vary(startColor.a, startColorVariance.a);
    ParticleColor end;
    end.r = vary(finishColor.r, finishColorVariance.r);
    end.g = vary(finishColor.g, finishColorVariance.g);
    end.b = vary(finishColor.b, finishColorVariance.b);
    end.a = vary(finishColor.a, finishColorVariance.a);
    p.color = start;
    p.colorPerSecond = {(end.r - start.r) / p.lifeLeft, (end.g - start.g) / p.lifeLeft, (end.b - start.b) / p.lifeLeft,
                        (end.a - start.a) / p.lifeLeft};

    const float startSize = std::max(0.0f, startParticleSize + startParticleSizeVariance * randomMinus1To1());
    p.size = startSize;
    if (finishParticleSize == -1.0f) {
        p.sizePerSecond = 0.0f;
    } else {
        const float endSize = std::max(0.0f, finishParticleSize + finishParticleSizeVariance * randomMinus1To1());
        p.sizePerSecond = (endSize - startSize) / p.lifeLeft;
    }

    const float startSpin = rotationStart + rotationStartVariance * randomMinus1To1();
    const float endSpin = rotationEnd + rotationEndVariance * randomMinus1To1();
    p.rotation = startSpin;
    p.spinPerSecond = (endSpin - startSpin) / p.lifeLeft;

    if (positionMode == Free)
        p.birthOrigin = worldOrigin();
    else if (positionMode == Relative)
        p.birthOrigin = planePosition;

    const float a = (angle + angleVariance * randomMinus1To1()) * kDegreesToRadians;
    if (emitterType == Gravity) {
        const float s = speed + speedVariance * randomMinus1To1();
        p.velocity = Vec2(std::cos(a), std::sin(a)) * s;
        p.radialPull = radialAcceleration + radialAccelVariance * randomMinus1To1();
        p.tangentialPull = tangentialAcceleration + tangentialAccelVariance * randomMinus1To1();
        if (rotationIsDir) p.rotation = std::atan2(p.velocity.y, p.velocity.x) * -57.29578f;
    } else {
        const float startRadius = maxRadius + maxRadiusVariance * randomMinus1To1();
        const float endRadius = minRadius + minRadiusVariance * randomMinus1To1();
        p.orbitRadius = startRadius;
        p.orbitRadiusPerSecond = minRadius == -1.0f ? 0.0f : (endRadius - startRadius) / p.lifeLeft;
        p.orbitAngle = a;
        p.orbitAnglePerSecond = (rotatePerSecond + rotatePerSecondVariance * randomMinus1To1()) * kDegreesToRadians;
    }
}

void ParticleSystem::restartSystem() {
    emitting = true;
    elapsedTime = 0.0f;
    for (int32_t i = 0; i < liveParticleCount; ++i) particleStates[i].lifeLeft = 0.0f;
    updatedParticleCount = liveParticleCount;
}

// ---- the frame

void ParticleSystem::update(float dt) {
    if (emitting && particlesPerSecond != 0.0f) {
        const float rate = 1.0f / particlesPerSecond;
        if (liveParticleCount < particleCapacity) {
            emitAccumulator += dt;
            while (liveParticleCount < particleCapacity && emitAccumulator > rate) {
                emitParticle();
                emitAccumulator -= rate;
            }
        }
        elapsedTime += dt;
        if (duration != -1.0f && duration < elapsedTime) {
            emitting = false;
            elapsedTime = duration;
            emitAccumulator = 0.0f;
        }
    }

    updatedParticleCount = 0;
    Vec2 current;
    if (positionMode == Free)
        current = worldOrigin();
    else if (positionMode == Relative)
        current = planePosition;
    const Mat4 inverseWorld = getInverseWorldTransform();
    auto toNode = [&inverseWorld](const Vec2& p) {
        Vec4 out;
        inverseWorld.transformVector(Vec4(p.x, p.y, 0.0f, 1.0f), &out);
        return Vec2(out.x, out.y);
    };

    int32_t i = 0;
    while (i < liveParticleCount) {
        ParticleState& p = particleStates[i];
        p.lifeLeft -= dt;
        if (p.lifeLeft > 0.0f) {
            if (emitterType == Gravity) {
                Vec2 radial = p.position;
                if (radial.x != 0.0f || radial.y != 0.0f) radial.normalizeInPlace();
                const Vec2 tangential(-radial.y, radial.x);
                const Vec2 acceleration = radial * p.radialPull + tangential * p.tangentialPull + gravity;
                p.velocity += acceleration * dt;
                p.position += p.velocity * (dt * static_cast<float>(yCoordFlipped));
            } else {
                p.orbitAngle += p.orbitAnglePerSecond * dt;
                p.orbitRadius += p.orbitRadiusPerSecond * dt;
                p.position = Vec2(-(std::cos(p.orbitAngle) * p.orbitRadius),
                                  -(std::sin(p.orbitAngle) * p.orbitRadius * static_cast<float>(yCoordFlipped)));
            }
            p.color.r += p.colorPerSecond.r * dt;
            p.color.g += p.colorPerSecond.g * dt;
            p.color.b += p.colorPerSecond.b * dt;
            p.color.a += p.colorPerSecond.a * dt;
            p.size = std::max(0.0f, p.size + p.sizePerSecond * dt);
            p.rotation += p.spinPerSecond * dt;

            Vec2 drawing = p.position;
            if (positionMode == Free) {
                drawing = p.position - (toNode(current) - toNode(p.birthOrigin));
            } else if (positionMode == Relative) {
                drawing = p.position - (current - p.birthOrigin);
            }
            if (particleBatch) drawing += planePosition;
            writeParticleQuad(&p, drawing);
            ++updatedParticleCount;
            ++i;
            continue;
        }

        const uint32_t slot = p.atlasSlot;
        const int32_t last = liveParticleCount - 1;
        if (i != last) particleStates[i] = particleStates[last];
        if (particleBatch) {
            if (TextureAtlas* atlas = particleBatch->getParticleAtlas()) {
                TexturedQuad& dead = atlas->getQuads()[batchSlot + static_cast<int64_t>(slot)];
                dead.bl.vertices = dead.br.vertices = dead.tl.vertices = dead.tr.vertices = Vec3();
            }
            particleStates[last].atlasSlot = slot;
        }
        --liveParticleCount;
        if (liveParticleCount == 0 && removeWhenFinished) {
            stopEveryFrame();
            // The parent's release must not end this object while its update still runs.
            retain();
            if (parentNode) parentNode->removeChildNode(this, true);
            autorelease();
            return;
        }
    }

    transformChanged = false;
    if (visibleFlag && !particleBatch) afterUpdate();
}

void ParticleSystem::updateWithoutTime() { update(0.0f); }
void ParticleSystem::writeParticleQuad(ParticleState*, const Vec2&) {}
void ParticleSystem::afterUpdate() {}

void ParticleSystem::onEnterScene() {
    Node::onEnterScene();
    scheduleEveryFrameAtPriority(1);
}

void ParticleSystem::onExitScene() {
    stopEveryFrame();
    Node::onExitScene();
}

// ---- transform setters

void ParticleSystem::setHorizontalScale(float scale) {
    transformChanged = true;
    Node::setHorizontalScale(scale);
}
void ParticleSystem::setVerticalScale(float scale) {
    transformChanged = true;
    Node::setVerticalScale(scale);
}
void ParticleSystem::setUniformScale(float scale) {
    transformChanged = true;
    Node::setUniformScale(scale);
}
void ParticleSystem::setRotationDegrees(float degrees) {
    transformChanged = true;
    Node::setRotationDegrees(degrees);
}

// ---- texture and blend

Texture2D* ParticleSystem::getTexture() const { return texture; }

void ParticleSystem::setTexture(Texture2D* value) {
    if (value == texture) return;
    if (value) value->retain();
    if (texture) texture->release();
    texture = value;
    updateBlendForTexture();
}

void ParticleSystem::updateBlendForTexture() {
    if (!texture) return;
    opacityModifiesColor = false;
    if (blend == kBlendAlphaPremultiplied) {
        if (texture->hasPremultipliedAlpha())
            opacityModifiesColor = true;
        else
            blend = kBlendAlphaNonPremultiplied;
    }
}

void ParticleSystem::setBlend(const BlendFunc& value) {
    if (value == blend) return;
    blend = value;
    updateBlendForTexture();
}

const BlendFunc& ParticleSystem::getBlend() const { return blend; }

bool ParticleSystem::isAdditive() const { return blend == kBlendAdditive; }

void ParticleSystem::setAdditive(bool additive) {
    if (additive)
        blend = kBlendAdditive;
    else if (!texture || texture->hasPremultipliedAlpha())
        blend = kBlendAlphaPremultiplied;
    else
        blend = kBlendAlphaNonPremultiplied;
}

void ParticleSystem::setOpacityModifiesColor(bool modifies) { opacityModifiesColor = modifies; }
bool ParticleSystem::isOpacityModifiesColor() const { return opacityModifiesColor; }

ParticleBatch* ParticleSystem::getParticleBatch() const { return particleBatch; }

void ParticleSystem::setParticleBatch(ParticleBatch* batch) {
    if (batch == particleBatch) return;
    particleBatch = batch;
    if (batch) {
        for (int32_t i = 0; i < allocatedCount; ++i) particleStates[i].atlasSlot = static_cast<uint32_t>(i);
    }
}

int32_t ParticleSystem::getParticleCapacity() const { return particleCapacity; }
void ParticleSystem::setParticleCapacity(int32_t count) { particleCapacity = count; }

// ---- plain accessors

bool ParticleSystem::isRemoveWhenFinished() const { return removeWhenFinished; }
void ParticleSystem::setRemoveWhenFinished(bool remove) { removeWhenFinished = remove; }
const Vec2& ParticleSystem::getGravity() const { return gravity; }
void ParticleSystem::setGravity(const Vec2& value) { gravity = value; }
float ParticleSystem::getSpeed() const { return speed; }
void ParticleSystem::setSpeed(float value) { speed = value; }
float ParticleSystem::getSpeedVariance() const { return speedVariance; }
void ParticleSystem::setSpeedVariance(float value) { speedVariance = value; }
float ParticleSystem::getTangentialAcceleration() const { return tangentialAcceleration; }
void ParticleSystem::setTangentialAcceleration(float value) { tangentialAcceleration = value; }
float ParticleSystem::getTangentialAccelVariance() const { return tangentialAccelVariance; }
void ParticleSystem::setTangentialAccelVariance(float value) { tangentialAccelVariance = value; }
float ParticleSystem::getRadialAcceleration() const { return radialAcceleration; }
void ParticleSystem::setRadialAcceleration(float value) { radialAcceleration = value; }
float ParticleSystem::getRadialAccelVariance() const { return radialAccelVariance; }
void ParticleSystem::setRadialAccelVariance(float value) { radialAccelVariance = value; }
bool ParticleSystem::getRotationIsDir() const { return rotationIsDir; }
void ParticleSystem::setRotationIsDir(bool value) { rotationIsDir = value; }
float ParticleSystem::getMaxRadius() const { return maxRadius; }
void ParticleSystem::setMaxRadius(float value) { maxRadius = value; }
float ParticleSystem::getMaxRadiusVariance() const { return maxRadiusVariance; }
void ParticleSystem::setMaxRadiusVariance(float value) { maxRadiusVariance = value; }
float ParticleSystem::getMinRadius() const { return minRadius; }
void ParticleSystem::setMinRadius(float value) { minRadius = value; }
float ParticleSystem::getMinRadiusVariance() const { return minRadiusVariance; }
void ParticleSystem::setMinRadiusVariance(float value) { minRadiusVariance = value; }
float ParticleSystem::getRotatePerSecond() const { return rotatePerSecond; }
void ParticleSystem::setRotatePerSecond(float value) { rotatePerSecond = value; }
float ParticleSystem::getRotatePerSecondVariance() const { return rotatePerSecondVariance; }
void ParticleSystem::setRotatePerSecondVariance(float value) { rotatePerSecondVariance = value; }
bool ParticleSystem::isEmitting() const { return emitting; }

}  // namespace sg
