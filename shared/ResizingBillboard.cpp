#include "ResizingBillboard.h"

#include <cmath>

#include "2d/Camera.h"
#include "base/Director.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace Vrn {

ResizingBillboard* ResizingBillboard::create(const std::string& imageFile, int mode)
{
    sg::Texture2D* texture = sg::Director::getInstance()->getTextureCache()->addImage(imageFile);
    if (!texture) return nullptr;
    auto* billboard = new (std::nothrow) ResizingBillboard();
    if (!billboard) return nullptr;
    if (!billboard->initFromTexture(texture)) {
        delete billboard;
        return nullptr;
    }
    billboard->setMode(mode);
    billboard->m_screenSize = billboard->getContentSize();
    billboard->autorelease();
    return billboard;
}

void ResizingBillboard::setTextureFile(const std::string& path)
{
    setTextureFromFile(path);
}

void ResizingBillboard::visitNode(sg::Renderer* renderer, const sg::Mat4& parentTransform, uint32_t parentFlags)
{
    // Points per world unit at this distance, from the visiting camera's projection.
    sg::Camera* camera = sg::Camera::getVisitingCamera();
    const sg::Size& content = getContentSize();
    if (camera && content.height > 0.0f && m_screenSize.height > 0.0f) {
        const sg::Mat4& projection = camera->getProjectionMatrix();
        const sg::Mat4 cameraWorld = camera->getWorldTransform();
        const sg::Vec3 cameraAt(cameraWorld.m[12], cameraWorld.m[13], cameraWorld.m[14]);
        const sg::Vec3 here(parentTransform.m[12], parentTransform.m[13], parentTransform.m[14]);
        sg::Vec3 forward;
        cameraWorld.transformVector(0.0f, 0.0f, -1.0f, 0.0f, &forward);
        forward.normalize();
        const bool perspective = projection.m[15] == 0.0f;
        const sg::Vec3 toHere = here + getPosition3D() - cameraAt;
        const float depth = perspective ? toHere.dot(forward) : 1.0f;
        const float windowHeight = sg::Director::getInstance()->getWindowSize().height;
        const float parentScale =
            sg::Vec3(parentTransform.m[4], parentTransform.m[5], parentTransform.m[6]).length();
        if (depth > 0.0f && parentScale > 0.0f && projection.m[5] != 0.0f) {
            const float pointsPerUnit = std::fabs(projection.m[5]) * windowHeight * 0.5f / depth;
            setUniformScale(m_screenSize.height / (content.height * pointsPerUnit * parentScale));
        }
    }
    sg::BillBoard::visitNode(renderer, parentTransform, parentFlags);
}

}  // namespace Vrn
