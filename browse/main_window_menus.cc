// The menu tree of the main window, grown from the command table.
#include "browse/main_window_menus.h"

namespace quillon {

std::vector<MenuItem> BuildMainMenu() {
  std::vector<MenuItem> menus;
  // The table lists every item after the menu holding it.
  for (int i = 0; i < kCommandCount; ++i) {
    const CommandInfo& info = Info(static_cast<CommandId>(i));
    MenuItem item;
    item.command = info.id;
    item.caption = info.caption;
    item.key = info.key;
    item.help = info.help;
    item.rule = info.rule;
    item.checkable = info.checkable;
    item.radio = info.radio;
    item.checked = info.checked;
    item.visible = info.visible;
    if (info.parent == info.id) {
      menus.push_back(std::move(item));
    } else {
      FindMenuItem(menus, info.parent)->items.push_back(std::move(item));
    }
  }
  return menus;
}

const MenuItem* FindMenuItem(const std::vector<MenuItem>& menus, CommandId command) {
  for (const MenuItem& m : menus) {
    if (m.command == command) return &m;
    if (const MenuItem* found = FindMenuItem(m.items, command)) return found;
  }
  return nullptr;
}

MenuItem* FindMenuItem(std::vector<MenuItem>& menus, CommandId command) {
  return const_cast<MenuItem*>(
      FindMenuItem(static_cast<const std::vector<MenuItem>&>(menus), command));
}

}  // namespace quillon
