#include "ZOTip.h"

namespace Vrn {

ZOTip::~ZOTip() = default;

}  // namespace Vrn
