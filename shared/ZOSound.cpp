#include "ZOSound.h"

#include "common/JsonMap.h"

namespace Vrn {

void ZOSound::initFromJson(const JsonMap& config)
{
    soundId = config.getString("soundId");
    filename = config.getString("filename");
    startPosition = config.getFloatOr("startPosition", 0.0f);
    endPosition = config.getFloatOr("endPosition", 0.0f);
    loops = config.getIntOr("loops", 1);
    weight = config.getIntOr("weight", 0);
    needed = config.getIntOr("needed", 0) != 0;
}

}  // namespace Vrn
