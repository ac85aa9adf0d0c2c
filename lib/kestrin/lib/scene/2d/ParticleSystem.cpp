#include "2d/ParticleSystem.h"

#include "renderer/Texture2D.h"

namespace sg {

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() {
    if (m_texture) m_texture->release();
}

}  // namespace sg
