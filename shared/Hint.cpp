#include "Hint.h"

#include <utility>

#include "core/ActionPerformer.h"

namespace Vrn {

Hint::Hint(std::string imageName, std::string text, std::string goAction, std::string goArguments)
    : m_imageName(std::move(imageName)),
      m_text(std::move(text)),
      m_goAction(std::move(goAction)),
      m_goArguments(std::move(goArguments))
{
}

void Hint::performGoAction()
{
    // The target is looked up again by the action; whether anything handled it is its affair.
    ActionPerformer::performAction(m_goAction, m_goArguments);
}

bool Hint::go()
{
    performGoAction();
    return true;
}

}  // namespace Vrn
