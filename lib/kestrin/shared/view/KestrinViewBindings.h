#pragma once
// The script types of the engine's widgets. Views, labels, sprites, buttons, table views and
// table view cells are userdata under their run-time type names ("N3Vrn4ViewE" ...) with the
// class tables "View", "Label", "Sprite", "Button", "TableView" and "TableViewCell": named child
// look-up, child views from layout files, label texts, sprite images, button actions and the
// disabled look. A script value refers to its node weakly: it never owns the node, and a node
// that is gone reads as no object. Main thread only.

#include <string>

struct lua_State;

namespace Vrn {

class View;

namespace KestrinLuaBindings {

// Registration: the six types, then the class tables with their functions. Running it again
// leaves the same set.
void registerViewBindings(lua_State* L);
void registerTypes(lua_State* L);

// Pushes the view as a script object of type "N3Vrn4ViewE" (nil for null).
void pushView(lua_State* L, View* view);

// A button's tap: calls the global script function stored under the key, without arguments.
void runScriptAction(std::string key);

// A layout file name a script may hand to "addChildWithConfig": a bare file name, without
// "/", "\", ".." or NUL.
bool isBareFileName(const std::string& name);

}  // namespace KestrinLuaBindings

}  // namespace Vrn
