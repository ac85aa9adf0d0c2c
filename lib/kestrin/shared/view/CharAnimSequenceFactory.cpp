#include "view/CharAnimSequenceFactory.h"

namespace Vrn {

CharAnimSequenceFactory& CharAnimSequenceFactory::instance()
{
    static CharAnimSequenceFactory factory;
    return factory;
}

std::shared_ptr<CharActionAnimSequence> CharAnimSequenceFactory::get(std::string_view id)
{
    getConfig(id);
    return m_cache.at(std::string(id));
}

}  // namespace Vrn
