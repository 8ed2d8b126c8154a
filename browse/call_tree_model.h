// The call tree window `OLTree` without a toolkit: the file call tree or a
// procedure call tree as an outline of items, each with a text, an indent,
// an expanded flag and a picture. Every command opens a window of its own,
// which keeps its tree until it is closed.
//
// The tree is built lazily: an item's children are made when it is first
// expanded, so the tree of every procedure of a large project opens at once.
// Each item knows its path from its top item, so a procedure (or file)
// already on that path is listed with " <recursive call>" and not expanded
// again; one reached along several paths is expanded under each of them.
// Expanding everything can therefore make exponentially many items; making
// them stops at a named limit with the "Call tree too large" message.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "browse/window_parts.h"
#include "report/outline_report.h"

namespace quillon {

struct Session;
class OutputWriter;
class PlacedWindow;
class Settings;

// The four commands of the main window's View menu.
enum class CallTreeKind {
  kFiles,               // "File c&all tree"
  kAllProcedures,       // "&All procedures"
  kSelectedFile,        // "Selected &file only"
  kSelectedProcedure,   // "Selected &procedure only"
};

enum class OLTreeControl {
  kOutline,
  kReport,
  kExpand,
  kCollapse,  // keep last: kOLTreeControlCount follows it
};
inline constexpr int kOLTreeControlCount = static_cast<int>(OLTreeControl::kCollapse) + 1;
const ControlRow<OLTreeControl>& Info(OLTreeControl control);

enum class OutlinePicture { kClosed = 0, kOpen = 1, kLeaf = 2 };

// Keys the outline reacts to.
enum class OutlineKey { kStar, kEnter, kEscape };

// Items a window may make before it says that the tree is too large: far
// more than anyone reads, and about what a tree view still scrolls and
// expands without a pause.
inline constexpr int32_t kCallTreeItemLimit = 300000;

inline constexpr char kCallTreeTooLarge[] =
    "Call tree too large. For large projects, use call tree reports from the Report menu "
    "instead, or view the tree for the selected file only.";
inline constexpr char kCallTreeTooLargeShort[] =
    "Call tree too large. For large projects, use call tree reports from the Report menu "
    "instead.";
inline constexpr char kCannotTreeDeclarations[] =
    "Cannot show a call tree for a declarations section";

// The file tree's background: purple; the procedure trees keep the window's.
inline constexpr uint32_t kFileTreeBackColor = 0x800080;

struct CallTreeItem {
  enum class Source {
    kProjectFiles,  // the file tree's root: every Basic file
    kProjectProcs,  // the procedure tree's root: a file item per run of procedures
    kProcedures,    // a file item: procedures first..last of the table
    kProcedure,     // a procedure: its callees
    kFile,          // a file: the files it uses
  };

  std::string text;
  int indent = 0;
  int32_t parent = -1;  // -1: a top item
  int32_t row = 0;      // among its parent's children
  OutlinePicture picture = OutlinePicture::kClosed;
  bool expanded = false;
  bool has_children = false;  // known before the children are made
  bool made = false;          // the children exist
  bool on_path = false;       // listed with " <recursive call>", never expanded
  std::vector<int32_t> children;

  Source source = Source::kProcedure;
  int32_t entry = 0;            // procedure or file number; kProcedures: the first
  int32_t last = 0;             // kProcedures: the last procedure
  bool callers_file_differs = false;  // kProcedures: its procedures name their file
};

class CallTreeListener {
 public:
  virtual ~CallTreeListener() = default;
  // `parent` gets `count` children at its end (-1: top items).
  virtual void ChildrenAdding(int32_t /*parent*/, int /*count*/) {}
  virtual void ChildrenAdded(int32_t /*parent*/) {}
  // Many items change at once: redraw everything afterwards.
  virtual void Reshaping() {}
  virtual void Reshaped() {}
  // An item's expanded flag or picture changed.
  virtual void ItemChanged(int32_t /*item*/) {}
  virtual void SelectionChanged() {}
  virtual void Shown() {}
  virtual void Unloaded() {}
};

class CallTreeModel {
 public:
  CallTreeModel(Session& session, OutputWriter& out, const Settings& settings,
                int32_t item_limit = kCallTreeItemLimit);

  void SetListener(CallTreeListener* listener) { listener_ = listener; }
  void SetPlace(PlacedWindow* place) { place_ = place; }

  // --- what the main window calls
  // Fills the window for the command; `file` and `proc` are the main
  // window's selections (0: none). False when the command opens no window
  // (its message, if any, has been shown).
  bool Build(CallTreeKind kind, int32_t file, int32_t proc);
  // Restores the shared remembered place and shows the window.
  void Show();
  // Remembers the place and closes the window.
  void Unload();

  // --- what the view draws
  bool Loaded() const { return loaded_; }
  CallTreeKind Kind() const { return kind_; }
  const std::string& Caption() const { return caption_; }
  bool PurpleBackground() const { return kind_ == CallTreeKind::kFiles; }
  const std::vector<int32_t>& TopItems() const { return top_; }
  const CallTreeItem& Item(int32_t item) const { return items_[static_cast<size_t>(item)]; }
  int32_t ItemCount() const { return static_cast<int32_t>(items_.size()); }
  int32_t Selected() const { return selected_; }
  // Whether the item can still be given children (the tree view asks).
  bool CanMake(int32_t item) const;

  // --- what the user does
  void Select(int32_t item);
  // Makes the item's children if they are not there yet (the tree view
  // fetching them); says nothing when the limit cuts them short.
  void MakeChildren(int32_t item);
  // The item was expanded or collapsed in the view (its button, a key).
  void SetExpanded(int32_t item, bool expanded);
  // A double click on an item's text or picture.
  void DoubleClicked(int32_t item);
  void ButtonClicked(OLTreeControl button);
  // True when the key was used.
  bool KeyPressed(OutlineKey key);

  // The items as the outline report takes them: those shown, in order.
  std::vector<OutlineItem> ShownItems() const;

 private:
  bool Refuses(CallTreeKind kind, int32_t file, int32_t proc);
  int32_t AddItem(std::string text, int indent, int32_t parent);
  int32_t AddProcedureItem(int32_t proc, int indent, int32_t parent, int32_t caller,
                           bool on_path);
  int32_t AddFileItem(int32_t file, int indent, int32_t parent, bool on_path);
  void AddProceduresItem(int32_t file, int32_t first, int32_t last, bool file_differs);
  bool HasProcedures(int32_t first, int32_t last) const;
  bool CallsAnything(int32_t proc) const;
  bool UsesAnything(int32_t file) const;
  // Appends the children of `item` (the limit may stop it); true when all
  // of them were made.
  bool Make(int32_t item);
  void Expand(int32_t item, bool expanded);
  // Procedure and file items stand on a path; the project and file-group
  // items above them do not.
  bool OnPathKind(int32_t item) const;
  // `expanded` for `item` (unless `keep_first` and it is the first item) and
  // every item below it, making children as it goes.
  void SetBelow(int32_t item, bool expanded, bool keep_first);
  void TellIfTooLarge();

  Session& session_;
  OutputWriter& out_;
  const Settings& settings_;
  int32_t item_limit_;
  CallTreeListener* listener_ = nullptr;
  PlacedWindow* place_ = nullptr;
  CallTreeKind kind_ = CallTreeKind::kAllProcedures;
  std::string caption_;
  std::vector<CallTreeItem> items_;
  std::vector<int32_t> top_;
  int32_t selected_ = -1;
  bool loaded_ = false;
  bool reshaping_ = false;
  bool too_large_ = false;  // the limit stopped making items; not yet said
  std::vector<bool> on_path_;  // scratch while one item's children are made
};

}  // namespace quillon
