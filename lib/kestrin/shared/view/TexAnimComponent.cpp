#include "view/TexAnimComponent.h"

#include <algorithm>
#include <cmath>

#include "3d/Mesh.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "common/CLog.h"
#include "common/JsonCache.h"
#include "common/Notif/NC.h"
#include "core/Asset/AssetDescriptor.h"
#include "core/DeviceConfig.h"
#include "core/ImageManager.h"
#include "renderer/GLProgramState.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "view/MaterialFactory.h"
#include "view/Model3D.h"
#include "view/Model3DNotes.h"
#include "view/TexAnimInfo.h"

namespace Vrn {
namespace {

constexpr const char* kKey = "texAnim";

int playspaceVariant()
{
    return DeviceConfig::getInstance().lowResPlayspaceAssets() ? 1 : 0;
}

}  // namespace

TexAnimComponent::TexAnimComponent(const TexAnimInfo* info, Model3D* model, const std::string& meshName)
    : MeshModifyComponent(model, meshName), m_info(info)
{
    setFramesPerSecond(30.0f);
    Notif::NC<Notif::Generic>::instance().subscribe<Model3DLoadedNote>(LifetimeCallback<void(const Model3DLoadedNote&)>(
        [](TexAnimComponent& self, const Model3DLoadedNote& note) {
            if (note.m_model == self.m_model) self.setupMesh();
        },
        *this));
    const std::set<std::string> needed = m_info->neededFiles();
    if (needed.empty()) {
        loadFrames();
        return;
    }
    for (const std::string& file : needed) {
        Download::enqueue(AssetDescriptor(ImageManager::stripCompressedSuffix(file), playspaceVariant(), 0),
                          Download::Callback([](TexAnimComponent& self, const Download::Result& r) { self.onDownloaded(r); }, *this),
                          5);
    }
}

TexAnimComponent::~TexAnimComponent()
{
    m_lifetime.release();
    Download::cancelForOwner(this);
    getScheduler()->unscheduleTarget(this);
    if (m_savedTexture) m_savedTexture->release();
    if (m_savedState) m_savedState->release();
}

bool TexAnimComponent::isModelReady() const
{
    return m_loaded && MeshModifyComponent::isModelReady();
}

void TexAnimComponent::applyToMesh()
{
    sg::Mesh* mesh = getMesh();
    if (!mesh) return;
    mesh->cullFaceMode = sg::DepthModeOff;
    mesh->getMeshCommand().setDepthTest(false);
    mesh->setTransparent(true);
}

void TexAnimComponent::reapplyShader()
{
    sg::Mesh* mesh = getMesh();
    if (!mesh) return;
    MaterialFactory::instance().applyToMesh(mesh, m_info->shaderReplacementId());
    if (sg::GLProgramState* state = mesh->getGLProgramState()) {
        if (mesh->getSkin()) state->setUniformInt("u_animated", 1);
        state->setUniformFloat("alpha", m_model->modelOpacity());
    }
    applyFrame();
}

void TexAnimComponent::setCurrentFrame(int index)
{
    if (m_loaded && !m_frames.empty()) index = std::clamp(index, 0, int(m_frames.size()) - 1);
    m_currentFrame = index;
    applyFrame();
}

void TexAnimComponent::setFramesPerSecond(float fps)
{
    const float period = 1.0f / fps;
    if (std::fabs(period - m_period) < 0.0001f) return;
    m_period = period;
    sg::Scheduler* scheduler = getScheduler();
    scheduler->unscheduleCallback(kKey, this);
    scheduler->scheduleCallback([this](float dt) { update(dt); }, this, m_period, false, kKey);
}

void TexAnimComponent::update(float seconds)
{
    if (!isModelReady()) {
        if (!waitsForModel) m_elapsed += seconds;
        return;
    }
    if (m_currentFrame < 0 || m_currentFrame >= int(m_frames.size())) return;
    if (m_playing) m_elapsed += seconds;
    while (m_elapsed >= m_period) {
        m_elapsed -= m_period;
        ++m_currentFrame;
        if (m_currentFrame >= int(m_frames.size())) {
            complete();
            return;
        }
    }
    applyFrame();
}

void TexAnimComponent::loadFrames()
{
    m_root = !m_info->animJson().isEmpty() ? m_info->animJson() : JsonCache::registry().get(m_info->animJsonFile());
    m_frames.clear();
    if (m_root.getType("frames") == JsonValueType::Array) {
        const JsonArray frames = m_root.getArray("frames");
        for (std::size_t i = 0; i < frames.getSize(); ++i)
            if (frames.getType(i) == JsonValueType::Object) m_frames.push_back(TexAnimFrame::fromJson(frames.getMap(i)));
    }
    if (m_currentFrame >= int(m_frames.size())) m_currentFrame = int(m_frames.size()) - 1;
    if (m_currentFrame < 0) m_currentFrame = 0;
    m_textureFile = m_info->animTexFile().empty() ? m_root.getStringAtPath("meta.image", "") : m_info->animTexFile();
    m_loaded = true;
    setupMesh();
}

void TexAnimComponent::setupMesh()
{
    if (!isModelReady()) return;
    sg::Mesh* mesh = getMesh();
    if (!mesh) {
        m_loaded = false;
        VRN_CLOG("Tex anim %s couldn't find mesh '%s'", m_info->animJsonFile().c_str(), m_meshName.c_str());
        return;
    }
    if (sg::GLProgramState* state = mesh->getGLProgramState()) {
        state->retain();
        if (m_savedState) m_savedState->release();
        m_savedState = state;
    }
    if (sg::Texture2D* texture = mesh->getTexture()) {
        texture->retain();
        if (m_savedTexture) m_savedTexture->release();
        m_savedTexture = texture;
    }
    MaterialFactory::instance().applyToMesh(mesh, m_info->shaderReplacementId());
    const JsonMap size = m_root.getMap("meta").getMap("size");
    m_sheetW = size.getFloatOr("w", 0);
    m_sheetH = size.getFloatOr("h", 0);
    if (sg::GLProgramState* state = mesh->getGLProgramState()) {
        if (mesh->getSkin()) state->setUniformInt("u_animated", 1);
        state->setUniformFloat("alpha", m_model->modelOpacity());
    }
    const ResolvedImage& resolved = ImageManager::getInstance().resolveImage(m_textureFile, playspaceVariant());
    if (resolved.found) {
        if (sg::Texture2D* sheet = sg::Director::getInstance()->getTextureCache()->addImage(resolved.path)) {
            mesh->setTexture(sheet);
            if (sg::GLProgramState* state = mesh->getGLProgramState()) state->setUniformTexture("tex1", sheet);
        }
    }
    applyFrame();
}

void TexAnimComponent::applyFrame()
{
    if (m_currentFrame < 0 || m_currentFrame >= int(m_frames.size())) return;
    sg::Mesh* mesh = getMesh();
    if (!mesh || !mesh->getGLProgramState()) return;
    sg::GLProgramState* state = mesh->getGLProgramState();
    const TexAnimFrame& f = m_frames[std::size_t(m_currentFrame)];
    const float sw = m_sheetW, sh = m_sheetH;
    const float dx = f.rotated ? f.h : f.w;
    const float dy = f.rotated ? f.w : f.h;
    state->setUniformInt("rotated", f.rotated ? 1 : 0);
    if (!f.trimmed) {
        state->setUniformVec2("untrimmedOffset", sg::Vec2(f.x / sw, f.y / sh));
        state->setUniformVec2("untrimmedSize", sg::Vec2(dx / sw, dy / sh));
        state->setUniformVec2("v_trimMinCoord", sg::Vec2(0.0f, 0.0f));
        state->setUniformVec2("v_trimMaxCoord", sg::Vec2(1.0f, 1.0f));
        return;
    }
    if (!f.rotated)
        state->setUniformVec2("untrimmedOffset", sg::Vec2((f.x - f.sourceX) / sw, (f.y - f.sourceY) / sh));
    else
        state->setUniformVec2("untrimmedOffset", sg::Vec2((f.x - (f.sizeH - f.sourceY - dx)) / sw, (f.y - f.sourceX) / sh));
    state->setUniformVec2("untrimmedSize", sg::Vec2(f.sizeW / sw, f.sizeH / sh));
    state->setUniformVec2("v_trimMinCoord", sg::Vec2(f.x / sw, f.y / sh));
    state->setUniformVec2("v_trimMaxCoord", sg::Vec2((f.x + dx) / sw, (f.y + dy) / sh));
}

void TexAnimComponent::onDownloaded(const Download::Result& result)
{
    if (result.error != 0) {
        VRN_CLOG("Failed to download %s", result.fileName ? result.fileName->c_str() : "");
        m_downloadFailed = true;
    }
    if (m_info->neededFiles().empty()) loadFrames();
}

}  // namespace Vrn
