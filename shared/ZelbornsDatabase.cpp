#include "ZelbornsDatabase.h"

namespace Vrn::ZelbornsDatabase {

MainVC::MainVC(const std::string& tabName) : m_tab(kTabs[0])
{
    setName("ZelbornsDatabase");
    for (const char* tab : kTabs)
        if (tabName == tab) m_tab = tabName;
}

}  // namespace Vrn::ZelbornsDatabase
