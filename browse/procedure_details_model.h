// The procedure details window `ProcData` without a toolkit: one procedure
// with its file, its declaration line as it stands in the source, its code
// lines, complexity and dead status, the procedures that call it and that
// it calls, and the history of the procedures shown, newest first. Walking
// a caller or callee moves the window to it; Back walks the history. The
// window is modeless; one instance is refilled for each procedure shown.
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
class PlacedWindow;
class Settings;

enum class ProcDataControl {
  kFileNameLabel,
  kProcName,
  kLabel10,
  kFilename,  // a button: the file's details
  kDeclarationLabel,
  kDeclaration,
  kLabel7,
  kCodeLines,
  kLabel2,
  kComplexity,
  kLabel6,
  kDead,
  kLabel1,
  kNameLabel,  // the column headers of CalledByList
  kTypeLabel,
  kFileLabel,
  kCalledByList,
  kLabel12,
  kLabel11,  // the column headers of CallsList
  kLabel9,
  kLabel8,
  kCallsList,
  kLabel13,
  kLabel14,  // the column headers of HistoryList
  kLabel16,
  kHistoryList,
  kBack,
  kShowHypertext,
  kReport,
  kCancel,
  kUpdateIt,  // keep last: kProcDataControlCount follows it
};
inline constexpr int kProcDataControlCount = static_cast<int>(ProcDataControl::kUpdateIt) + 1;
const ControlRow<ProcDataControl>& Info(ProcDataControl control);

inline constexpr ProcDataControl kProcDataLists[] = {
    ProcDataControl::kCalledByList, ProcDataControl::kCallsList, ProcDataControl::kHistoryList};
// The header labels whose left edges give the tab stops of every list.
inline constexpr ProcDataControl kProcDataTabHeaders[] = {ProcDataControl::kTypeLabel,
                                                          ProcDataControl::kFileLabel};

enum class ProcDataCommand {
  kView,
  kFindProcedure,
  kViewSep1,
  kViewHypertext,
  kViewReport,
  kViewSep3,
  kViewRefresh,
  kViewSep2,
  kClose,  // keep last: kProcDataCommandCount follows it
};
inline constexpr int kProcDataCommandCount = static_cast<int>(ProcDataCommand::kClose) + 1;
const CommandRow<ProcDataCommand>& Info(ProcDataCommand command);

class ProcedureDetailsListener {
 public:
  virtual ~ProcedureDetailsListener() = default;
  // The window loads: the view hands over the header positions.
  virtual void Loaded() {}
  virtual void Refilled() {}
  virtual void SelectionChanged(ProcDataControl /*list*/) {}
  virtual void MenusChanged() {}
  virtual void Shown() {}
  virtual void Unloaded() {}
};

class ProcedureDetailsModel {
 public:
  // Where the window loads before its remembered place, and the width it
  // keeps at least, in twips.
  static constexpr int32_t kLoadLeft = 600, kLoadTop = 600, kMinimumWidth = 9000;

  ProcedureDetailsModel(Session& session, MainWindowActions& actions, const Settings& settings);

  void SetListener(ProcedureDetailsListener* listener) { listener_ = listener; }
  // The view's window, placed when it loads and remembered when it unloads;
  // may be null.
  void SetPlace(PlacedWindow* place) { place_ = place; }

  // --- what others call
  // Hourglass; the procedure becomes the window's; refill; show (modeless).
  // A number that names no procedure beeps.
  void Show(int32_t proc);
  void Refill();
  // Remembers the window's place and closes it; the history is lost.
  void Unload();

  // --- what the view draws
  bool Loaded() const { return loaded_; }
  bool Visible() const { return visible_; }
  int32_t Procedure() const { return proc_; }
  const std::string& Caption() const { return caption_; }
  const PartState& Control(ProcDataControl control) const;
  const ListBox& List(ProcDataControl list) const;
  const PartState& Menu(ProcDataCommand command) const;

  // --- what the user does
  // The left edges of TypeLabel and FileLabel, in pixels from the lists'
  // left edge.
  void SetHeaderPositions(const std::vector<int>& header_lefts, int average_char_width);
  void ListClicked(ProcDataControl list, int row);
  // A double click on a line, or Enter in the list (the key is always used).
  void ListActivated(ProcDataControl list, int row);
  void ButtonClicked(ProcDataControl button);
  void MenuOpened();
  void MenuChosen(ProcDataCommand command);
  void UpdateItChanged() { Refill(); }

 private:
  void FillCaption();
  void FillDeclaration();
  void FillFigures();
  void FillRelations();
  void AddToHistory();
  void Back();
  void FindProcedure();
  void ApplyMenuRules();
  void Set(ProcDataControl control, std::string caption);
  ListBox& MutableList(ProcDataControl list);
  std::string RelatedLine(int32_t other) const;
  int32_t FileOfProcedure() const;

  Session& session_;
  MainWindowActions& actions_;
  const Settings& settings_;
  ProcedureDetailsListener* listener_ = nullptr;
  PlacedWindow* place_ = nullptr;
  std::array<PartState, kProcDataControlCount> controls_;
  std::array<PartState, kProcDataCommandCount> menus_;
  std::array<ListBox, std::size(kProcDataLists)> lists_;
  std::string caption_;
  int32_t proc_ = 0;
  bool going_back_ = false;
  bool loaded_ = false;
  bool visible_ = false;
};

}  // namespace quillon
