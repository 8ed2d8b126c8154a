// The hypertext viewer `HyperTextForm` without a toolkit: which procedure is
// shown and its links, the history of 50 with Back, the two combo boxes,
// pointer descriptions, clicks and the two popup menus, Called by, Find,
// keys and copy. The view draws the text from Links() and forwards input.
#pragma once

#include <array>
#include <functional>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "browse/hypertext_links.h"
#include "browse/list_box.h"
#include "browse/list_select_model.h"
#include "browse/main_window_actions.h"
#include "platform/ui.h"
#include "shell/settings.h"
#include "shell/window_place.h"

namespace quillon {

struct Session;

inline constexpr char kOnlyBasicTextHypertext[] =
    "Only Basic files saved as text can be viewed as hypertext";
inline constexpr char kNotAvailableBeforeComplete[] =
    "This information is not available now because the analysis is not complete.";
inline constexpr char kHypertextHint[] = "Right click a reference ";
inline constexpr char kFurtherReferences[] = "<Further references not in menu>";
inline constexpr int kHypertextHistorySize = 50;
inline constexpr int kPopupReferenceLimit = 51;

enum class HypertextKey {
  kAltDown,
  kAltUp,
  kLeft,
  kRight,
  kCtrlPageDown,
  kCtrlPageUp,
  kEscape,
  kCopy,  // Ctrl+C, Ctrl+Insert
  kFind,  // Ctrl+F
};

// What a popup item does when chosen.
enum class PopupAction {
  kNone,  // a separator or the last line of a long reference list
  kFollow,         // the link's target, as a left click
  kCallers,        // "Called by" of the link's procedure
  kHighlightLocal, // the shown procedure again, the local highlighted
  kReference,      // the referring procedure, the identifier highlighted
};

struct PopupItem {
  std::string caption;  // "-" for a separator
  PopupAction action = PopupAction::kNone;
  bool is_default = false;
  int32_t proc = 0;  // kReference
};

struct HypertextPopup {
  bool procedure_menu = false;  // else the identifier menu
  int link = -1;
  std::vector<PopupItem> items;  // the visible ones, in menu order
};

class HypertextListener {
 public:
  virtual ~HypertextListener() = default;
  // A new text, new links, captions and combo boxes: redraw everything.
  virtual void Displayed() = 0;
  virtual void ShowWindow() = 0;
  virtual void CloseWindow() = 0;
  // The two labels under the text changed.
  virtual void DescriptionChanged() {}
  // The selection dialog, modal; true when it closed with OK.
  virtual bool RunListSelect(ListSelectModel& /*dialog*/) { return false; }
  virtual void SetClipboard(const std::string& /*text*/) {}
  // The options dialog, modal; true when it closed with OK.
  virtual bool RunOptions() { return false; }
};

class HypertextModel {
 public:
  // options: the element table and StrikeOutDead the options dialog writes.
  HypertextModel(Session& session, MainWindowActions& actions, const HypertextOptions& options);
  void SetListener(HypertextListener* listener) { listener_ = listener; }
  // The window the viewer remembers as "HyperTextForm": placed when it loads,
  // saved when it closes.
  void SetPlace(PlacedWindow* place, const Settings* settings) {
    place_ = place;
    settings_ = settings;
  }
  static constexpr int32_t kLoadLeft = 200, kLoadTop = 200;  // twips

  // The one way in: file's procedure shown, every identifier highlighted.
  // False (after the message) when the file is no Basic text file.
  bool Open(int32_t file, int32_t proc, const std::string& identifier);
  // Fills the file combo box with the Basic text files of order (the main
  // window's file list) and empties the labels.
  void Load(const std::vector<int32_t>& order);
  // Closing keeps the history; Clear empties it and closes.
  void Close();
  void Clear();
  bool Loaded() const { return loaded_; }

  // --- what the view shows
  const std::string& Caption() const { return caption_; }
  const ListBox& FileList() const { return file_list_; }
  const ListBox& ProcList() const { return proc_list_; }
  const std::vector<HyperLink>& Links() const { return build_.links; }
  int32_t LineCount() const { return build_.line_count; }
  int32_t CurrentFile() const { return current_file_; }
  int32_t CurrentProc() const { return current_proc_; }
  const std::string& LinkDescr() const { return link_descr_; }
  const std::string& LinkFile() const { return link_file_; }
  uint8_t NormalColor() const { return options_.elements[0].Color; }
  // The first line the next paint scrolls to (lines scrolled past), once.
  int32_t TakePendingTopLine();
  int HistoryPos() const { return history_pos_; }
  int32_t HistorySlot(int slot) const { return history_[static_cast<size_t>(slot)]; }
  // Reads the shown text again, for drawing: visit gets the line number and
  // the line with TABs expanded. The error text, or empty.
  std::string ReadLines(const std::function<bool(int32_t, std::string_view)>& visit) const;

  // Scroll positions: the view keeps its bars and the model in step.
  int32_t VScroll() const { return v_scroll_; }
  int32_t HScroll() const { return h_scroll_; }
  void SetScroll(int32_t v, int32_t h) { v_scroll_ = v, h_scroll_ = h; }
  static constexpr int32_t kHScrollMax = 255, kHScrollLargeStep = 10;

  // --- input; line and column count from 1 in the whole text.
  // The pointer at a text position: labels set, true over a link.
  bool PointerAt(int32_t line, int32_t column);
  void PointerLeft();
  void LeftClick(int32_t line, int32_t column);
  // The popup of the link there, or nothing.
  std::optional<HypertextPopup> RightClick(int32_t line, int32_t column);
  void ChoosePopupItem(const HypertextPopup& popup, int item);
  void CalledBy() { CalledBy(current_proc_); }
  void Back();
  void Find();
  void Options();
  // The options changed elsewhere (the main window's options dialog): an open
  // viewer draws its procedure again in them.
  void OptionsChanged();
  void ShowDetails();
  void FileChosen(int row);
  void ProcChosen(int row);
  // Handled keys are consumed: true.
  bool Key(HypertextKey key);
  void Copy();

 private:
  void Display();
  void FillProcList(int32_t file);
  void FollowLink(const HyperLink& link);
  void CalledBy(int32_t proc);
  void ShowProc(int32_t proc);
  void Tell(const std::string& text, Icon icon);
  std::string Describe(const HyperLink& link) const;
  std::string Where(const HyperLink& link) const;
  void IdentifierItems(const HyperLink& link, HypertextPopup& popup) const;

  Session& session_;
  MainWindowActions& actions_;
  PlacedWindow* place_ = nullptr;
  const Settings* settings_ = nullptr;
  const HypertextOptions& options_;
  HypertextListener* listener_ = nullptr;
  bool loaded_ = false;
  int32_t current_file_ = 0, current_proc_ = 0;
  std::array<int32_t, kHypertextHistorySize + 1> history_{};  // slots 1..50
  int history_pos_ = 1;
  std::string highlight_;
  LinkBuild build_;
  int32_t pending_top_line_ = 0;
  int32_t v_scroll_ = 0, h_scroll_ = 0;
  std::string caption_, link_descr_, link_file_;
  ListBox file_list_, proc_list_;
  int32_t proc_list_file_ = 0;
};

}  // namespace quillon
