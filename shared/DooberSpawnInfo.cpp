#include "DooberSpawnInfo.h"

namespace Vrn {

DooberSpawnInfo::DooberSpawnInfo(const TiledEntity* originEntity_, DooberSpaceType spaceType_, const sg::Vec3& origin_,
                                 int64_t amount_, const std::string& image_, FloaterType floaterType_,
                                 const std::string& itemId_, float autocollectTime_, const std::string& collectAction_,
                                 const std::string& collectActionParam_)
    : originEntity(originEntity_),
      origin(origin_),
      scatter(true),
      amount(amount_),
      image(image_),
      floaterType(floaterType_),
      itemId(itemId_),
      autocollectTime(autocollectTime_),
      collectAction(collectAction_),
      collectActionParam(collectActionParam_),
      spaceType(spaceType_)
{
}

DooberSpawnInfo::DooberSpawnInfo(const TiledEntity* originEntity_, DooberSpaceType spaceType_, const sg::Vec3& origin_,
                                 const sg::Vec3& target_, int64_t amount_, const std::string& image_,
                                 FloaterType floaterType_, const std::string& itemId_, float autocollectTime_,
                                 const std::string& collectAction_, const std::string& collectActionParam_)
    : DooberSpawnInfo(originEntity_, spaceType_, origin_, amount_, image_, floaterType_, itemId_, autocollectTime_,
                      collectAction_, collectActionParam_)
{
    target = target_;
    scatter = false;
}

}  // namespace Vrn
