#include "ActionGroupFactory.h"

namespace Vrn {

ActionGroupFactory& ActionGroupFactory::instance()
{
    static ActionGroupFactory factory;
    return factory;
}

}  // namespace Vrn
