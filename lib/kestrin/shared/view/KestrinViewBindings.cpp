#include "view/KestrinViewBindings.h"

#include <cstdint>
#include <memory>

#include <lua.hpp>

#include "common/Action.h"
#include "common/DLog.h"
#include "common/Lifetime.h"
#include "common/Lua/LuaScriptManager.h"
#include "view/AugmentedNode.h"
#include "view/Button.h"
#include "view/Label.h"
#include "view/LuaCallFrame.h"
#include "view/Sprite.h"
#include "view/View.h"

namespace Vrn::KestrinLuaBindings {

namespace {

constexpr const char* kButtonType = "N3Vrn6ButtonE";
constexpr const char* kLabelType = "N3Vrn5LabelE";
constexpr const char* kSpriteType = "N3Vrn6SpriteE";
constexpr const char* kViewType = "N3Vrn4ViewE";
constexpr const char* kTableViewType = "N3Vrn9TableViewE";
constexpr const char* kTableViewCellType = "N3Vrn13TableViewCellE";
// In the order they are declared.
constexpr const char* kTypes[] = {kButtonType, kLabelType, kSpriteType, kViewType, kTableViewType, kTableViewCellType};

template <class T>
constexpr const char* typeNameOf();
template <>
constexpr const char* typeNameOf<Button>() { return kButtonType; }
template <>
constexpr const char* typeNameOf<Label>() { return kLabelType; }
template <>
constexpr const char* typeNameOf<Sprite>() { return kSpriteType; }
template <>
constexpr const char* typeNameOf<View>() { return kViewType; }

// The userdata of a script object: the node and a weak handle on its lifetime (freed by the
// collector, which never touches the node).
struct ScriptObject {
    sg::Node* node;
    std::weak_ptr<Lifetime::tag>* alive;
};

void logHandled(const char* message, int line)
{
    static const std::string source("KestrinLuaBindings");
    Log::internalLog(Log::Warning, source, line, "%s", message);
}

int collect(lua_State* L)
{
    auto* object = static_cast<ScriptObject*>(lua_touserdata(L, 1));
    if (object) {
        delete object->alive;
        object->alive = nullptr;
    }
    return 0;
}

void pushObject(lua_State* L, sg::Node* node, std::weak_ptr<Lifetime::tag> token, const char* type)
{
    luaL_getmetatable(L, type);
    if (!node || lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_pushnil(L);
        return;
    }
    auto* object = static_cast<ScriptObject*>(lua_newuserdata(L, sizeof(ScriptObject)));
    object->node = node;
    object->alive = nullptr;
    lua_pushvalue(L, -2);
    lua_setmetatable(L, -2);
    lua_remove(L, -2);
    object->alive = new std::weak_ptr<Lifetime::tag>(std::move(token));
}

template <class T>
void push(lua_State* L, T* object)
{
    pushObject(L, object, object ? object->lifetime().token() : std::weak_ptr<Lifetime::tag>(), typeNameOf<T>());
}

// The object at the index when it is a live script object of these bindings whose node is a T;
// null otherwise (absent, another kind of value, a node that is gone, an unrelated class).
template <class T>
T* toObject(lua_State* L, int index)
{
    if (lua_type(L, index) != LUA_TUSERDATA || lua_objlen(L, index) != sizeof(ScriptObject)) return nullptr;
    if (!lua_getmetatable(L, index)) return nullptr;
    bool ours = false;
    for (const char* type : kTypes) {
        luaL_getmetatable(L, type);
        ours = lua_rawequal(L, -1, -2) != 0;
        lua_pop(L, 1);
        if (ours) break;
    }
    lua_pop(L, 1);
    if (!ours) return nullptr;
    const auto* object = static_cast<const ScriptObject*>(lua_touserdata(L, index));
    if (!object->alive || object->alive->expired()) return nullptr;
    return dynamic_cast<T*>(object->node);
}

// The first Wanted below the receiver whose layout name is the argument: each child before its
// own descendants, then the next sibling.
template <class Receiver, class Wanted>
int getChild(lua_State* L)
{
    Receiver* receiver = toObject<Receiver>(L, 1);
    if (!receiver) {
        logHandled("AugmentedNode:getChild called on something not of the right type", __LINE__);
        lua_pushnil(L);
        return 1;
    }
    const std::string name = LuaCallFrame::text(L, 2);
    if (name.empty()) {
        logHandled("AugmentedNode:getChild called without a child name", __LINE__);
        lua_pushnil(L);
        return 1;
    }
    push(L, AugmentedNode::findChild<Wanted>(receiver, name));
    return 1;
}

int addChildWithConfig(lua_State* L)
{
    View* view = toObject<View>(L, 1);
    if (!view) {
        logHandled("View:addChildWithConfig called on something not of the right type", __LINE__);
        return LuaCallFrame::pushBoolean(L, false);
    }
    // The name comes from configuration: anything but a bare file name counts as none.
    const std::string fileName = LuaCallFrame::text(L, 2);
    if (!isBareFileName(fileName)) {
        logHandled("View:addChildWithConfig called without a config file", __LINE__);
        return LuaCallFrame::pushBoolean(L, false);
    }
    return LuaCallFrame::pushBoolean(L, view->createChildView(fileName) != nullptr);
}

int setText(lua_State* L)
{
    Label* label = toObject<Label>(L, 1);
    if (!label) return LuaCallFrame::pushBoolean(L, false);
    label->setText(LuaCallFrame::text(L, 2));
    return LuaCallFrame::pushBoolean(L, true);
}

int loadImage(lua_State* L)
{
    Sprite* sprite = toObject<Sprite>(L, 1);
    const std::string name = LuaCallFrame::text(L, 2);
    if (!sprite || name.empty()) return LuaCallFrame::pushBoolean(L, false);
    sprite->loadImage(name, nullptr, 5, 0);
    return LuaCallFrame::pushBoolean(L, true);
}

int setAction(lua_State* L)
{
    const int count = lua_gettop(L);
    if (count < 2) return LuaCallFrame::pushBoolean(L, false);
    Button* button = toObject<Button>(L, 1);
    if (!button || lua_type(L, count) != LUA_TFUNCTION) return LuaCallFrame::pushBoolean(L, false);
    // One key per button: a second call replaces the function the tap runs.
    const std::string key = "action" + std::to_string(reinterpret_cast<std::uintptr_t>(button));
    button->setAction(Action<void, std::string, void>(&runScriptAction, key));
    lua_pushlstring(L, key.data(), key.size());
    lua_pushvalue(L, count);
    lua_rawset(L, LUA_GLOBALSINDEX);
    return LuaCallFrame::pushBoolean(L, true);
}

int setDisabled(lua_State* L)
{
    if (lua_gettop(L) < 2) return LuaCallFrame::pushBoolean(L, false);
    Button* button = toObject<Button>(L, 1);
    if (!button || lua_type(L, 2) != LUA_TBOOLEAN) return LuaCallFrame::pushBoolean(L, false);
    button->setDisabled(lua_toboolean(L, 2) != 0);
    return LuaCallFrame::pushBoolean(L, true);
}

template <lua_CFunction Function>
void addFunction(lua_State* L, const char* name)
{
    lua_pushcfunction(L, &LuaCallFrame::guarded<Function>);
    lua_setfield(L, -2, name);
}

// Leaves the class table of the name on the stack: the global of that name (made when missing),
// which the type's objects index; with a base, the table falls back on the base's table.
void beginClass(lua_State* L, const char* name, const char* type, const char* base)
{
    lua_pushstring(L, name);
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushstring(L, name);
        lua_pushvalue(L, -2);
        lua_rawset(L, LUA_GLOBALSINDEX);
    }
    luaL_getmetatable(L, type);
    lua_pushvalue(L, -2);
    lua_setfield(L, -2, "__index");
    lua_pop(L, 1);
    if (base) {
        lua_newtable(L);
        lua_pushstring(L, base);
        lua_rawget(L, LUA_GLOBALSINDEX);
        lua_setfield(L, -2, "__index");
        lua_setmetatable(L, -2);
    }
}

}  // namespace

// The four look-ups of a receiver class into the class table on top of the stack.
template <class Receiver>
void registerChildGetters(lua_State* L)
{
    addFunction<getChild<Receiver, Button>>(L, "getChildButton");
    addFunction<getChild<Receiver, Label>>(L, "getChildLabel");
    addFunction<getChild<Receiver, Sprite>>(L, "getChildSprite");
    addFunction<getChild<Receiver, View>>(L, "getChildView");
}

void registerTypes(lua_State* L)
{
    for (const char* type : kTypes) {
        luaL_newmetatable(L, type);
        lua_pushcfunction(L, &collect);
        lua_setfield(L, -2, "__gc");
        lua_pop(L, 1);
    }
}

void registerViewBindings(lua_State* L)
{
    registerTypes(L);

    beginClass(L, "View", kViewType, nullptr);
    registerChildGetters<View>(L);
    addFunction<addChildWithConfig>(L, "addChildWithConfig");
    lua_pop(L, 1);

    beginClass(L, "Label", kLabelType, nullptr);
    registerChildGetters<Label>(L);
    addFunction<setText>(L, "setText");
    lua_pop(L, 1);

    beginClass(L, "Sprite", kSpriteType, nullptr);
    registerChildGetters<Sprite>(L);
    addFunction<loadImage>(L, "loadImage");
    lua_pop(L, 1);

    beginClass(L, "Button", kButtonType, "Sprite");
    addFunction<setAction>(L, "setAction");
    addFunction<setDisabled>(L, "setDisabled");
    lua_pop(L, 1);

    beginClass(L, "TableView", kTableViewType, "View");
    lua_pop(L, 1);
    beginClass(L, "TableViewCell", kTableViewCellType, "View");
    lua_pop(L, 1);
}

void pushView(lua_State* L, View* view)
{
    push(L, view);
}

void runScriptAction(std::string key)
{
    LuaScriptManager::getInstance().executeCallFunc(key);
}

bool isBareFileName(const std::string& name)
{
    return !name.empty() && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos &&
           name.find("..") == std::string::npos;
}

}  // namespace Vrn::KestrinLuaBindings
