#pragma once
// The battle set-up grid on which the player drags heroes into formation cells. Least form: the
// drag and drop tag sets that steer which items may be dragged and which cells accept a drop; an
// empty set allows everything.

#include <set>
#include <string>
#include <vector>

#include "2d/Node.h"
#include "view/ViewController.h"

namespace Vrn::Pve {

class CombatGridChooser : public ViewController {
public:
    CombatGridChooser() { setName("CombatGridChooser"); }

    // Replace the whole set.
    void setDragTags(const std::vector<std::string>& tags) { m_dragTags = {tags.begin(), tags.end()}; }
    void setDropTags(const std::vector<std::string>& tags) { m_dropTags = {tags.begin(), tags.end()}; }
    const std::set<std::string>& dragTags() const { return m_dragTags; }
    const std::set<std::string>& dropTags() const { return m_dropTags; }
    bool canDrag(const std::string& tag) const { return m_dragTags.empty() || m_dragTags.count(tag) > 0; }
    bool canDrop(const std::string& tag) const { return m_dropTags.empty() || m_dropTags.count(tag) > 0; }

private:
    std::set<std::string> m_dragTags;
    std::set<std::string> m_dropTags;
};

}  // namespace Vrn::Pve
