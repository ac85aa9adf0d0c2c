#include <lua.hpp>

#include "ScreenTestSupport.h"
#include "common/JsonMap.h"
#include "common/Lua/LuaScriptManager.h"
#include "view/KestrinLuaBindings.h"
#include "view/TextField.h"
#include "view/View.h"
#include "view/ViewController.h"

using namespace Vrn;

namespace {

class TextFieldStringTest : public viewtest::ScreenTest {
protected:
    TextField* field(View* parent, const std::string& name, const std::string& text)
    {
        TextField* f = TextField::createFromJson(JsonMap(std::string(R"({"width":20,"height":8})")));
        f->setAugmentedName(name);
        f->setText(text);
        parent->attachChild(f);
        return f;
    }
    std::string evaluate(const std::string& expression)
    {
        KestrinLuaBindings::registerFunctions(LuaScriptManager::getInstance().m_luaState);
        return LuaScriptManager::getInstance().evaluateString(expression).text;
    }
};

TEST_F(TextFieldStringTest, FirstFieldInTreeOrderOfTheTopScreen)
{
    EXPECT_EQ(evaluate("textFieldString('name')"), "");  // no screen

    auto screen = std::make_shared<ViewController>();
    View* first = View::createInParent(screen->getView());
    View* deep = View::createInParent(first);
    field(deep, "name", "deep");
    field(screen->getView(), "name", "later sibling");
    field(screen->getView(), "other", "other");
    manager().pushViewController(screen, false);

    EXPECT_EQ(evaluate("textFieldString('name')"), "deep");
    EXPECT_EQ(evaluate("textFieldString('other')"), "other");
    EXPECT_EQ(evaluate("textFieldString('missing')"), "");
}

}  // namespace
