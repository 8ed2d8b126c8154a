// A browsing window's menu bar built from its command table: the table's
// first row is the menu, the others its items and separators. The model
// says what each item does and whether it is open.
#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <functional>
#include <vector>

#include "browse/window_parts.h"
#include "gui/text.h"

namespace quillon::gui {

// One action per command, in enum order (the first is the menu's own).
template <typename Command>
std::vector<QAction*> BuildWindowMenu(QMenuBar* bar, int count,
                                      std::function<void(Command)> chosen,
                                      std::function<void()> opened) {
  std::vector<QAction*> actions(static_cast<size_t>(count), nullptr);
  const CommandRow<Command>& top = Info(static_cast<Command>(0));
  QMenu* menu = bar->addMenu(Q(top.caption));
  menu->setObjectName(top.name);
  actions[0] = menu->menuAction();
  QObject::connect(menu, &QMenu::aboutToShow, menu, [opened] { opened(); });
  for (int i = 1; i < count; ++i) {
    const CommandRow<Command>& row = Info(static_cast<Command>(i));
    if (IsSeparatorCaption(row.caption)) {
      actions[i] = menu->addSeparator();
      actions[i]->setObjectName(row.name);
      continue;
    }
    QAction* action = menu->addAction(Q(row.caption));
    action->setObjectName(row.name);
    if (row.key[0]) {
      action->setShortcut(QKeySequence(row.key));
      action->setShortcutContext(Qt::WindowShortcut);
    }
    const Command command = row.id;
    QObject::connect(action, &QAction::triggered, action, [chosen, command] { chosen(command); });
    actions[i] = action;
  }
  return actions;
}

}  // namespace quillon::gui
