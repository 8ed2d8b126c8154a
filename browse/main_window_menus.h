// The main window's menu tree: every item with its caption, key, help topic
// and the rule that enables it when its top-level menu opens.
#pragma once

#include <string>
#include <vector>

namespace quillon {

// When a menu item is enabled; evaluated each time its top-level menu opens.
enum class EnableRule {
  kAlways,
  kNotRunning,      // no analysis running
  kPhase1,          // phase 1 reached
  kPhase2,          // phase 2 reached
  kGridHasItems,    // the procedure list holds at least one line
  kHypertextButton  // follows the ShowHypertext button
};

struct MenuItem {
  std::string name;     // "mFileOpen", "mOutputSwitch(2)"
  std::string caption;  // "&Open project..."; "-" for a separator
  std::string key;      // "Ctrl+F", "F1" or empty
  int help = 0;         // help topic, 0 when none
  EnableRule rule = EnableRule::kAlways;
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

// Finds an item anywhere in the tree by name; null when there is none.
MenuItem* FindMenuItem(std::vector<MenuItem>& menus, const std::string& name);
const MenuItem* FindMenuItem(const std::vector<MenuItem>& menus, const std::string& name);

}  // namespace quillon
