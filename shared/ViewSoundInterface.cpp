#include "ViewSoundInterface.h"

#include "ZOSoundManager.h"
#include "view/AugmentedNode.h"
#include "view/Button.h"

namespace Vrn {

Button* findButtonNamed(sg::Node* node, std::string_view name) { return AugmentedNode::findChild<Button>(node, name); }

void ViewSoundInterface::playButtonSound(const std::string& viewName, const std::string& buttonName)
{
    ZOSoundManager::instance().onEvent("ButtonTapped", viewName + ":" + buttonName, viewName);
}

void ViewSoundInterface::playButtonSoundThen(const std::string& viewName, const std::string& buttonName,
                                             const TapCallback& callback)
{
    playButtonSound(viewName, buttonName);
    if (callback) callback();
}

bool ViewSoundInterface::wireButton(Button* button, const std::string& viewName, TapCallback callback)
{
    if (!button) return false;
    button->setTapAction([viewName, buttonName = button->getAugmentedName(), callback = std::move(callback)] {
        playButtonSoundThen(viewName, buttonName, callback);
    });
    return true;
}

}  // namespace Vrn
