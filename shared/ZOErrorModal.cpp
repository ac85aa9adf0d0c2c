#include "ZOErrorModal.h"

#include "common/Localization/LocalDataManager.h"
#include "common/Notif/NC.h"
#include "common/PlayEffect.h"
#include "view/View.h"

namespace Vrn {

namespace {

std::string titleOrDefault(const std::string& title)
{
    return title.empty() ? LocalDataManager::getInstance().localize("GAME_ERROR_MODAL_TITLE") : title;
}

}  // namespace

ZOErrorModal::ZOErrorModal(const std::string& title, const std::string& message, int32_t buttonStyle)
    : ZOGenericModal(titleOrDefault(title), message, buttonStyle, "ZOErrorModal")
{
    setName("ZOErrorModal");
    setClosable(false);
    LocalDataManager& local = LocalDataManager::getInstance();
    setButtonLabels(local.localize("ENGINE_OK_BUTTON_TEXT"), local.localize("ENGINE_HELP_BUTTON_TEXT"));
    getView()->setForceSync(true);
}

ZOErrorModal::~ZOErrorModal() = default;

void ZOErrorModal::viewDidDisappear()
{
    Notif::NC<Notif::Generic>::instance().post(PlayEffect{kSoundConfirmTapped});
}

}  // namespace Vrn
