#include "view/ShaderInfo.h"

#include "common/CLog.h"
#include "core/FileCacheManager.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"

namespace Vrn {

ShaderInfo::ShaderInfo(std::string id, std::string vertexShader, std::string fragmentShader)
    : m_id(std::move(id)), m_vertexShader(std::move(vertexShader)), m_fragmentShader(std::move(fragmentShader))
{
}

void ShaderInfo::readJson(const JsonMap& json)
{
    m_id = json.getString("id");
    m_sceneShaderId = json.getString("sceneShaderId");
    m_vertexShader = json.getString("vertexShader");
    m_fragmentShader = json.getString("fragmentShader");
}

sg::GLProgram* ShaderInfo::program() const
{
    sg::GLProgramCache* cache = sg::GLProgramCache::getInstance();
    if (!m_sceneShaderId.empty()) return cache->getProgram(m_sceneShaderId);
    if (sg::GLProgram* cached = cache->getProgram(m_id)) return cached;

    // Downloaded sources may be missing or not compile on this driver: that is bad content,
    // not a reason to stop.
    FileCacheManager& files = FileCacheManager::getInstance();
    std::string vertex, fragment;
    if (!files.readFile(vertex, m_vertexShader)) {
        VRN_CLOG("failed to read %s", m_vertexShader.c_str());
        return nullptr;
    }
    if (!files.readFile(fragment, m_fragmentShader)) {
        VRN_CLOG("failed to read %s", m_fragmentShader.c_str());
        return nullptr;
    }
    auto* program = new sg::GLProgram();
    program->reset();
    if (!program->initWithByteArrays(vertex.c_str(), fragment.c_str()) || !program->link()) {
        program->reset();
        program->release();
        VRN_CLOG("Failed building shader program %s", m_id.c_str());
        return nullptr;
    }
    program->updateUniforms();
    cache->addGLProgram(program, m_id);
    program->autorelease();
    return program;
}

}  // namespace Vrn
