/*
 * Walks a tree of menu nodes and fills Qt menus from it: popups become submenus by recursion, and
 * a command item inside a popup goes to the expander first, becoming an ordinary action only when
 * the expander declines. The menu bar handles its top level itself and shares the recursive helper
 * below that. Command actions carry their id in a dynamic property, which is how CommandIdOf
 * recovers it later.
 */
#include "menu_builder.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {
constexpr const char* kCommandIdProperty = "commandId";

void addItems(QMenu& target, const MenuNode& popup, const MenuItemExpander& expand)
{
    for (const MenuNode& item : popup.children) {
        if (item.isPopup) {
            QMenu* sub = target.addMenu(QString::fromStdString(item.text));
            addItems(*sub, item, expand);
        } else if (item.isSeparator()) {
            target.addSeparator();
        } else if (!expand || !expand(target, item)) {
            target.addAction(MakeCommandAction(target, item.id, item.text));
        }
    }
}
}  // namespace

void BuildMenuBar(QMenuBar& bar, const MenuNode& menu, const MenuItemExpander& expand)
{
    for (const MenuNode& item : menu.children) {
        if (item.isPopup) {
            QMenu* sub = bar.addMenu(QString::fromStdString(item.text));
            addItems(*sub, item, expand);
        } else if (!item.isSeparator()) {
            // Directly on the bar, a plain item becomes an action without asking expand.
            bar.addAction(MakeCommandAction(bar, item.id, item.text));
        }
    }
}

void BuildMenu(QMenu& target, const MenuNode& popup, const MenuItemExpander& expand)
{
    addItems(target, popup, expand);
}

QAction* MakeCommandAction(QWidget& owner, unsigned id, const std::string& text)
{
    const QString full = QString::fromStdString(text);
    const qsizetype tab = full.indexOf('\t');
    // For "&Open...\tCtrl+O" the tab is at 8: the first 8 characters become the text and
    // everything from 9 on the shortcut. The owner is the action's parent and deletes it.
    auto* action = new QAction(tab < 0 ? full : full.left(tab), &owner);
    if (tab >= 0)
        action->setShortcut(QKeySequence(full.mid(tab + 1)));
    action->setProperty(kCommandIdProperty, id);
    ApplyCommandTexts(*action, id);
    return action;
}

void ApplyCommandTexts(QAction& action, unsigned id)
{
    // Without a module or a string for id, the action keeps the texts it has.
    if (const char* help = GetResourceModule() ? GetResourceModule()->FindString(id) : nullptr) {
        const QString texts = QString::fromUtf8(help);
        const qsizetype newline = texts.indexOf('\n');
        action.setStatusTip(newline < 0 ? texts : texts.left(newline));
        if (newline >= 0)
            action.setToolTip(texts.mid(newline + 1));
    }
}

void ApplyCommandUI(QAction& action, const CCmdUI& ui)
{
    action.setEnabled(ui.IsEnabled());
    action.setCheckable(ui.GetCheck() != 0);
    // Must follow setCheckable, because Qt ignores setChecked(true) on an action that is not
    // checkable.
    action.setChecked(ui.GetCheck() != 0);
    if (ui.HasText())
        action.setText(QString::fromStdString(ui.GetText()));
}

unsigned CommandIdOf(const QAction* action)
{
    return action ? action->property(kCommandIdProperty).toUInt() : 0;
}
