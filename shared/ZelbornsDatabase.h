#pragma once
// The hero database screen, opened on one of its tabs. Least form: the tab it opens on.

#include <string>

#include "2d/Node.h"
#include "view/ViewController.h"

namespace Vrn::ZelbornsDatabase {

class MainVC : public ViewController {
public:
    // The tabs in the layout's order.
    static constexpr const char* kTabs[] = {"Relationships", "Characters", "QuestLog", "Achievements"};

    // A name that is no tab opens the first tab.
    explicit MainVC(const std::string& tabName);

    const std::string& tab() const { return m_tab; }

private:
    std::string m_tab;
};

}  // namespace Vrn::ZelbornsDatabase
