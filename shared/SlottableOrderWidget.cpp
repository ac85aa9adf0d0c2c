#include "SlottableOrderWidget.h"

namespace Vrn::SlottableOrder {

Widget* Widget::create(ProceduralMissionStates& states)
{
    auto* widget = new Widget(states);
    widget->autorelease();
    return widget;
}

void Widget::expand(bool /*animated*/, bool flag)
{
    m_expanded = true;
    m_cleared = false;
    m_flag = flag;
}

void Widget::collapse()
{
    m_expanded = false;
}

void Widget::refreshView()
{
    m_cleared = false;
    ++m_refreshes;
}

void Widget::clear()
{
    m_expanded = false;
    m_cleared = true;
    removeAllChildNodesWithCleanup(true);
}

void Widget::applyStyle(int32_t style)
{
    m_style = style;
}

void Widget::performAction(int32_t /*action*/) {}

}  // namespace Vrn::SlottableOrder

namespace Vrn {

namespace {
bool g_orderboardPreloaded = false;
}

void OrderboardModal::preload()
{
    g_orderboardPreloaded = true;
}

bool OrderboardModal::isPreloaded()
{
    return g_orderboardPreloaded;
}

}  // namespace Vrn
