// The picture list `FRXForm` without a toolkit: the pictures stored in a
// form's binary resource file (.FRX), one line per control property that
// refers to the file, with its kind and size, shown one at a time. The
// window is modeless and remembers its place.
//
// The pictures are not copied out of the file: a line keeps where its
// picture lies, and the bytes of the selected one are read when it is shown.
// So no temporary files are made, and none are left behind.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "browse/list_box.h"
#include "browse/window_parts.h"
#include "project/frx_reader.h"

namespace quillon {

struct Session;
class PlacedWindow;
class Settings;

enum class FrxControl {
  kPictureList,
  kPict,
  kCancel,  // keep last: kFrxControlCount follows it
};
inline constexpr int kFrxControlCount = static_cast<int>(FrxControl::kCancel) + 1;
const ControlRow<FrxControl>& Info(FrxControl control);

class PictureListListener {
 public:
  virtual ~PictureListListener() = default;
  virtual void Refilled() {}  // lines, caption
  virtual void PictureChanged() {}
  virtual void Shown() {}
  virtual void Unloaded() {}
};

// The pictures that the controls of form refer to in frx, in control order.
// Each line is "n. Control.Property" TAB kind TAB "length bytes". False with
// the error text when the file could not be opened or a record is damaged;
// the lines gathered before stay.
struct FrxLine {
  std::string text;
  FrxPicture picture;
};
bool ListFrxPictures(const Session& session, int32_t form, int32_t frx, std::vector<FrxLine>* lines,
                     std::string* error);

// The picture of the form's own control record in the .FRX file after it in
// the file table (the form's icon), for the file details window; empty when
// it has none or it cannot be read.
std::string FormIconBytes(const Session& session, int32_t form);

class PictureListModel {
 public:
  static constexpr int kTabStops[] = {110, 150};  // dialog units

  PictureListModel(Session& session, Settings& settings);
  void SetListener(PictureListListener* listener) { listener_ = listener; }
  // The view's window, placed when it loads; may be null.
  void SetPlace(PlacedWindow* place) { place_ = place; }

  // `ShowPictureList`: file is the .FRX's index; its form is the entry
  // before it. Fills the list and shows the window; a file that cannot be
  // read is said with its error text.
  void Show(int32_t file);
  // Closes the window (its Close button, a new project, the exit).
  void Unload();

  // --- what the view draws
  bool Loaded() const { return loaded_; }
  bool Visible() const { return visible_; }
  int32_t File() const { return file_; }
  const std::string& Caption() const { return caption_; }
  const PartState& Control(FrxControl control) const;
  const ListBox& List() const { return list_; }
  // The bytes of the selected picture as an image decoder reads them;
  // empty when none is selected or it cannot be read (the view then keeps
  // what it showed).
  const std::string& Picture() const { return picture_; }

  // --- what the user does
  void ListClicked(int row);
  void ButtonClicked(FrxControl button);

 private:
  void LoadPicture();

  Session& session_;
  Settings& settings_;
  PictureListListener* listener_ = nullptr;
  PlacedWindow* place_ = nullptr;
  std::array<PartState, kFrxControlCount> controls_;
  std::string caption_;
  ListBox list_;
  std::vector<FrxPicture> pictures_;  // one per line
  std::string picture_;
  int32_t file_ = 0;
  bool loaded_ = false;
  bool visible_ = false;
};

}  // namespace quillon
