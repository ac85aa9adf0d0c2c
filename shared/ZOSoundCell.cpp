#include "ZOSoundCell.h"

namespace Vrn {

ZOSoundCell* ZOSoundCell::create(const std::string& identifier)
{
    auto* cell = new ZOSoundCell(identifier);
    cell->init();
    cell->autorelease();
    return cell;
}

ZOSoundCell* ZOSoundCell::createWithFile(const std::string& fileName, const std::string& identifier)
{
    ZOSoundCell* cell = create(identifier);
    cell->loadJsonFile(fileName, nullptr, nullptr);
    return cell;
}

bool ZOSoundCell::setButtonCallback(std::string_view buttonName, TapCallback callback)
{
    return setButtonCallbackIn(this, buttonName, std::move(callback));
}

bool ZOSoundCell::setButtonCallbackIn(sg::Node* node, std::string_view buttonName, TapCallback callback)
{
    if (!node) return false;
    return setButtonCallbackOn(findButtonNamed(node, buttonName), std::move(callback));
}

bool ZOSoundCell::setButtonCallbackOn(Button* button, TapCallback callback)
{
    return wireButton(button, getIdentifier(), std::move(callback));
}

}  // namespace Vrn
