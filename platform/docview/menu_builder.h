#pragma once
// Turns a menu resource into Qt menus. Every command item becomes a QAction
// that carries its command id; the text after a tab is the shortcut.
#include "cmd_target.h"
#include "resource_module.h"

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// Called for every command item before the default action is made; returns
// true when it filled the place itself (for example with the recent files).
using MenuItemExpander = std::function<bool(QMenu& menu, const MenuNode& item)>;

void BuildMenuBar(QMenuBar& bar, const MenuNode& menu, const MenuItemExpander& expand = {});
void BuildMenu(QMenu& target, const MenuNode& popup, const MenuItemExpander& expand = {});

// A command action for id with a resource text such as "&Open...\tCtrl+O".
// The string of the same id in the current resources, "status text\ntool
// tip", gives its status-bar text and tool tip.
QAction* MakeCommandAction(QWidget& owner, unsigned id, const std::string& text);
// Sets the status-bar text and tool tip of action from the current resources' string id.
void ApplyCommandTexts(QAction& action, unsigned id);

// Shows the enabling, check and text that the command route decided.
void ApplyCommandUI(QAction& action, const CCmdUI& ui);

// The command id of an action made here; 0 for other actions.
unsigned CommandIdOf(const QAction* action);
