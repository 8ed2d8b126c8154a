// The picture list: the controls of the form before the .FRX file in the
// file table that name the file, each with its picture's kind and length.
#include "browse/picture_list_model.h"

#include <algorithm>

#include "analysis/session.h"
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "platform/ui.h"
#include "report/report_names.h"
#include "shell/paths.h"
#include "shell/window_place.h"

namespace quillon {

namespace {

using C = FrxControl;

constexpr ControlRow<C> kControls[] = {
    {C::kPictureList, "PictureList", ""},
    {C::kPict, "Pict", ""},
    {C::kCancel, "Cancel", "&Close"},
};
// Info and Control use the enum's value as an index into rows in this order, so a row out of place
// would give a control another one's name and caption. The assertion stops the build instead.
static_assert(RowsInEnumOrder(kControls, kFrxControlCount));

// Drops the blanks inside the text as well as those at its ends. Tabs and other white space stay.
std::string WithoutBlanks(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != ' ') out += c;
  }
  return out;
}

// The form's controls that exist in the control table.
std::pair<int32_t, int32_t> ControlRange(const Session& session, int32_t form) {
  // The pair {1, 0} stands for an empty range: a loop from first to last then runs zero times, so
  // callers need no separate test.
  if (form < 1 || form > session.files.FileCount) return {1, 0};
  const FileRecord& f = session.files[form];
  if (!f.IsForm || f.FirstControl < 1) return {1, 0};
  // The last index is held to the table's count, so a caller may index session.controls with each
  // value of the range.
  return {f.FirstControl, std::min(f.LastControl, session.controls.ControlCount)};
}

// The control names frx when its picture file holds frx's file name; the
// form writes the name in its own case, so case is not compared.
bool NamesFile(const ControlRecord& control, const std::string& frx_name) {
  // Only the control's side is put into upper case here, so frx_name must come in upper case
  // already. The name is searched for inside PictureFile because other text may stand around it.
  return ToUpper1252(Trim(control.PictureFile)).find(frx_name) != std::string::npos;
}

// Where the window first stands: the left edge, its bottom on the screen's.
void PlaceAtBottomLeft(PlacedWindow& window) {
  // On a screen 9000 high, a window 3000 high gets its top at 6000.
  PlaceWindow(window, 0, window.Screen().height - window.Height(), -1, -1);
}

}  // namespace

const ControlRow<FrxControl>& Info(FrxControl control) {
  return kControls[static_cast<size_t>(control)];
}

bool ListFrxPictures(const Session& session, int32_t form, int32_t frx, std::vector<FrxLine>* lines,
                     std::string* error) {
  // An index outside the file table counts as nothing to list, not as an error: the result is true
  // and error is left alone.
  if (frx < 1 || frx > session.files.FileCount) return true;
  const std::string& path = session.files[frx].Name;
  const std::string name = ToUpper1252(FileNamePart(path));
  auto [first, last] = ControlRange(session, form);
  // The file is opened at the first control that names it and then shared by the later ones. A
  // form with no such control succeeds without the disk being touched.
  std::unique_ptr<InputFile> file;
  for (int32_t c = first; c <= last; ++c) {
    const ControlRecord& control = session.controls[c];
    if (!NamesFile(control, name)) continue;
    if (!file) {
      file = session.platform.fs->OpenRead(path, error);
      if (!file) return false;
    }
    FrxLine line;
    if (!ReadFrxPicture(*file, control.PictureOffset, &line.picture, error)) return false;
    // The number comes from the lines gathered, not from the control's index, so skipped controls
    // leave no gaps: after two lines the next begins with "3. ".
    line.text = std::to_string(lines->size() + 1) + ". " + WithoutBlanks(control.DisplayName) +
                "." + WithoutBlanks(control.PictureProperty) + "\t" +
                KindText(line.picture.kind) + "\t" + std::to_string(line.picture.length) +
                " bytes";
    lines->push_back(std::move(line));
  }
  return true;
}

std::string FormIconBytes(const Session& session, int32_t form) {
  // The last file is refused too, because the entry after the form is read below: with 5 files,
  // form 5 would need entry 6.
  if (form < 1 || form >= session.files.FileCount) return {};
  const FileRecord& f = session.files[form];
  const std::string& path = session.files[form + 1].Name;
  if (!f.IsForm || f.FirstControl < 1 || f.FirstControl > session.controls.ControlCount ||
      ToLower1252(ExtensionPart(path)) != "frx") {
    return {};
  }
  // The first control record of a form is the form itself, so its picture is the icon.
  const ControlRecord& own = session.controls[f.FirstControl];
  if (!NamesFile(own, ToUpper1252(FileNamePart(path)))) return {};
  std::string error;
  std::unique_ptr<InputFile> file = session.platform.fs->OpenRead(path, &error);
  FrxPicture picture;
  std::string bytes;
  // The order matters: a file that did not open is never read, and the bytes are asked for only
  // once the record has filled picture. The error text is dropped, since the caller sees just an
  // empty result.
  if (!file || !ReadFrxPicture(*file, own.PictureOffset, &picture, &error) ||
      !ReadFrxBytes(*file, picture, &bytes, &error)) {
    return {};
  }
  return std::string(DecodableBytes(bytes));
}

PictureListModel::PictureListModel(Session& session, Settings& settings)
    : session_(session), settings_(settings), controls_(InitialStates(kControls)) {
  list_.tab_stops.assign(std::begin(kTabStops), std::end(kTabStops));
}

const PartState& PictureListModel::Control(FrxControl control) const {
  return controls_[static_cast<size_t>(control)];
}

void PictureListModel::Show(int32_t file) {
  if (file < 1 || file > session_.files.FileCount) return;
  list_.Clear();
  pictures_.clear();
  picture_.clear();
  file_ = file;
  caption_ = "Pictures in " + FileDisplayName(session_, file);
  std::vector<FrxLine> lines;
  std::string error;
  bool read = false;
  {
    // The inner block ends the hourglass before a message can come up below.
    Hourglass hourglass(*session_.platform.ui);
    read = ListFrxPictures(session_, file - 1, file, &lines, &error);
  }
  // This runs after a failed read as well, so the lines before the damage are still listed. Row i
  // of the list belongs to pictures_[i], and LoadPicture relies on that.
  for (FrxLine& line : lines) {
    list_.Add(std::move(line.text), static_cast<int32_t>(pictures_.size() + 1));
    pictures_.push_back(line.picture);
  }
  if (!read) {
    session_.platform.ui->Message(error, "Cannot read file '" + FileDisplayName(session_, file) + "'",
                                  Icon::kExclamation, Buttons::kOk);
  }
  // A window that is already loaded stays where the user put it. On the first load the default
  // place is set before the saved one is looked up, so it holds when nothing was saved.
  if (!loaded_) {
    loaded_ = true;
    if (place_) {
      PlaceAtBottomLeft(*place_);
      RestoreWindowPosition(*place_, settings_);
    }
  }
  // Needs file_ and pictures_ filled, as it reads the first picture at once. The listener
  // therefore hears PictureChanged before Refilled, and Shown last.
  if (list_.Count() > 0) ListClicked(0);
  if (listener_) listener_->Refilled();
  visible_ = true;
  if (listener_) listener_->Shown();
}

void PictureListModel::Unload() {
  // A second call does nothing, so the place is saved and the listener told once for each load.
  if (!loaded_) return;
  if (place_) SaveWindowPosition(*place_, settings_);
  loaded_ = false;
  visible_ = false;
  list_.Clear();
  pictures_.clear();
  picture_.clear();
  if (listener_) listener_->Unloaded();
}

void PictureListModel::ListClicked(int row) {
  list_.Select(row);
  LoadPicture();
}

void PictureListModel::ButtonClicked(FrxControl button) {
  switch (button) {
    case C::kCancel:
      return Unload();
    case C::kPictureList:
    case C::kPict:
      return;
  }
}

// The file is read afresh for each picture shown; one that cannot be read
// leaves the picture as it was.
void PictureListModel::LoadPicture() {
  // Guards the index into pictures_ below; without a selected row there is nothing to read.
  if (!list_.Has(list_.selection)) return;
  std::string error;
  std::unique_ptr<InputFile> file =
      session_.platform.fs->OpenRead(session_.files[file_].Name, &error);
  std::string bytes;
  if (!file || !ReadFrxBytes(*file, pictures_[static_cast<size_t>(list_.selection)], &bytes, &error)) {
    return;
  }
  picture_ = std::string(DecodableBytes(bytes));
  if (listener_) listener_->PictureChanged();
}

}  // namespace quillon
