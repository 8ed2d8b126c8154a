// The procedure list window `ProcListDialog` without a toolkit: the
// procedures whose cyclomatic complexity is 10 or more, or whose loops are
// nested at least two deep, each with its number, and a command to view one
// of them as hypertext. The dialog is modal and made for each use.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "browse/list_box.h"
#include "browse/main_window_actions.h"
#include "browse/window_parts.h"

namespace quillon {

struct Session;
class PlacedWindow;

enum class ProcListControl {
  kComplexLabel,
  kComplexList,
  kNr,
  kView,
  kClose,  // keep last: kProcListControlCount follows it
};
inline constexpr int kProcListControlCount = static_cast<int>(ProcListControl::kClose) + 1;
const ControlRow<ProcListControl>& Info(ProcListControl control);

enum class ProcListKind { kComplexity, kNestedLoops };

class ProcListListener {
 public:
  virtual ~ProcListListener() = default;
  virtual void Hidden() {}
};

class ProcListModel {
 public:
  static constexpr char kCaption[] = "Cyclomatic Complexity";
  static constexpr char kLoopCaption[] = "Nested loops";
  static constexpr char kLoopLabel[] = "&Procedures with at least 2 nested loops:";
  static constexpr int kComplexityHelp = 260;
  static constexpr int kLoopHelp = 390;
  static constexpr int32_t kTooComplex = 10;
  static constexpr int32_t kNested = 2;

  ProcListModel(Session& session, MainWindowActions& actions);
  void SetListener(ProcListListener* listener) { listener_ = listener; }

  // `ShowComplexList` / `ShowLoopList`: fills the window (under the
  // hourglass); the view then shows it modally.
  void Fill(ProcListKind kind);
  // Loading places the dialog over the window active now (null: none).
  void Load(PlacedWindow* dialog, const PlacedWindow* active);

  // --- what the view draws
  bool Visible() const { return visible_; }
  ProcListKind Kind() const { return kind_; }
  const std::string& Caption() const { return caption_; }
  int HelpTopic() const { return kind_ == ProcListKind::kComplexity ? kComplexityHelp : kLoopHelp; }
  const PartState& Control(ProcListControl control) const;
  const ListBox& List() const { return list_; }

  // --- what the user does
  void ListClicked(int row) { list_.Select(row); }
  // A double click on a line, or Enter in the list (the key is always used).
  void ListActivated(int row);
  void ButtonClicked(ProcListControl button);

 private:
  void View();
  void Hide();

  Session& session_;
  MainWindowActions& actions_;
  ProcListListener* listener_ = nullptr;
  std::array<PartState, kProcListControlCount> controls_;
  ProcListKind kind_ = ProcListKind::kComplexity;
  std::string caption_ = kCaption;
  ListBox list_;
  bool visible_ = false;
};

// The number a line begins with: right-aligned in three characters. A
// number of more digits is shown whole, never cut to its last three.
std::string ProcListNumber(int32_t n);

}  // namespace quillon
