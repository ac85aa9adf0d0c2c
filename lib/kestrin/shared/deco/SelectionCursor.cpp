#include "deco/SelectionCursor.h"

#include <algorithm>
#include <memory>

#include "deco/CursorLayout.h"
#include "deco/DecoPlayArea.h"
#include "deco/DecoPlayAreaNotes.h"
#include "deco/TargetRequester.h"
#include "view/Button.h"
#include "view/View.h"

namespace Vrn {

namespace {
const char* const kLayout = "ui_hud_selection.json";
}

SelectionCursor::SelectionCursor(DecoPlayArea* playArea) : m_playArea(playArea) {}

void SelectionCursor::createUI(View* parent)
{
    if (!parent) return;
    m_ui = CursorLayout::load(parent, kLayout, m_lifetime.token(), [this](View* ui) {
        m_ui = ui;
        wireBackButton();
    });
}

void SelectionCursor::wireBackButton()
{
    m_backButton = AugmentedNode::findChild<Button>(m_ui, "backButton");
    if (!m_backButton) return;
    std::weak_ptr<Lifetime::tag> alive = m_lifetime.token();
    m_backButton->setTapAction([this, alive] {
        if (alive.lock()) onBackTapped();
    });
    // This platform has no back key of its own: the on-screen back button stays.
}

void SelectionCursor::beginSelection(const TargetNeededNotification& note)
{
    m_requester = note.requester;
    m_candidates = note.candidates;
    m_picking = true;
    if (m_ui) m_ui->setVisible(true);
}

void SelectionCursor::endSelection()
{
    m_picking = false;
    if (m_ui) m_ui->setVisible(false);
}

bool SelectionCursor::isCandidate(Placeable* placeable) const
{
    return std::find(m_candidates.begin(), m_candidates.end(), placeable) != m_candidates.end();
}

void SelectionCursor::choose(Placeable* placeable)
{
    if (m_requester) m_requester->targetChosen(placeable);
}

void SelectionCursor::onBackTapped()
{
    if (m_requester) m_requester->targetCancelled();
    if (m_playArea) m_playArea->setTargetMode(false, TargetNeededNotification{});
}

}  // namespace Vrn
