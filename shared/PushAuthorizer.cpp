#include "PushAuthorizer.h"

#include <utility>

#include "common/JSONNode.h"
#include "common/JsonMap.h"
#include "common/JsonTraitsChrono.h"
#include "core/ConfigurationSet.h"
#include "core/EngineController.h"
#include "core/RunInfo.h"

namespace Vrn {

PushAuthorizer& PushAuthorizer::local()
{
    static PushAuthorizer authorizer;
    return authorizer;
}

void PushAuthorizer::requestAuthorization(std::function<void()> callback)
{
    m_callback = std::move(callback);
    if (m_authorized || !canPrompt()) {
        std::function<void()> run = std::move(m_callback);
        m_callback = nullptr;
        if (run) run();
        return;
    }
    showPrompt();
}

bool PushAuthorizer::canPrompt() const
{
    const JsonMap config = ConfigurationSet::getInstance().getMap("PushPromptConfig", true);
    int64_t interval = 0;
    if (JSONNode** slot = config.node().findChild("promptInterval"); slot != config.node().end())
        interval = JsonDetail::durationSeconds(**slot);
    const bool never = m_totalPrompts == 0 && m_lastPromptTime == 0;
    const bool due = never ? int64_t(RunInfo::getRunNumber()) >= config.getInt64Or("defaultPromptSession", 0)
                           : EngineController::getInstance().getCurrentTime() - m_lastPromptTime >= interval;
    return due && m_devicePrompts < config.getIntOr("devicePromptLimit", 0) &&
           m_totalPrompts < config.getIntOr("totalPromptLimit", 0);
}

void PushAuthorizer::showPrompt()
{
    m_lastPromptTime = EngineController::getInstance().getCurrentTime();
    ++m_devicePrompts;
    ++m_totalPrompts;
}

void PushAuthorizer::showPromptUnlessAuthorized()
{
    if (!m_authorized) showPrompt();
}

void PushAuthorizer::onPromptAnswered(bool authorized)
{
    m_authorized = authorized;
    std::function<void()> run = std::move(m_callback);
    m_callback = nullptr;
    if (run) run();
}

void PushAuthorizer::reset()
{
    *this = PushAuthorizer();
}

}  // namespace Vrn
