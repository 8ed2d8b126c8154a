// The file details window `FileData` without a toolkit: one file of the
// project with its kind, names, size, version and code lines, its
// procedures, module-level variables and constants, a form's controls, and
// the files it needs and that need it. The window is modeless; one instance
// is refilled for each file shown. The Qt view draws it and forwards clicks,
// keys and menu choices.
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

enum class FileDataControl {
  kFileNameLabel,  // the kind: "Form:", "Module:" ...
  kFormName,
  kFormNameLabel,
  kFilename,
  kFileIcon,
  kLabel7,
  kCodeLines,
  kLabel8,
  kSize,
  kLabel10,
  kVersion,
  kLabel1,
  kNameLabel,  // the column headers of ProcList
  kTypeLabel,
  kLinesLabel,
  kComplexityLabel,
  kDeadLabel,
  kProcList,
  kLabel17,
  kLabel2,
  kLabel15,  // the column headers of IdentList
  kIDeclLabel,
  kIDeadLabel,
  kIdentList,
  kLabel16,
  kCtrlLabel,
  kLabel9,  // the column headers of CtrlList
  kCClassLabel,
  kCEventsLabel,
  kCtrlList,
  kLabel19,
  kCallsList,
  kLabel18,
  kCalledByList,
  kHyperTextButton,
  kProcDetails,
  kReport,
  kCancel,
  kUpdateIt,  // keep last: kFileDataControlCount follows it
};
inline constexpr int kFileDataControlCount = static_cast<int>(FileDataControl::kUpdateIt) + 1;
const ControlRow<FileDataControl>& Info(FileDataControl control);

// The five lists, in the window's order.
inline constexpr FileDataControl kFileDataLists[] = {
    FileDataControl::kProcList, FileDataControl::kIdentList, FileDataControl::kCtrlList,
    FileDataControl::kCallsList, FileDataControl::kCalledByList};
// The header labels whose left edges give a list's tab stops, one per
// column after the first; empty for a list of one column.
std::vector<FileDataControl> HeaderLabels(FileDataControl list);

enum class FileDataCommand {
  kView,
  kViewReport,
  kViewHypertext,
  kViewSep2,
  kViewRefresh,
  kViewSep1,
  kClose,  // keep last: kFileDataCommandCount follows it
};
inline constexpr int kFileDataCommandCount = static_cast<int>(FileDataCommand::kClose) + 1;
const CommandRow<FileDataCommand>& Info(FileDataCommand command);

// The pictures `FileIcon` shows, kept as the invisible images Icon_Form ...
enum class FileKindIcon { kForm, kMDIParent, kMDIChild, kModule, kClass };
struct FileKindIconInfo {
  FileKindIcon id;
  const char* name;  // "Icon_Form"
  const char* file;  // the picture among the files the program ships
};
const FileKindIconInfo& Info(FileKindIcon icon);

// What changed, so the view redraws it.
class FileDetailsListener {
 public:
  virtual ~FileDetailsListener() = default;
  // The window loads: the view lays itself out and hands over the header
  // positions for the tab stops.
  virtual void Loaded() {}
  // Every value and list may have changed.
  virtual void Refilled() {}
  virtual void SelectionChanged(FileDataControl /*list*/) {}
  virtual void MenusChanged() {}
  virtual void Shown() {}
  // focus_main_window: the main window takes the focus back.
  virtual void Unloaded(bool /*focus_main_window*/) {}
};

// "0.0#;;N/A" with a point for the decimal separator whatever the locale:
// "1.5", "4.0", "1.25"; "N/A" for zero.
std::string VersionText(double version);

class FileDetailsModel {
 public:
  static constexpr int32_t kLoadLeft = 200, kLoadTop = 200;  // twips

  FileDetailsModel(Session& session, MainWindowActions& actions);

  void SetListener(FileDetailsListener* listener) { listener_ = listener; }
  // The view's window, placed when it loads; may be null.
  void SetPlace(PlacedWindow* place) { place_ = place; }

  // --- what others call
  // Hourglass; the file becomes the window's file; refill; show (modeless).
  void Show(int32_t file);
  // Reads the file record again and fills every value and list.
  void Refill();
  // Closes the window (a new project is opened, the program exits).
  void Unload() { Unload(false); }

  // --- what the view draws
  bool Loaded() const { return loaded_; }
  bool Visible() const { return visible_; }
  int32_t File() const { return file_; }
  const std::string& Caption() const { return caption_; }
  const PartState& Control(FileDataControl control) const;
  const ListBox& List(FileDataControl list) const;
  FileKindIcon Icon() const { return icon_; }
  // A form's own icon from its .FRX file, as an image decoder reads it;
  // empty when it has none (the kind's picture is shown).
  const std::string& OwnIcon() const { return own_icon_; }
  const PartState& Menu(FileDataCommand command) const;

  // --- what the user does
  // Sets a list's tab stops from its header labels' left edges (pixels from
  // the list's left edge), in HeaderLabels order.
  void SetHeaderPositions(FileDataControl list, const std::vector<int>& header_lefts,
                          int average_char_width);
  void ListClicked(FileDataControl list, int row);
  // A double click on a line, or Enter in the list (the key is always used).
  void ListActivated(FileDataControl list, int row);
  void ButtonClicked(FileDataControl button);
  void MenuOpened();
  void MenuChosen(FileDataCommand command);
  // `UpdateIt` changed its value.
  void UpdateItChanged() { Refill(); }

 private:
  void Unload(bool focus_main_window);
  void FillKindRow();
  void FillSizeAndVersion();
  void FillProcedures();
  void FillIdentifiers();
  void FillControls();
  void FillDependencies();
  void ApplyMenuRules();
  void Hypertext();
  void ShowIdentifier(int32_t ident);
  void ShowControlEvents(int32_t control);
  ListBox& MutableList(FileDataControl list);
  void Set(FileDataControl control, std::string caption);
  // The file's procedures: [first, end) in the procedure table.
  std::pair<int32_t, int32_t> ProcedureRange() const;

  Session& session_;
  MainWindowActions& actions_;
  FileDetailsListener* listener_ = nullptr;
  PlacedWindow* place_ = nullptr;
  std::array<PartState, kFileDataControlCount> controls_;
  std::array<PartState, kFileDataCommandCount> menus_;
  std::array<ListBox, std::size(kFileDataLists)> lists_;
  std::string caption_;
  FileKindIcon icon_ = FileKindIcon::kModule;
  std::string own_icon_;
  int32_t file_ = 0;
  int32_t sized_file_ = 0;  // the file `Size` shows
  bool loaded_ = false;
  bool visible_ = false;
};

}  // namespace quillon
