#include "HintContextModal.h"

#include "view/View.h"

namespace Vrn {

HintContextModal::HintContextModal(View* view) : m_view(view)
{
    if (m_view) m_view->setVisible(false);
}

HintContextModal::~HintContextModal() = default;

void HintContextModal::showHintContext(const HintContextRequest& request)
{
    m_dialogueId = request.dialogueId;
    m_shown = true;
    if (m_view) m_view->setVisible(true);
}

void HintContextModal::hide()
{
    m_shown = false;
    m_dialogueId.clear();
    if (m_view) m_view->setVisible(false);
}

}  // namespace Vrn
