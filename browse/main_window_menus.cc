// The menu tree of the main window, written out as the program shows it.
#include "browse/main_window_menus.h"

namespace quillon {

namespace {

MenuItem Item(std::string name, std::string caption, int help = 0,
              EnableRule rule = EnableRule::kAlways, std::string key = "") {
  MenuItem m;
  m.name = std::move(name);
  m.caption = std::move(caption);
  m.help = help;
  m.rule = rule;
  m.key = std::move(key);
  return m;
}

MenuItem Sep(std::string name) { return Item(std::move(name), "-"); }

MenuItem Menu(std::string name, std::string caption, int help, std::vector<MenuItem> items) {
  MenuItem m = Item(std::move(name), std::move(caption), help);
  m.items = std::move(items);
  return m;
}

// The three "All / Selected file / Selected procedure" items of the two
// call-tree submenus.
std::vector<MenuItem> TreeChoices(const std::string& array) {
  return {Item(array + "(0)", "&All procedures"), Item(array + "(1)", "Selected &file only"),
          Item(array + "(2)", "Selected &procedure only")};
}

}  // namespace

std::vector<MenuItem> BuildMainMenu() {
  using R = EnableRule;
  std::vector<MenuItem> menus;

  menus.push_back(Menu("mFile", "&File", 0,
                       {
                           Item("mFileOpen", "&Open project...", 70, R::kNotRunning),
                           Sep("mFileSep1"),
                           Item("mFileConstants", "&Generate constants module...", 350, R::kPhase2),
                           Item("mProjectARJ", "&Archive project files...", 50),
                           Sep("mFileSep2"),
                           Item("mFileExit", "E&xit"),
                       }));

  MenuItem call_tree = Item("mViewCallTree", "Procedure &call tree", 0, R::kPhase2);
  call_tree.items = TreeChoices("mViewProcTree");
  menus.push_back(Menu("mView", "&View", 0,
                       {
                           Item("mProjectFind", "&Find procedure...", 0, R::kGridHasItems, "Ctrl+F"),
                           Sep("mProjectSep1"),
                           Item("mViewFile", "File &details", 0, R::kPhase1),
                           Item("mViewProcedure", "&Procedure details", 0, R::kPhase1),
                           Item("mViewIdents", "&Variable and constant list", 0, R::kPhase1),
                           Sep("mViewSep2"),
                           Item("mViewComplexity", "&Cyclomatic complexities...", 260, R::kPhase2),
                           Item("mViewLoops", "&Nested loops...", 390, R::kPhase2),
                           Sep("mViewSep4"),
                           Item("mViewFileTree", "File c&all tree", 0, R::kPhase2),
                           call_tree,
                           Sep("mViewSep3"),
                           Item("mProjectHypertext", "&Hypertext", 120, R::kHypertextButton),
                       }));

  MenuItem report_tree = Item("mReportProcTree", "Procedure call &tree", 170, R::kPhase2);
  report_tree.items = TreeChoices("mProjectTreeType");
  menus.push_back(Menu("mReport", "&Report", 0,
                       {
                           Item("mReportFile", "&File details"),
                           Item("mReportProcedure", "&Procedure details", 0, R::kPhase1),
                           Sep("mProjectSep3"),
                           report_tree,
                           Sep("mReportSep2"),
                           Item("mProjectListFiles", "List fil&es...", 20),
                           Item("mProjectListProcedures", "List pro&cedures...", 40, R::kNotRunning),
                           Item("mProjectListVars", "List &variables and constants...", 130,
                                R::kPhase1),
                           Item("mNeedlessGlobals", "&Needless globals report", 0, R::kPhase2),
                           Item("mReportDLLs", "&DLL report", 0, R::kPhase1),
                           Sep("mReportSep3"),
                           Item("mProjectProblems", "Problem &report"),
                           Item("mReportProject", "Project &summary", 0, R::kPhase1),
                       }));

  MenuItem output = Item("mOutput", "Report &to", 80);
  output.items = {Item("mOutputSwitch(0)", "&Display"), Item("mOutputSwitch(1)", "&Printer"),
                  Item("mOutputSwitch(2)", "&File..."), Item("mOutputSwitch(3)", "&Editor..."),
                  Item("mOutputSwitch(4)", "De&bug window")};
  output.items[0].checked = true;
  output.items[4].visible = false;
  MenuItem dbl0 = Item("mOptionsDblClick(0)", "Show &report on double click");
  MenuItem dbl1 = Item("mOptionsDblClick(1)", "Show detail &window on double click");
  dbl1.checked = true;
  menus.push_back(Menu("mOptions", "&Options", 300,
                       {
                           dbl0,
                           dbl1,
                           Sep("mOptionsSep0"),
                           output,
                           Item("mPrinterSetup", "&Printer setup..."),
                           Item("mOptionsPrinterFont", "Printer &font..."),
                           Sep("mOptionsSep1"),
                           Item("mEnhancedDisplay", "&Enhanced display output"),
                           Item("mGray", "&Dull gray windows"),
                           Item("mOutputUseWord", "RTF editor is MS Word"),
                           Sep("mOptionsSep2"),
                           Item("mOptionsHypertext", "&Hypertext options..."),
                       }));

  menus.push_back(Menu("mHelp", "He&lp", 0,
                       {
                           Item("mHelpContents", "&Contents", 0, R::kAlways, "F1"),
                           Sep("mHelpSep2"),
                           Item("mHelpAbout", "&About Quillon..."),
                       }));
  return menus;
}

const MenuItem* FindMenuItem(const std::vector<MenuItem>& menus, const std::string& name) {
  for (const MenuItem& m : menus) {
    if (m.name == name) return &m;
    if (const MenuItem* found = FindMenuItem(m.items, name)) return found;
  }
  return nullptr;
}

MenuItem* FindMenuItem(std::vector<MenuItem>& menus, const std::string& name) {
  return const_cast<MenuItem*>(
      FindMenuItem(static_cast<const std::vector<MenuItem>&>(menus), name));
}

}  // namespace quillon
