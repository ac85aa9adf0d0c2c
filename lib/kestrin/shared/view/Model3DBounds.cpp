// The spatial side of Model3D: the transform cache, the configured and culling boxes, the bounds
// history, exclusion meshes and level 0's sub-boxes.

#include <chrono>
#include <cstring>
#include <limits>

#include "3d/Mesh.h"
#include "common/DLog.h"
#include "view/Model3D.h"
#include "view/Model3DConfig.h"

namespace Vrn {
namespace {

std::function<int64_t()>& boundsClock()
{
    static std::function<int64_t()> clock;
    return clock;
}

bool sameMatrix(const sg::Mat4& a, const sg::Mat4& b)
{
    return std::memcmp(a.m, b.m, sizeof a.m) == 0;
}

}  // namespace

void Model3D::setBoundsClock(std::function<int64_t()> clock)
{
    boundsClock() = std::move(clock);
}

int64_t Model3D::nowMilliseconds()
{
    if (boundsClock()) return boundsClock()();
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return micros.count() / 1000;
}

void Model3D::refreshTransformCache()
{
    const sg::Mat4 world = getWorldTransform();
    const bool changed = !sameMatrix(world, worldBoxTransform_);
    if (changed || worldBoxDirty_) {
        if (!m_config->lods().empty()) transformedBounds(world);
        m_boundsDirty = true;
        recordWorldBounds();
    }
    if (changed || worldBoxDirty_ || m_forceCullingUpdate)
        updateCulling(m_cullingBox, m_localCullingBox, world, m_aabbExclusionMeshes, sg::Vec3(0.0f, 0.0f, 0.0f));
    worldBoxDirty_ = false;
    worldBoxTransform_ = world;
}

void Model3D::transformedBounds(const sg::Mat4& transform)
{
    const Model3DLod& level = currentLod();
    m_worldBox = level.touchAABB ? *level.touchAABB : level.boundingBox;
    if (!m_worldBox.isEmpty()) {
        const sg::Vec3& pad = m_touchPadding;
        m_worldBox.min = sg::Vec3(m_worldBox.min.x - pad.x, m_worldBox.min.y - pad.y, m_worldBox.min.z - pad.z);
        m_worldBox.max = sg::Vec3(m_worldBox.max.x + pad.x, m_worldBox.max.y + pad.y, m_worldBox.max.z + pad.z);
    }
    m_worldBox.transform(transform);
}

bool Model3D::updateCulling(sg::AABB& out, sg::AABB& localOut, const sg::Mat4& transform,
                            const std::vector<std::string>& excluded, const sg::Vec3& growth)
{
    if (!worldBoxDirty_ && sameMatrix(transform, worldBoxTransform_)) return false;
    out.makeEmpty();
    if (meshes_.empty() && getChildNodesConst().empty() && !localOut.isEmpty()) {
        out = localOut;
    } else if (m_loadState == Loaded) {
        for (sg::Mesh* mesh : meshes_) {
            if (!mesh->isVisible()) continue;
            if (std::find(excluded.begin(), excluded.end(), mesh->getName()) != excluded.end()) continue;
            out.merge(mesh->getAABB());
        }
        for (sg::Node* child : getChildNodesConst()) out.merge(child->getSubtreeAABB(excluded, m_forceCullingUpdate));
        if (!out.isEmpty()) {
            out.min = sg::Vec3(out.min.x - growth.x, out.min.y - growth.y, out.min.z - growth.z);
            out.max = sg::Vec3(out.max.x + growth.x, out.max.y + growth.y, out.max.z + growth.z);
        }
        localOut = out;
    } else if (!m_config->lods().empty()) {
        out = m_config->lod(0).boundingBox;
    }
    if (out.isEmpty()) return false;
    out.transform(transform);
    if (m_boundsHistoryWindow != 0) {
        const int64_t now = nowMilliseconds();
        m_boundsHistory.emplace_front(now, out);
        while (!m_boundsHistory.empty() && m_boundsHistory.back().first < now - m_boundsHistoryWindow)
            m_boundsHistory.pop_back();
    }
    return true;
}

void Model3D::recordWorldBounds()
{
    if (m_worldBox.isEmpty() || m_boundsHistoryWindow == 0) return;
    const int64_t now = nowMilliseconds();
    m_boundsHistory.emplace_front(now, m_worldBox);
    std::erase_if(m_boundsHistory, [&](const auto& entry) { return entry.first < now - m_boundsHistoryWindow; });
}

const sg::AABB& Model3D::currentBounds(bool refresh)
{
    if (refresh) refreshTransformCache();
    if (!m_boundsHistory.empty()) m_worldBox.merge(m_boundsHistory.back().second);
    return m_worldBox;
}

void Model3D::setBoundsHistoryWindow(int64_t milliseconds)
{
    m_boundsHistoryWindow = milliseconds;
    if (milliseconds == 0) m_boundsHistory.clear();
}

const std::vector<sg::AABB>& Model3D::worldSubBoundingBoxes()
{
    if (!m_boundsDirty) return m_worldSubBoundingBoxes;
    m_boundsDirty = false;
    const Model3DLod& first = m_config->lod(0);
    if (first.subBoundingBoxes.empty()) return m_worldSubBoundingBoxes;
    m_worldSubBoundingBoxes.clear();
    const sg::Mat4 world = getWorldTransform();
    for (sg::AABB box : first.subBoundingBoxes) {
        box.transform(world);
        m_worldSubBoundingBoxes.push_back(box);
    }
    return m_worldSubBoundingBoxes;
}

void Model3D::setAnimationGrowth(const sg::Vec3& growth)
{
    if (growth.x == m_animationGrowth.x && growth.y == m_animationGrowth.y && growth.z == m_animationGrowth.z) return;
    m_animationGrowth = growth;
    refreshTransformCache();
}

void Model3D::rebuildAabbExclusionMeshes()
{
    const std::vector<std::string> shadowMeshes = currentLod().materialsUsingShader("Shadow");
    m_aabbExclusionMeshes.clear();
    if (shadowMeshes.size() + m_userExclusionMeshes.size() >= m_aabbExclusionMeshes.max_size())
        VRN_FAIL("Combined size of shadowMeshes (%zu) and userExclusionMeshes (%zu) is larger than the max size of "
                 "aabbExclusionMeshes (%zu)",
                 shadowMeshes.size(), m_userExclusionMeshes.size(), m_aabbExclusionMeshes.max_size());
    m_aabbExclusionMeshes = shadowMeshes;
    for (const auto& [name, count] : m_userExclusionMeshes) m_aabbExclusionMeshes.push_back(name);
    worldBoxDirty_ = true;
}

void Model3D::addUserExclusionMesh(const std::string& name)
{
    if (m_userExclusionMeshes[name]++ == 0) rebuildAabbExclusionMeshes();
}

void Model3D::removeUserExclusionMesh(const std::string& name)
{
    int& count = m_userExclusionMeshes[name];
    const int before = count--;
    if (before <= 1) {
        m_userExclusionMeshes.erase(name);
        rebuildAabbExclusionMeshes();
    }
}

}  // namespace Vrn
