#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "2d/ParticleSystemQuad.h"
#include "SpriteTestSupport.h"
#include "platform/FileUtils.h"
#include "renderer/Renderer.h"
#include "support/TempDir.h"

namespace {

using spritetest::SpriteTest;

sg::ValueMap effect(int maxParticles = 100, float lifespan = 2.0f) {
    return sg::ValueMap{{"maxParticles", sg::Value(maxParticles)},
                        {"particleLifespan", sg::Value(lifespan)},
                        {"duration", sg::Value(-1.0f)},
                        {"startParticleSize", sg::Value(4.0f)},
                        {"finishParticleSize", sg::Value(2.0f)},
                        {"startColorAlpha", sg::Value(1.0f)},
                        {"emitterType", sg::Value(0)}};
}

std::string base64(const std::string& bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out += alphabet[(v >> s) & 63];
    }
    if (i + 1 == bytes.size()) {
        const uint32_t v = uint8_t(bytes[i]) << 16;
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == bytes.size()) {
        const uint32_t v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8);
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += "=";
    }
    return out;
}

std::string deflated(const std::string& bytes) {
    uLongf size = compressBound(bytes.size());
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
    out.resize(size);
    return out;
}

// Records the drawing positions handed to the quad hook.
class Recorder : public sg::ParticleSystem {
public:
    static Recorder* make(const sg::ValueMap& d) {
        auto* system = new Recorder();
        system->initFromDictionary(d);
        system->autorelease();
        return system;
    }
    void writeParticleQuad(sg::ParticleState*, const sg::Vec2& position) override { positions.push_back(position); }
    std::vector<sg::Vec2> positions;
    sg::ParticleState* states() { return particleStates; }
};

TEST_F(SpriteTest, ParticleCapacityAndEmissionRate) {
    sg::ParticleSystemQuad* plain = sg::ParticleSystemQuad::make();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getParticleCapacity(), 150);
    EXPECT_EQ(plain->getDescriptionText(), "<ParticleSystemQuad | Tag = -1, Total Particles = 150>");

    sg::ParticleSystemQuad* system = sg::ParticleSystemQuad::makeFromDictionary(effect(100, 2), "");
    ASSERT_NE(system, nullptr);
    EXPECT_FLOAT_EQ(system->getParticlesPerSecond(), 50.0f);
    EXPECT_EQ(system->getYCoordFlipped(), 1);
    system->update(0.1f);
    EXPECT_EQ(system->getLiveParticleCount(), 4);  // 0.1 s at 0.02 s each, the last one still owed
}

TEST_F(SpriteTest, DurationStopsEmissionOnTheFirstUpdatePastIt) {
    sg::ValueMap d = effect();
    Recorder* forever = Recorder::make(d);
    for (int i = 0; i < 20; ++i) forever->update(0.1f);
    EXPECT_TRUE(forever->isEmitting());

    d["duration"] = sg::Value(0.5f);
    Recorder* limited = Recorder::make(d);
    for (int i = 0; i < 5; ++i) limited->update(0.1f);
    EXPECT_TRUE(limited->isEmitting());
    limited->update(0.1f);
    EXPECT_FALSE(limited->isEmitting());
    EXPECT_EQ(limited->getElapsedTime(), 0.5f);
}

TEST_F(SpriteTest, ConstantSizeDrawsOneRandomNumberFewer) {
    auto drawsAfterEmission = [](float finishSize) {
        sg::ValueMap d = effect();
        d["finishParticleSize"] = sg::Value(finishSize);
        Recorder* system = Recorder::make(d);
        std::srand(7);
        system->emitParticle();
        return std::rand();
    };
    const int constant = drawsAfterEmission(-1.0f);
    const int shrinking = drawsAfterEmission(2.0f);
    std::srand(7);
    std::vector<int> sequence;
    for (int i = 0; i < 64; ++i) sequence.push_back(std::rand());
    const auto at = [&](int v) { return std::find(sequence.begin(), sequence.end(), v) - sequence.begin(); };
    EXPECT_EQ(at(shrinking), at(constant) + 1);

    sg::ValueMap d = effect();
    d["finishParticleSize"] = sg::Value(-1.0f);
    Recorder* system = Recorder::make(d);
    system->emitParticle();
    EXPECT_EQ(system->getParticleStates()[0].sizePerSecond, 0.0f);
}

TEST_F(SpriteTest, DescriptionReadingRules) {
    sg::ValueMap bad = effect();
    bad["emitterType"] = sg::Value(2);
    EXPECT_EQ(sg::ParticleSystemQuad::makeFromDictionary(bad, ""), nullptr);

    sg::ValueMap named = effect();
    named["configName"] = sg::Value("fire");
    named["blendFuncSource"] = sg::Value(770.9f);
    named["blendFuncDestination"] = sg::Value(1);
    Recorder* system = Recorder::make(named);
    EXPECT_EQ(system->getBlend().src, 770u);
    EXPECT_TRUE(system->isAdditive());

    sg::ValueMap radius = effect();
    radius["emitterType"] = sg::Value(1);
    radius["configName"] = sg::Value("ring");
    radius["maxRadius"] = sg::Value(40.7f);
    radius["minRadius"] = sg::Value(-1);
    Recorder* ring = Recorder::make(radius);
    EXPECT_FLOAT_EQ(ring->getMaxRadius(), 40.0f);
    ring->emitParticle();
    EXPECT_EQ(ring->getParticleStates()[0].orbitRadiusPerSecond, 0.0f);
}

TEST_F(SpriteTest, TextureNamesAreTakenRelativeToTheDirectory) {
    Vrn::TestSupport::TempDir dir;
    dir.write("fx/fire.png", spritetest::makePng(8, 8));
    dir.write("particles/fire.png", spritetest::makePng(16, 16));
    const std::string root = dir.path().string() + "/";
    struct Case {
        std::string name, directory;
        int width;
    };
    for (const Case& c : {Case{"particles/fire.png", root + "fx/", 8}, Case{root + "particles/fire.png", root + "particles/", 16},
                          Case{"fire.png", root + "fx/", 8}}) {
        sg::ValueMap d = effect();
        d["textureFileName"] = sg::Value(c.name);
        sg::ParticleSystemQuad* system = sg::ParticleSystemQuad::makeFromDictionary(d, c.directory);
        ASSERT_NE(system, nullptr) << c.name;
        ASSERT_NE(system->getTexture(), nullptr) << c.name;
        EXPECT_EQ(system->getTexture()->getPixelsWide(), c.width) << c.name;
    }
}

TEST_F(SpriteTest, EmbeddedTextureDataFromAPropertyList) {
    Vrn::TestSupport::TempDir dir;
    const std::string png = spritetest::makePng(4, 2);
    const std::string body =
        "<key>maxParticles</key><integer>10</integer><key>particleLifespan</key><real>1</real>"
        "<key>emitterType</key><integer>0</integer><key>textureFileName</key><string>missing.png</string>"
        "<key>textureImageData</key><string>" +
        base64(deflated(png)) + "</string>";
    const std::string path = dir.write("effect.plist", spritetest::plist(body)).string();
    const sg::ValueMap d = sg::FileUtils::getInstance()->readDictionaryFile(path);
    ASSERT_FALSE(d.empty());
    sg::ParticleSystemQuad* system = sg::ParticleSystemQuad::makeFromDictionary(d, "");
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 4);

    for (const std::string& broken : {std::string("!!!!"), base64("not a zlib stream"), base64(deflated("not an image"))}) {
        sg::ValueMap copy = d;
        copy["textureFileName"] = sg::Value("other.png");
        copy["textureImageData"] = sg::Value(broken);
        EXPECT_EQ(sg::ParticleSystemQuad::makeFromDictionary(copy, ""), nullptr) << broken;
    }
}

TEST_F(SpriteTest, FlippedYMirrorsTheMotion) {
    for (int flipped : {1, -1}) {
        sg::ValueMap d = effect(1, 10);
        d["speed"] = sg::Value(10.0f);
        d["angle"] = sg::Value(90.0f);
        d["yCoordFlipped"] = sg::Value(flipped);
        Recorder* system = Recorder::make(d);
        system->emitParticle();
        system->update(1.0f);
        ASSERT_EQ(system->getLiveParticleCount(), 1);
        EXPECT_NEAR(system->getParticleStates()[0].position.y, 10.0f * flipped, 1e-3f);
    }
}

TEST_F(SpriteTest, PositionModesAndMovingEmitters) {
    sg::ValueMap d = effect(1, 10);
    for (int mode : {sg::ParticleSystem::Free, sg::ParticleSystem::Relative, sg::ParticleSystem::Grouped}) {
        sg::Node* parent = sg::Node::make();
        Recorder* system = Recorder::make(d);
        system->setPositionMode(mode);
        parent->attachChild(system);
        system->emitParticle();
        ASSERT_EQ(system->getLiveParticleCount(), 1);
        system->setPositionXY(30, 0);    // the emitter moves within its parent
        parent->setPositionXY(0, 100);   // and the parent moves too
        system->positions.clear();
        system->update(0.01f);
        ASSERT_EQ(system->positions.size(), 1u);
        const sg::Vec2 drawn = system->positions[0];
        if (mode == sg::ParticleSystem::Free) {
            EXPECT_NEAR(drawn.x, -30.0f, 1e-3f);  // stays put in the world
            EXPECT_NEAR(drawn.y, -100.0f, 1e-3f);
        } else if (mode == sg::ParticleSystem::Relative) {
            EXPECT_NEAR(drawn.x, -30.0f, 1e-3f);  // follows the parent only
            EXPECT_NEAR(drawn.y, 0.0f, 1e-3f);
        } else {
            EXPECT_NEAR(drawn.x, 0.0f, 1e-3f);
            EXPECT_NEAR(drawn.y, 0.0f, 1e-3f);
        }
    }
}

class Tracked : public sg::ParticleSystem {
public:
    explicit Tracked(bool* gone) : gone(gone) {}
    ~Tracked() override { *gone = true; }
    bool* gone;
};

TEST_F(SpriteTest, SystemThatRemovesItselfOutlivesItsUpdate) {
    bool gone = false;
    sg::Node* parent = sg::Node::make();
    auto* system = new Tracked(&gone);
    sg::ValueMap d = effect(1, 0.5f);
    d["duration"] = sg::Value(0.1f);
    system->initFromDictionary(d);
    system->setRemoveWhenFinished(true);
    parent->attachChild(system);
    system->release();  // the parent holds it

    system->emitParticle();
    ASSERT_EQ(system->getLiveParticleCount(), 1);
    system->update(1.0f);  // the only particle dies
    EXPECT_EQ(parent->getChildCount(), 0u);
    EXPECT_FALSE(gone);
    sg::ReleasePoolStack::getInstance()->topPool()->drain();
    EXPECT_TRUE(gone);
}

TEST_F(SpriteTest, DyingParticleIsReplacedByTheLastAndUpdatedInTheSamePass) {
    Recorder* system = Recorder::make(effect(3, 10));
    for (int i = 0; i < 3; ++i) system->emitParticle();
    system->states()[0].lifeLeft = 0.05f;
    system->states()[2].size = 99.0f;
    system->states()[2].sizePerSecond = 10.0f;
    system->update(0.1f);
    EXPECT_EQ(system->getLiveParticleCount(), 2);
    EXPECT_EQ(system->getUpdatedParticleCount(), 2);
    EXPECT_FLOAT_EQ(system->getParticleStates()[0].size, 100.0f);
}

// ---- quads

class QuadProbe : public sg::ParticleSystemQuad {
public:
    static QuadProbe* make(int capacity) {
        auto* system = new QuadProbe();
        system->initForCapacity(capacity);
        system->autorelease();
        return system;
    }
    void setModifies(bool modifies) { opacityModifiesColor = modifies; }
};

TEST_F(SpriteTest, ParticleQuadCornersAndColours) {
    QuadProbe* system = QuadProbe::make(4);
    sg::ParticleState p{};
    p.size = 10;
    p.color = {1, 0.5f, 0, 0.5f};
    system->writeParticleQuad(&p, sg::Vec2(100, 50));
    const sg::TexturedQuad& q = system->getParticleQuads()[0];
    EXPECT_FLOAT_EQ(q.bl.vertices.x, 95);
    EXPECT_FLOAT_EQ(q.bl.vertices.y, 45);
    EXPECT_FLOAT_EQ(q.tr.vertices.x, 105);
    EXPECT_FLOAT_EQ(q.tr.vertices.y, 55);
    EXPECT_EQ(q.bl.colors.r, 255);
    EXPECT_EQ(q.bl.colors.g, 127);
    EXPECT_EQ(q.bl.colors.a, 127);

    p.rotation = 90;
    system->setModifies(true);
    system->writeParticleQuad(&p, sg::Vec2(100, 50));
    EXPECT_NEAR(q.bl.vertices.x, 95, 1e-4f);
    EXPECT_NEAR(q.bl.vertices.y, 55, 1e-4f);
    EXPECT_EQ(q.bl.colors.r, 127);
    EXPECT_EQ(q.bl.colors.g, 63);
    EXPECT_EQ(q.bl.colors.b, 0);
    EXPECT_EQ(q.bl.colors.a, 127);

    const uint16_t* indices = system->getQuadIndices();
    const uint16_t expected[6] = {4, 5, 6, 7, 6, 5};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(indices[6 + i], expected[i]);
}

TEST_F(SpriteTest, ParticleTextureCoordinatesComeFromTheRectangle) {
    QuadProbe* system = QuadProbe::make(2);
    system->setTextureAndArea(makeTexture(128, 128), sg::Rect(0, 0, 64, 64));
    const sg::TexturedQuad& q = system->getParticleQuads()[1];
    EXPECT_FLOAT_EQ(q.bl.texCoords.u, 0.0f);
    EXPECT_FLOAT_EQ(q.bl.texCoords.v, 0.5f);
    EXPECT_FLOAT_EQ(q.tr.texCoords.u, 0.5f);
    EXPECT_FLOAT_EQ(q.tr.texCoords.v, 0.0f);
}

TEST_F(SpriteTest, ParticleCapacityChanges) {
    sg::ParticleSystemQuad* system = sg::ParticleSystemQuad::makeFromDictionary(effect(10, 1), "");
    system->update(0.25f);
    ASSERT_GT(system->getLiveParticleCount(), 0);
    const sg::TexturedQuad* quads = system->getParticleQuads();
    system->setParticleCapacity(5);
    EXPECT_EQ(system->getParticleCapacity(), 5);
    EXPECT_EQ(system->getParticleQuads(), quads);
    EXPECT_FLOAT_EQ(system->getParticlesPerSecond(), 5.0f);

    system->setParticleCapacity(40);
    EXPECT_EQ(system->getParticleCapacity(), 40);
    EXPECT_FLOAT_EQ(system->getParticlesPerSecond(), 40.0f);
    EXPECT_EQ(system->getParticleStates()[0].size, 0.0f);  // zero-filled
    system->update(0.0f);  // the lost particles retire; only fresh ones remain
    for (int i = 0; i < system->getLiveParticleCount(); ++i) EXPECT_FLOAT_EQ(system->getParticleStates()[i].lifeLeft, 1.0f);
}

TEST_F(SpriteTest, ParticleSystemQueuesItsQuadsOnlyWhenItWroteSome) {
    sg::ParticleSystemQuad* system = sg::ParticleSystemQuad::makeFromDictionary(effect(10, 1), "");
    sg::Renderer* renderer = director->getRenderer();
    const std::size_t before = renderer->queuedCommandCount();
    system->draw(renderer, sg::Mat4::IDENTITY, 0);
    EXPECT_EQ(renderer->queuedCommandCount(), before);
    system->update(0.5f);
    system->draw(renderer, sg::Mat4::IDENTITY, 0);
    EXPECT_EQ(renderer->queuedCommandCount(), before + 1);
    renderer->clean();
}

}  // namespace
