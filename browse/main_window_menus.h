// The main window's menu tree as the model keeps it: every item with its
// command, caption, key, help topic, the rule that enables it when its
// top-level menu opens, and its current state.
#pragma once

#include <string>
#include <vector>

#include "shell/main_window_ids.h"

namespace quillon {

struct MenuItem {
  CommandId command;
  std::string caption;  // "&Open project..."; "-" for a separator
  std::string key;      // "Ctrl+F", "F1" or empty
  int help = 0;         // help topic, 0 when none
  EnableRule rule = EnableRule::kAlways;
  bool checkable = false;
  bool radio = false;  // excludes the other radio items of its menu
  bool visible = true;
  bool enabled = true;
  bool checked = false;
  std::vector<MenuItem> items;

  bool IsSeparator() const { return caption == "-"; }
};

// The complete tree in display order, as the window starts: View and Report
// visible (start-up hides them), the debug-window destination hidden,
// "&Display" checked.
std::vector<MenuItem> BuildMainMenu();

// Finds an item anywhere in the tree; null when the tree lacks it.
MenuItem* FindMenuItem(std::vector<MenuItem>& menus, CommandId command);
const MenuItem* FindMenuItem(const std::vector<MenuItem>& menus, CommandId command);

}  // namespace quillon
