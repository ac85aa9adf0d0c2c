#include "PowerScoreVC.h"

namespace Vrn {

PowerScoreVC::PowerScoreVC()
{
    setName("PowerScoreVC");
}

}  // namespace Vrn
