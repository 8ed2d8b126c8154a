// Models of the three option dialogs of the list reports: "List files",
// "List procedures" and "List Global Variables and Constants". They are
// hidden, never closed, so each opens with the choices made last time. The
// check boxes that the analysis forces while it runs live in
// Session::list_options, where the driver unchecks and restores them.
#pragma once

#include <cstdint>
#include <string>

#include "shell/colors.h"

namespace quillon {

struct Session;


// What the file list report needs to know.
struct FileListOptions {
  bool details = false;
  int sort_by = 0;  // 0 by name (main window's list order), 1 by type
};

struct ProcedureListOptions {
  bool used = true;     // List used procedures
  bool unused = true;   // List unused procedures
  bool callees = true;  // Called procedures: the "Calls:" section
  bool callers = true;  // Calling procedures: the "Called by:" section
  bool comments = true; // Declarations and comments
};

// The parts shared by the three dialogs: result tag, visibility, colours.
class ListDialogBase {
 public:
  // Each activation empties the result tag and colours the dialog by the
  // "Dull gray windows" flag.
  void Activate(bool dull_gray);
  void Ok() {
    tag_ = "OK";
    visible_ = false;
  }
  void Cancel() { visible_ = false; }
  void Show() { visible_ = true; }
  const std::string& Tag() const { return tag_; }
  bool Accepted() const { return tag_ == "OK"; }
  bool Visible() const { return visible_; }
  uint32_t BackColor() const { return back_color_; }
  // Colour of the check boxes and option buttons that take the highlight.
  uint32_t ControlColor() const { return control_color_; }

 protected:
  explicit ListDialogBase(uint32_t own_back_color) : own_back_color_(own_back_color) {}

 private:
  uint32_t own_back_color_;
  uint32_t back_color_ = 0;
  uint32_t control_color_ = 0;
  std::string tag_;
  bool visible_ = false;
};

class AskListFilesDialog : public ListDialogBase {
 public:
  static constexpr const char* kCaption = "List files";
  static constexpr const char* kDetailsCaption = "&Details";
  static constexpr const char* kByNameCaption = "By &name";
  static constexpr const char* kByTypeCaption = "By &type";

  explicit AskListFilesDialog(Session& session) : ListDialogBase(0x808000), session_(session) {}

  bool Details() const;
  void SetDetails(bool on);  // ignored while the box is disabled
  bool DetailsEnabled() const;
  int SortBy() const { return sort_by_; }
  void SetSortBy(int option) { sort_by_ = option == 1 ? 1 : 0; }
  FileListOptions Options() const { return {Details(), sort_by_}; }

 private:
  Session& session_;
  int sort_by_ = 0;
};

class ListPrcsDialog : public ListDialogBase {
 public:
  static constexpr const char* kCaption = "List procedures";
  static constexpr const char* kDeadCodeFrame = "Dead code:";
  static constexpr const char* kAliveCaption = "List &used procedures";
  static constexpr const char* kDeadCaption = "List u&nused procedures";
  static constexpr const char* kDetailsFrame = "Show details on:";
  static constexpr const char* kCalledProcsCaption = "C&alled procedures";
  static constexpr const char* kCallingProcsCaption = "&Calling procedures";
  static constexpr const char* kCommentsCaption = "&Declarations and comments";

  explicit ListPrcsDialog(Session& session) : ListDialogBase(0xC0E0FF), session_(session) {}

  bool Alive() const;
  bool Dead() const;
  bool CalledProcs() const;
  bool CallingProcs() const;
  bool Comments() const { return comments_; }
  // Alive, Dead, CalledProcs and CallingProcs are disabled while an
  // analysis runs; setting them then changes nothing.
  bool ForcedBoxesEnabled() const;
  void SetAlive(bool on);
  void SetDead(bool on);
  void SetCalledProcs(bool on);
  void SetCallingProcs(bool on);
  void SetComments(bool on) { comments_ = on; }
  ProcedureListOptions Options() const;

 private:
  Session& session_;
  bool comments_ = true;
};

class ListIdentsDialog : public ListDialogBase {
 public:
  static constexpr const char* kCaption = "List Global Variables and Constants";
  static constexpr const char* kGlobalsByNameCaption =
      "List only global declarations, sorted by name";
  static constexpr const char* kByFileCaption =
      "List global && module level declarations sorted by file";

  ListIdentsDialog() : ListDialogBase(0x404080) {}

  int ListType() const { return list_type_; }
  void SetListType(int option) { list_type_ = option == 1 ? 1 : 0; }

 private:
  int list_type_ = 0;
};

}  // namespace quillon
