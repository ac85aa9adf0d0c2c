#include "AnimTestSupport.h"

#include <gtest/gtest.h>

#include "3d/Animation3D.h"
#include "3d/Bundle3D.h"
#include "3d/Bundle3DData.h"
#include "3d/Skeleton3D.h"
#include "common/Base64.h"
#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "core/BinaryConfiguration.h"
#include "core/ConfigurationSet.h"
#include "deco/AnimTransitionFactory.h"
#include "deco/Animation3DFactory.h"
#include "support/BsonFromJson.h"
#include "support/TempDir.h"
#include "support/LogCapture.h"
#include "view/Model3DNotes.h"

namespace animtest {

void loadAnimationRecords(const std::string& records)
{
    const std::string bytes = Vrn::TestSupport::bsonFromJson("{\"Animation3D\":" + records + "}");
    Vrn::BinaryConfiguration& configuration = Vrn::BinaryConfiguration::getInstance();
    configuration.clear();
    configuration.addData(Vrn::base64Encode(bytes));
    Vrn::Animation3DFactory::instance().reload();
}

void loadTransitions(const std::string& section)
{
    Vrn::ConfigurationSet& set = Vrn::ConfigurationSet::getInstance();
    if (section.front() == '[')
        set.setSection("AnimTransitionInfo", Vrn::JsonArray(section).node());
    else
        set.setSection("AnimTransitionInfo", Vrn::JsonMap(section).node());
    Vrn::AnimTransitionFactory::instance().reload();
}

std::string clipFile(const std::string& id, float duration, const std::string& bones)
{
    return R"({"version": "0.3", "animations": [{"id": ")" + id + R"(", "length": )" + std::to_string(duration) +
           R"(, "bones": )" + bones + "}]}";
}

sg::Animation3D* makeClip(float duration, const std::string& bones)
{
    Vrn::TestSupport::TempDir dir;
    const std::string path = dir.write("clip.c3t", clipFile("clip", duration, bones)).string();
    sg::Bundle3D* bundle = sg::Bundle3D::create();
    sg::Animation3DData data;
    const bool read = bundle->load(path) && bundle->loadAnimationData("clip", &data);
    sg::Bundle3D::destroy(bundle);
    EXPECT_TRUE(read) << bones;
    auto* animation = new sg::Animation3D();
    animation->buildCurves(data);
    animation->autorelease();
    return animation;
}

int contentErrors(const std::string& format)
{
    return Vrn::TestSupport::contentErrors(format);
}

sg::Skeleton3D* makeSkeleton(const std::vector<std::string>& boneNames)
{
    sg::NodeDataList records;
    for (const std::string& name : boneNames) {
        auto* bone = new sg::NodeData();
        bone->id = name;
        records.skeleton.push_back(bone);
    }
    return sg::Skeleton3D::create(records.skeleton);
}

void RiggedModel::rig(sg::Skeleton3D* skeleton)
{
    if (skeleton) skeleton->retain();
    if (skeleton_) skeleton_->release();
    skeleton_ = skeleton;
    m_loadState = Loaded;
}

void RiggedModel::reload(sg::Skeleton3D* skeleton)
{
    rig(skeleton);
    Vrn::Notif::NC<Vrn::Notif::Generic>::instance().post(Vrn::Model3DLoadedNote{this});
}

}  // namespace animtest
