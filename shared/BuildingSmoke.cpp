#include "BuildingSmoke.h"

#include <new>
#include <utility>

#include "Building.h"
#include "BuildingInfo.h"
#include "BuildingSprite.h"
#include "2d/ActionInstant.h"
#include "3d/Mesh.h"
#include "common/DLog.h"
#include "common/Lifetime.h"
#include "common/Scene/IsoMath.h"
#include "view/Model3D.h"
#include "view/Model3DConfigFactory.h"
#include "view/TexAnimComponent.h"
#include "view/TexAnimFactory.h"

namespace Vrn {

const sg::Vec3 BuildingSmoke::kGroundOffset{100.0f, 20.0f, -200.0f};
const sg::Vec3 BuildingSmoke::kSphereOffset{-100.0f, 20.0f, -150.0f};

float BuildingSmoke::scaleFor(float width, float height)
{
    return (width + height) * 0.1f;
}

Model3D* BuildingSmoke::startPuff(const char* record, const char* effect, sg::Node* parent,
                                  std::function<void()> completion)
{
    TexAnimFactory& animations = TexAnimFactory::instance();
    if (!parent || !animations.hasConfig(record)) {
        VRN_LOG_ERROR("No smoke record '%s'", record);
        if (completion) completion();
        return nullptr;
    }
    const TexAnimInfo* animation = animations.getConfig(record);
    auto* model = new (std::nothrow) Model3D();
    if (!model) {
        if (completion) completion();
        return nullptr;
    }
    model->autorelease();
    parent->attachChild(model);
    // Depth testing stays off for the meshes the load brings.
    model->loadModel(Model3DConfigFactory::instance().configForName(animation->modelId()),
                     Model3D::Completion([](Model3D& self, Model3D*, Model3DDownloadResult) {
                         self.setDepthTestMode(sg::DepthModeOff, true);
                     },
                                         *model));
    model->setDepthTestMode(sg::DepthModeOff, true);
    scene_ptr<TexAnimComponent> component = model->addTexAnimComponent(effect, animation, "");
    // The component calls back from its own update: the model goes one step later, so the
    // component is not destroyed under its caller.
    const std::string key = effect;
    component->setOnComplete([model, key, completion = std::move(completion)] {
        model->runNodeAction(sg::CallFunc::make([model, key, completion] {
            // The cleanup ends this action too: only copies are used after it.
            const scene_ptr<Model3D> hold(model);
            const std::string effect = key;
            const std::function<void()> done = completion;
            hold->removeMeshComponent(effect);
            hold->detachFromParentWithCleanup(true);
            if (done) done();
        }));
    });
    return model;
}

void BuildingSmoke::play(Building& building, sg::Node* parent, std::function<void()> completion)
{
    const sg::Size footprint = building.getFootprint();
    const float s = scaleFor(footprint.width, footprint.height);
    const sg::Vec3 base = playSpaceTo3D(building.getFarCorner(), 0.0f);

    if (Model3D* ground = startPuff(kGroundRecord, kGroundEffect, parent, {})) {
        ground->setUniformScale(s);
        ground->setPosition3D(base + kGroundOffset);
    }
    if (Model3D* sphere = startPuff(kSphereRecord, kSphereEffect, parent, std::move(completion))) {
        sphere->setUniformScale(s);
        sphere->setVerticalScale(s * kSphereHeightFactor);
        sphere->setPosition3D(base + kSphereOffset);
        sphere->setRotation3D(sg::Vec3(0.0f, kSphereYaw, 0.0f));
    }
}

void BuildingSprite::doSmokeAnimation(std::function<void()> callback)
{
    // The completion reaches the caller only while this sprite lives.
    std::weak_ptr<Lifetime::tag> alive = lifetime().token();
    auto bound = [alive, callback = std::move(callback)] {
        if (callback && !alive.expired()) callback();
    };
    const BuildingInfo* info = m_building->getBuildingInfo();
    if (info && !info->m_poofBuildingReveal) {
        bound();
        return;
    }
    BuildingSmoke::play(*m_building, getParentNode(), std::move(bound));
}

}  // namespace Vrn
