#include "Campus.h"

#include "ZOPlayer.h"

namespace Vrn {

bool Campus::isRemote() const { return m_owner && m_owner->isRemote(); }

}  // namespace Vrn
