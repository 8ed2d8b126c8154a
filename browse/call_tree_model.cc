// The call tree window's outline. An item is made with all it needs to make
// its own children later: what it stands for and, through its parents, the
// path it lies on. Nothing in the shared tables is marked while the user
// browses, so any number of windows can be open on one analysis.
#include "browse/call_tree_model.h"

#include <algorithm>
#include <new>

#include "analysis/session.h"
#include "analysis/tables.h"
#include "platform/platform.h"
#include "platform/ui.h"
#include "report/report_names.h"
#include "shell/paths.h"
#include "shell/window_place.h"

namespace quillon {

namespace {

using C = OLTreeControl;
using Source = CallTreeItem::Source;

constexpr ControlRow<C> kControls[] = {
    {C::kOutline, "Outline", ""},
    {C::kReport, "bReport", "&Report"},
    {C::kExpand, "Expand", "&Expand"},
    {C::kCollapse, "Collapse", "&Collapse"},
};
// Info indexes kControls by the enumerator's value, so a row out of order would hand back another
// control's name and caption.
static_assert(RowsInEnumOrder(kControls, kOLTreeControlCount));

constexpr char kNotEnded[] = "The analysis has not ended yet... Please be patient!";

// What one child will be, gathered before any is appended, so the view
// hears the number of new rows first.
struct ChildPlan {
  // Tells how the other fields are read: entry is a file number for kFile, a procedure number for
  // kProcedure, and the first procedure of a run for kProcedures, whose end is last.
  Source source;
  int32_t entry;
  int32_t last = 0;
  // 0 stands for no caller, which makes AddProcedureItem put the file name after the procedure's
  // name.
  int32_t caller = 0;
  bool on_path = false;
};

}  // namespace

const ControlRow<OLTreeControl>& Info(OLTreeControl control) {
  return kControls[static_cast<size_t>(control)];
}

// The session, writer and settings are held by reference, so they must outlive the model.
CallTreeModel::CallTreeModel(Session& session, OutputWriter& out, const Settings& settings,
                             int32_t item_limit)
    : session_(session), out_(out), settings_(settings), item_limit_(item_limit) {}

// ---- building

bool CallTreeModel::Refuses(CallTreeKind kind, int32_t file, int32_t proc) {
  Ui& ui = *session_.platform.ui;
  // The menus offer the first two only once the analysis has ended; the
  // tables are not to be read before then by any road.
  if (session_.run.AnalysisPhase < 2 || session_.run.AnalysisRunning) {
    ui.Message(kNotEnded, Icon::kInformation);
    return true;
  }
  if (kind == CallTreeKind::kSelectedFile) {
    // A selection of 0 means none and is refused without a message. The check also has to come
    // before the record is read by that number.
    if (file < 1 || file > session_.files.FileCount) return true;
    const FileRecord& f = session_.files[file];
    if (!f.IsBasic) {
      ui.Message("File " + FileNameOf(session_, file) + " is not a basic file.",
                 Icon::kExclamation);
      return true;
    }
    if (f.IsBinary) {
      ui.Message("File " + FileNameOf(session_, file) +
                     " is stored in binary format. Save it as text to see its call tree.",
                 Icon::kExclamation);
      return true;
    }
  }
  if (kind == CallTreeKind::kSelectedProcedure) {
    if (proc < 1 || proc > session_.tables.ProcCount) return true;
    if (session_.tables.Procs[proc].IsDeclarations) {
      ui.Message(kCannotTreeDeclarations, Icon::kExclamation);
      return true;
    }
  }
  return false;
}

bool CallTreeModel::Build(CallTreeKind kind, int32_t file, int32_t proc) {
  // Refusal comes before any member is changed, so a refused command leaves an earlier tree and
  // caption as they were.
  if (Refuses(kind, file, proc)) return false;
  Hourglass hourglass(*session_.platform.ui);
  kind_ = kind;
  items_.clear();
  top_.clear();
  selected_ = -1;
  const AnalysisTables& t = session_.tables;
  // One scratch array serves both procedure and file numbers. Both count from 1, hence the larger
  // count plus one: 40 procedures and 12 files give 41 flags, with index 0 unused.
  on_path_.assign(static_cast<size_t>(std::max(t.ProcCount, session_.files.FileCount)) + 1,
                  false);
  const std::string project = FileNamePart(session_.project.FileName);
  switch (kind) {
    case CallTreeKind::kFiles: {
      caption_ = "File Call Tree";
      const int32_t root = AddItem(project, 0, -1);
      items_[root].source = Source::kProjectFiles;
      // Only the flag is set here; the file items themselves wait until the root is expanded. The
      // test must match the one in Make, or the root would promise children it cannot produce.
      for (int32_t f = 1; f <= session_.files.FileCount; ++f) {
        if (session_.files[f].IsBasic) items_[root].has_children = true;
      }
      break;
    }
    case CallTreeKind::kAllProcedures: {
      caption_ = "Procedure Call Tree";
      const int32_t root = AddItem(project, 0, -1);
      items_[root].source = Source::kProjectProcs;
      items_[root].has_children = t.ProcCount > 0;
      break;
    }
    case CallTreeKind::kSelectedFile: {
      caption_ = "Procedure Call Tree: " + FileNameOf(session_, file);
      const int32_t first = session_.files[file].FirstProc;
      // Starts as an empty range, which it stays when the file has no procedures: first 0 gives
      // last -1. Otherwise it grows while the following procedures belong to the same file, so
      // first 7 with procedures 7 to 9 in the file ends at 9. This relies on a file's procedures
      // standing together in the table.
      int32_t last = first - 1;
      if (first >= 1) {
        while (last + 1 <= t.ProcCount && t.Procs[last + 1].FileIndex == file) ++last;
      }
      AddProceduresItem(file, first, last, false);
      Expand(top_[0], true);
      break;
    }
    case CallTreeKind::kSelectedProcedure:
      caption_ = "Procedure Call Tree: " + ProcDisplayName(t.Procs[proc]);
      // The procedure's own item names its file: it has no caller.
      AddProceduresItem(t.Procs[proc].FileIndex, proc, proc, true);
      Expand(top_[0], true);
      // The file item's only child is the procedure, opened too so that its callees show at once.
      // There is no child if the item limit left no room for it.
      if (!items_[top_[0]].children.empty()) Expand(items_[top_[0]].children[0], true);
      break;
  }
  if (!top_.empty()) selected_ = top_[0];
  TellIfTooLarge();
  return true;
}

// Returns the new item's index in items_, which serves as its id. Ids stay valid as the vector
// grows, but references to items do not, so callers take theirs only after this returns.
int32_t CallTreeModel::AddItem(std::string text, int indent, int32_t parent) {
  CallTreeItem item;
  item.text = std::move(text);
  item.indent = indent;
  item.parent = parent;
  // The project and file items have closed and open pictures, the deeper
  // ones all the leaf picture, whether they have children or not.
  item.picture = indent >= 2 ? OutlinePicture::kLeaf : OutlinePicture::kClosed;
  const auto id = static_cast<int32_t>(items_.size());
  // For a child this refers into items_ itself, so the id must be added to it before
  // items_.push_back, which may move the items.
  std::vector<int32_t>& siblings = parent < 0 ? top_ : items_[parent].children;
  item.row = static_cast<int32_t>(siblings.size());
  siblings.push_back(id);
  items_.push_back(std::move(item));
  return id;
}

// Makes the single top item of the two "selected" trees. It has indent 1 although it has no
// parent, because no project item stands above it; KeyPressed tells the two kinds of top item
// apart by that.
void CallTreeModel::AddProceduresItem(int32_t file, int32_t first, int32_t last,
                                      bool file_differs) {
  const int32_t id = AddItem(FileDisplayName(session_, file), 1, -1);
  CallTreeItem& item = items_[id];
  item.source = Source::kProcedures;
  item.entry = first;
  item.last = last;
  item.callers_file_differs = file_differs;
  item.has_children = HasProcedures(first, last);
}

int32_t CallTreeModel::AddProcedureItem(int32_t proc, int indent, int32_t parent, int32_t caller,
                                        bool on_path) {
  const AnalysisTables& t = session_.tables;
  const ProcedureRecord& p = t.Procs[proc];
  std::string text = ProcDisplayName(p);
  if (on_path) text += " <recursive call>";
  // A caller outside the table counts as file 0, which differs from a real file number and so
  // brings the name in. With a caller in file 2, a procedure of file 3 is followed by its file
  // name in parentheses, while one of file 2 is not.
  const int32_t caller_file = caller >= 1 && caller <= t.ProcCount ? t.Procs[caller].FileIndex : 0;
  if (p.FileIndex != caller_file) text += " (" + FileNameOf(session_, p.FileIndex) + ")";
  const int32_t id = AddItem(std::move(text), indent, parent);
  CallTreeItem& item = items_[id];
  item.source = Source::kProcedure;
  item.entry = proc;
  item.on_path = on_path;
  // An item already on its path never gets children, and this is what ends the tree at a
  // recursion.
  item.has_children = !on_path && CallsAnything(proc);
  return id;
}

int32_t CallTreeModel::AddFileItem(int32_t file, int indent, int32_t parent, bool on_path) {
  std::string text = FileDisplayName(session_, file);
  if (on_path) text += " <recursive call>";
  const int32_t id = AddItem(std::move(text), indent, parent);
  CallTreeItem& item = items_[id];
  item.source = Source::kFile;
  item.entry = file;
  item.on_path = on_path;
  item.has_children = !on_path && UsesAnything(file);
  return id;
}

// Must skip the same entries as the kProcedures case of Make, so that has_children is true just
// when there is something to make. Raising first to 1 covers files whose first procedure is 0.
bool CallTreeModel::HasProcedures(int32_t first, int32_t last) const {
  for (int32_t i = std::max(first, 1); i <= last && i <= session_.tables.ProcCount; ++i) {
    if (!session_.tables.Procs[i].IsDeclarations) return true;
  }
  return false;
}

// Applies the same filter as the callee loop in Make; change the two together, or items would
// offer to expand into nothing.
bool CallTreeModel::CallsAnything(int32_t proc) const {
  const AnalysisTables& t = session_.tables;
  for (int32_t c : t.Procs[proc].Callees) {
    if (c >= 1 && c <= t.ProcCount && !t.Procs[c].IsDeclarations) return true;
  }
  return false;
}

bool CallTreeModel::UsesAnything(int32_t file) const {
  for (int32_t u : session_.files[file].Uses) {
    if (u >= 1 && u <= session_.files.FileCount) return true;
  }
  return false;
}

// ---- making children

bool CallTreeModel::CanMake(int32_t item) const {
  const CallTreeItem& i = Item(item);
  return i.has_children && !i.made;
}

// If the limit stops this, too_large_ stays set, and the message waits for the next action that
// ends in TellIfTooLarge.
void CallTreeModel::MakeChildren(int32_t item) {
  if (item >= 0 && item < ItemCount()) Make(item);
}

bool CallTreeModel::OnPathKind(int32_t item) const {
  const Source source = items_[item].source;
  return source == Source::kProcedure || source == Source::kFile;
}

// Works in two steps: it gathers plans without touching the tree, then tells the listener the
// count and appends. The limit is applied between the two, so the announced count is the final
// one.
bool CallTreeModel::Make(int32_t item) {
  if (items_[item].made) return true;
  // Set before the work, so an item cut short by the limit or by memory keeps the children it got
  // and is not tried again.
  items_[item].made = true;
  if (!items_[item].has_children) return true;
  const AnalysisTables& t = session_.tables;
  const FileTable& files = session_.files;
  std::vector<ChildPlan> plans;
  bool whole = true;
  try {
    const CallTreeItem& it = items_[item];
    switch (it.source) {
      case Source::kProjectFiles:
        for (int32_t f = 1; f <= files.FileCount; ++f) {
          if (files[f].IsBasic) plans.push_back({Source::kFile, f});
        }
        break;
      case Source::kProjectProcs:
        // Each run of neighbouring procedures with the same file becomes one file item: procedures
        // 1 to 3 in file 1 and 4 to 9 in file 2 give the ranges 1..3 and 4..9.
        for (int32_t i = 1; i <= t.ProcCount;) {
          int32_t last = i;
          while (last + 1 <= t.ProcCount && t.Procs[last + 1].FileIndex == t.Procs[i].FileIndex) {
            ++last;
          }
          plans.push_back({Source::kProcedures, i, last});
          i = last + 1;
        }
        break;
      case Source::kProcedures:
        for (int32_t i = std::max(it.entry, 1); i <= it.last && i <= t.ProcCount; ++i) {
          if (t.Procs[i].IsDeclarations) continue;
          // Passing the procedure as its own caller makes the two files equal, so the name stands
          // alone under its file item. Passing 0 makes the file name appear.
          plans.push_back({Source::kProcedure, i, 0, it.callers_file_differs ? 0 : i});
        }
        break;
      case Source::kProcedure:
      case Source::kFile: {
        // The path: this item and its parents of the same kind.
        std::vector<int32_t> path;
        // The walk starts at the item itself, so a procedure that calls itself is found as well. A
        // chain holds only procedures or only files, which is why their numbers can share
        // on_path_.
        for (int32_t p = item; p >= 0 && OnPathKind(p); p = items_[p].parent) {
          path.push_back(items_[p].entry);
        }
        for (int32_t e : path) on_path_[e] = true;
        if (it.source == Source::kProcedure) {
          for (int32_t c : t.Procs[it.entry].Callees) {
            if (c < 1 || c > t.ProcCount || t.Procs[c].IsDeclarations) continue;
            plans.push_back({Source::kProcedure, c, 0, it.entry, on_path_[c]});
          }
        } else {
          for (int32_t u : files[it.entry].Uses) {
            if (u < 1 || u > files.FileCount) continue;
            plans.push_back({Source::kFile, u, 0, 0, on_path_[u]});
          }
        }
        for (int32_t e : path) on_path_[e] = false;
        break;
      }
    }
    const auto limit = static_cast<size_t>(std::max(item_limit_, 0));
    // The comparison keeps the unsigned subtraction from wrapping when the limit is already
    // reached. With 299998 items and a limit of 300000, five planned children are cut to the first
    // two.
    const size_t room = items_.size() < limit ? limit - items_.size() : 0;
    if (plans.size() > room) {
      plans.resize(room);
      whole = false;
    }
    // Room for the children now, so memory running out stops here, before
    // the view has been told of any; growing by half keeps it amortised.
    const size_t needed = items_.size() + plans.size();
    if (needed > items_.capacity()) items_.reserve(std::max(needed, items_.capacity() * 3 / 2));
  } catch (const std::bad_alloc&) {
    // The item then ends up without children, and the user gets the same message as for the limit.
    plans.clear();
    plans.shrink_to_fit();
    whole = false;
  }
  if (!whole) too_large_ = true;
  // The listener hears nothing for an empty list, so ChildrenAdding is always called with a count
  // above zero and is followed by ChildrenAdded.
  if (plans.empty()) return whole;
  if (listener_ && !reshaping_) listener_->ChildrenAdding(item, static_cast<int>(plans.size()));
  const int indent = items_[item].indent + 1;
  for (const ChildPlan& plan : plans) {
    switch (plan.source) {
      case Source::kProcedures: {
        const int32_t id = AddItem(FileDisplayName(session_, t.Procs[plan.entry].FileIndex),
                                   indent, item);
        CallTreeItem& c = items_[id];
        c.source = Source::kProcedures;
        c.entry = plan.entry;
        c.last = plan.last;
        c.has_children = HasProcedures(plan.entry, plan.last);
        break;
      }
      case Source::kProcedure:
        AddProcedureItem(plan.entry, indent, item, plan.caller, plan.on_path);
        break;
      case Source::kFile:
        AddFileItem(plan.entry, indent, item, plan.on_path);
        break;
      // These are only ever top items and are never planned as children.
      case Source::kProjectFiles:
      case Source::kProjectProcs:
        break;
    }
  }
  if (listener_ && !reshaping_) listener_->ChildrenAdded(item);
  return whole;
}

// ---- expanding and collapsing

void CallTreeModel::Expand(int32_t item, bool expanded) {
  CallTreeItem& i = items_[item];
  i.expanded = expanded;
  if (expanded && i.picture == OutlinePicture::kClosed) i.picture = OutlinePicture::kOpen;
  if (!expanded && i.picture == OutlinePicture::kOpen) i.picture = OutlinePicture::kClosed;
  // Make may move items_, so the reference i must not be used after this call. It runs before
  // ItemChanged, so the view learns of the children before it hears that the item is expanded.
  if (expanded) Make(item);
  if (listener_ && !reshaping_) listener_->ItemChanged(item);
}

// Level by level: when the limit stops it, the items made are the ones
// nearest the top, all of them, rather than one path far down; a tree
// that deep would also cost the view its depth for every row.
void CallTreeModel::SetBelow(int32_t item, bool expanded, bool keep_first) {
  std::vector<int32_t> level{item}, next;
  while (!level.empty() && !too_large_) {
    next.clear();
    for (int32_t n : level) {
      // The first top item keeps its own expanded state; only its children are made, so that the
      // walk can go on below it. The Collapse button thus leaves the project item open if it was
      // open.
      if (keep_first && n == top_[0]) {
        if (expanded) Make(n);
      } else {
        Expand(n, expanded);
      }
      if (too_large_) break;
      // Taken only after Expand or Make, which may have moved the items. When collapsing, nothing
      // is made, so the walk ends at items whose children do not exist yet.
      const std::vector<int32_t>& children = items_[n].children;
      next.insert(next.end(), children.begin(), children.end());
    }
    level.swap(next);
  }
}

void CallTreeModel::Select(int32_t item) {
  if (item >= -1 && item < ItemCount()) selected_ = item;
}

void CallTreeModel::SetExpanded(int32_t item, bool expanded) {
  if (item < 0 || item >= ItemCount()) return;
  // Repeating a state the item already has does not call ItemChanged again.
  if (items_[item].expanded != expanded || (expanded && CanMake(item))) Expand(item, expanded);
  TellIfTooLarge();
}

void CallTreeModel::DoubleClicked(int32_t item) {
  if (item < 0 || item >= ItemCount()) return;
  Select(item);
  SetExpanded(item, !items_[item].expanded);
}

void CallTreeModel::ButtonClicked(OLTreeControl button) {
  switch (button) {
    case C::kOutline:
      return;
    case C::kReport:
      // The report gets the outline as it is now expanded, so the children of collapsed items are
      // left out.
      OutlineReport(session_, out_, caption_, ShownItems());
      return;
    case C::kExpand:
    case C::kCollapse: {
      if (top_.empty()) return;
      Hourglass hourglass(*session_.platform.ui);
      // While this is set, Make and Expand do not call the listener for single items; Reshaping
      // and Reshaped bracket the whole change instead. It must be cleared again, or later changes
      // would never reach the view.
      reshaping_ = true;
      if (listener_) listener_->Reshaping();
      for (int32_t t : top_) SetBelow(t, button == C::kExpand, true);
      reshaping_ = false;
      if (listener_) listener_->Reshaped();
      TellIfTooLarge();
      return;
    }
  }
}

bool CallTreeModel::KeyPressed(OutlineKey key) {
  // Handled before the selection is checked, so Escape closes the window even when nothing is
  // selected.
  if (key == OutlineKey::kEscape) {
    Unload();
    return true;
  }
  if (selected_ < 0 || selected_ >= ItemCount()) return false;
  const CallTreeItem& sel = items_[selected_];
  if (key == OutlineKey::kEnter) {
    // Enter on the first top item counts as used but changes nothing.
    if (selected_ != top_[0]) SetExpanded(selected_, !sel.expanded);
    return true;
  }
  // "*": the selected item and everything below it take the opposite of its
  // state. The project item is usually open while its files are closed, so
  // there the second item's state decides. A second item not made yet is
  // closed.
  bool state = !sel.expanded;
  if (selected_ == top_[0] && sel.indent == 0 && sel.has_children) {
    // With the project open and its first file closed, state becomes true and everything opens.
    // The next "*" finds that file open and closes everything, the project item included, since
    // keep_first is false below.
    state = !(sel.made && !sel.children.empty() && items_[sel.children[0]].expanded);
  }
  Hourglass hourglass(*session_.platform.ui);
  reshaping_ = true;
  if (listener_) listener_->Reshaping();
  SetBelow(selected_, state, false);
  reshaping_ = false;
  if (listener_) listener_->Reshaped();
  TellIfTooLarge();
  return true;
}

void CallTreeModel::TellIfTooLarge() {
  if (!too_large_) return;
  // Resetting the flag lets each stop be told once, and also lets SetBelow run again, as it makes
  // no step while the flag is set.
  too_large_ = false;
  session_.platform.ui->Message(
      kind_ == CallTreeKind::kAllProcedures ? kCallTreeTooLarge : kCallTreeTooLargeShort,
      Icon::kInformation);
}

// ---- report, showing and closing

std::vector<OutlineItem> CallTreeModel::ShownItems() const {
  std::vector<OutlineItem> shown;
  // An explicit stack replaces recursion, so a deep tree costs no call depth. Items go on in
  // reverse to come off in order: an expanded A with children B and C pushes C, then B, and the
  // result reads A, B, C.
  std::vector<int32_t> stack(top_.rbegin(), top_.rend());
  while (!stack.empty()) {
    const CallTreeItem& i = items_[stack.back()];
    stack.pop_back();
    shown.push_back({i.text, i.indent, i.has_children, i.expanded, true});
    if (i.expanded) stack.insert(stack.end(), i.children.rbegin(), i.children.rend());
  }
  return shown;
}

void CallTreeModel::Show() {
  // The remembered place is restored only on opening; showing a window that is already loaded
  // leaves it where the user put it.
  if (!loaded_) {
    loaded_ = true;
    if (place_) RestoreWindowPosition(*place_, settings_);
  }
  if (listener_) listener_->Shown();
}

void CallTreeModel::Unload() {
  // A second call does nothing, so the place is saved and the listener told once for each opening.
  if (!loaded_) return;
  if (place_) SaveWindowPosition(*place_, settings_);
  loaded_ = false;
  if (listener_) listener_->Unloaded();
}

}  // namespace quillon
