// The variable and constant browser `IdentData` without a toolkit: the
// project's module-level and global variables and constants (no
// procedure-level ones), filtered by three pairs of check boxes and sorted
// by name or by file, with the number of lines listed; from a selected line
// to its declaration or to one of its references in the hypertext viewer.
// The filter and sort choices are kept in the settings file. The window is
// modeless; one instance is refilled for each showing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "browse/list_box.h"
#include "browse/main_window_actions.h"
#include "browse/window_parts.h"

namespace quillon {

struct Session;
class ListSelectModel;
class PlacedWindow;
class Settings;

enum class IdentDataControl {
  kLabel15,  // "N&ame": the first column's header, and the list's caption
  kTypeLabel,
  kDataLabel,
  kFileLabel,
  kIdentList,
  kListCount,
  kShowVariables,  // the kind pair
  kShowConstants,
  kShowGlobal,  // the scope pair
  kShowModuleLevel,
  kShowLive,  // the use pair
  kShowDead,
  kFrame1,
  kSortByName,  // SortBy(0)
  kSortByFile,  // SortBy(1)
  kShowDecl,
  kShowCalledBy,
  kReport,
  kCancel,
  kUpdateIt,  // keep last: kIdentDataControlCount follows it
};
inline constexpr int kIdentDataControlCount = static_cast<int>(IdentDataControl::kUpdateIt) + 1;
const ControlRow<IdentDataControl>& Info(IdentDataControl control);

inline constexpr IdentDataControl kIdentDataLists[] = {IdentDataControl::kIdentList};
// The header labels whose left edges give the list's tab stops.
inline constexpr IdentDataControl kIdentDataTabHeaders[] = {
    IdentDataControl::kTypeLabel, IdentDataControl::kDataLabel, IdentDataControl::kFileLabel};
// The six filter boxes, in pairs.
inline constexpr IdentDataControl kIdentDataFilters[] = {
    IdentDataControl::kShowVariables, IdentDataControl::kShowConstants,
    IdentDataControl::kShowGlobal,    IdentDataControl::kShowModuleLevel,
    IdentDataControl::kShowLive,      IdentDataControl::kShowDead};

enum class IdentDataCommand {
  kView,
  kViewDecl,
  kViewReferences,
  kReport,
  kViewSep1,
  kClose,  // keep last: kIdentDataCommandCount follows it
};
inline constexpr int kIdentDataCommandCount = static_cast<int>(IdentDataCommand::kClose) + 1;
const CommandRow<IdentDataCommand>& Info(IdentDataCommand command);

// The window's background: light gray in the dull gray look, light yellow
// otherwise.
inline constexpr uint32_t kIdentDataYellow = 0xE0FFFF;
uint32_t IdentDataBackColor(bool dull_gray);

class VariableBrowserListener {
 public:
  virtual ~VariableBrowserListener() = default;
  // The window loads: the view hands over the header positions.
  virtual void Loaded() {}
  // The list, the count and the check boxes.
  virtual void Refilled() {}
  // Only the check boxes and buttons.
  virtual void ControlsChanged() {}
  virtual void SelectionChanged() {}
  virtual void MenusChanged() {}
  virtual void Shown() {}
  virtual void Unloaded() {}
  // The selection dialog, modal; false when there is none.
  virtual bool RunListSelect(ListSelectModel& /*dialog*/) { return false; }
};

class VariableBrowserModel {
 public:
  // Where the window loads before its remembered place, and the width it
  // keeps at least, in twips.
  static constexpr int32_t kLoadLeft = 900, kLoadTop = 900, kMinimumWidth = 9000;

  VariableBrowserModel(Session& session, MainWindowActions& actions, const Settings& settings);

  void SetListener(VariableBrowserListener* listener) { listener_ = listener; }
  // The view's window, placed when it loads and remembered when it unloads;
  // may be null.
  void SetPlace(PlacedWindow* place) { place_ = place; }

  // --- what others call
  // Loads the window on first use (reading the kept choices), refills the
  // list and shows it.
  void Show();
  // Hourglass; the list and its count rebuilt from the tables.
  void Refill();
  // Remembers the window's place and the kept choices, and closes it.
  void Unload();
  // Each time the window becomes the active one: the live and dead boxes
  // follow the analysis and, once it is complete, the settings.
  void Activated();

  // --- what the view draws
  bool Loaded() const { return loaded_; }
  bool Visible() const { return visible_; }
  const PartState& Control(IdentDataControl control) const;
  const ListBox& List() const { return list_; }
  const PartState& Menu(IdentDataCommand command) const;
  // The value of a filter box or sort option.
  bool Checked(IdentDataControl control) const;
  int SortBy() const { return sort_by_; }
  // What the report of the listed lines is told.
  ReportOptions ListedReport() const;

  // --- what the user does
  // The left edges of TypeLabel, DataLabel and FileLabel, in pixels from
  // the list's left edge.
  void SetHeaderPositions(const std::vector<int>& header_lefts, int average_char_width);
  // A filter box set to `checked` by a click (a sort option: chosen).
  void CheckClicked(IdentDataControl box, bool checked);
  void SortClicked(int sort_by);
  void ListClicked(int row);
  // A double click on a line, or Enter in the list.
  void ListActivated(int row);
  void ButtonClicked(IdentDataControl button);
  void MenuOpened();
  void MenuChosen(IdentDataCommand command);
  void UpdateItChanged() { Refill(); }

 private:
  void ReadChoices();
  // The live and dead boxes and the references by the analysis' phase;
  // whether a box changed its value.
  bool FollowAnalysis();
  void KeepPairsOpen();
  void WriteChoices() const;
  bool Listed(int32_t ident) const;
  std::string Line(int32_t ident) const;
  void ViewDeclaration();
  void ViewReferences();
  void Report();
  void ApplyMenuRules();
  int32_t Selected() const;
  bool& Value(IdentDataControl box);
  PartState& Part(IdentDataControl control);

  Session& session_;
  MainWindowActions& actions_;
  const Settings& settings_;
  VariableBrowserListener* listener_ = nullptr;
  PlacedWindow* place_ = nullptr;
  std::array<PartState, kIdentDataControlCount> controls_;
  std::array<PartState, kIdentDataCommandCount> menus_;
  std::array<bool, std::size(kIdentDataFilters)> filters_{};
  int sort_by_ = 0;
  ListBox list_;
  bool loaded_ = false;
  bool visible_ = false;
};

}  // namespace quillon
