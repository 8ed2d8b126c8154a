// Tests of the picture list model on testdata/frx_pictures: the lines per
// control property, the picture shown, the form's icon for the file details
// window, and a damaged .FRX file.
#include "browse/picture_list_model.h"

#include <gtest/gtest.h>

#include "browse/browse_windows_test.h"
#include "browse/file_details_model.h"
#include "platform/codepage.h"
#include "platform/disk_file_test.h"
#include "platform/temp_directory_test.h"
#include "shell/settings.h"
#include "shell/window_place.h"

namespace quillon {
namespace {

using namespace std::string_literals;

std::vector<std::string> Lines(const ListBox& list) {
  std::vector<std::string> out;
  for (const ListItem& item : list.items) out.push_back(item.text);
  return out;
}

class PictureListModelTest : public ::testing::Test {
 protected:
  // This body runs after model_ has been built. The model keeps a reference to the session, so it
  // still sees the project loaded here.
  PictureListModelTest() { RefsProject::Load(p_, "frx_pictures", "PICTS.VBP"); }
  int32_t Frx() {
    for (int32_t f = 1; f <= p_.session.files.FileCount; ++f) {
      if (ToUpper1252(p_.session.files[f].Name) == "/P/PICTS.FRX") return f;
    }
    ADD_FAILURE() << "no FRX";
    // With 0 the model's Show returns at once, so a test whose file is not found goes on to fail
    // without indexing the table wrongly.
    return 0;
  }

  // The order of the members counts: settings_ takes its path from dir_, and model_ refers to both
  // p_ and settings_, so it is built last and destroyed first.
  RefsProject p_;
  TempDirectory dir_{"quillon-frxform"};
  Settings settings_{dir_.path() + "/QUILLON.INI"};
  PictureListModel model_{p_.session, settings_};
};

TEST_F(PictureListModelTest, OneLinePerPicturePropertyTheFirstShown) {
  WindowGeometry place;
  place.name = "FRXForm";
  place.width = 6000;
  place.height = 3000;
  model_.SetPlace(&place);
  model_.Show(Frx());
  EXPECT_EQ(model_.Caption(), "Pictures in picts.frx");
  EXPECT_EQ(Lines(model_.List()), (std::vector<std::string>{
                                      "1. Picts.Icon\t(Icon) \t3262 bytes",
                                      "2. Image1.Picture\t(Bitmap) \t3126 bytes",
                                      "3. Picture1.Picture\t(Icon) \t3270 bytes",
                                  }));
  EXPECT_EQ(model_.List().tab_stops, (std::vector<int>{110, 150}));
  EXPECT_TRUE(model_.Visible());
  EXPECT_TRUE(p_.ui.messages.empty());
  // Loaded at the screen's bottom left.
  EXPECT_EQ(place.left, 0);
  // The saved settings are empty here, so the default place stands, reckoned from the height of
  // 3000 set above.
  EXPECT_EQ(place.top, place.screen.height - 3000);
  EXPECT_EQ(model_.List().selection, 0);
  // An icon file opens with a zero word and then the type 1, low byte first. The s suffix keeps
  // the zero bytes, at which a plain literal would end.
  EXPECT_EQ(model_.Picture().substr(0, 4), "\0\0\1\0"s);
  model_.ListClicked(1);
  // Bitmap files begin with the letters BM.
  EXPECT_EQ(model_.Picture().substr(0, 2), "BM");
  model_.ListClicked(2);  // the "lt" header is not part of the picture
  EXPECT_EQ(model_.Picture().substr(0, 4), "\0\0\1\0"s);
  model_.ButtonClicked(FrxControl::kCancel);
  EXPECT_FALSE(model_.Visible());
}

TEST_F(PictureListModelTest, DamagedFileKeepsTheLinesBeforeAndSaysSo) {
  const std::string frx = ReadDiskFile(QUILLON_SOURCE_DIR "/testdata/frx_pictures/PICTS.FRX");
  // 0x18FC + 40 is 6436 bytes. The first two pictures, 3262 + 3126 = 6388 bytes, fit into that,
  // but the 3270 bytes of the third do not.
  p_.fs.AddFile("/p/PICTS.FRX", frx.substr(0, 0x18FC + 40));  // the third picture cut short
  model_.Show(Frx());
  EXPECT_EQ(model_.List().Count(), 2);
  ASSERT_EQ(p_.ui.messages.size(), 1u);
  EXPECT_EQ(p_.ui.messages[0].text, kFrxPastEnd);
  EXPECT_EQ(p_.ui.messages[0].title, "Cannot read file 'picts.frx'");
  EXPECT_EQ(p_.ui.messages[0].icon, Icon::kExclamation);
  EXPECT_TRUE(model_.Visible());

  p_.ui.messages.clear();
  p_.fs.Remove("/p/PICTS.FRX");
  // The missing file fails at the first control that names it, so no line is gathered, unlike the
  // damaged file with its two. The picture is empty because Show clears it before reading.
  model_.Show(Frx());
  EXPECT_EQ(model_.List().Count(), 0);
  ASSERT_EQ(p_.ui.messages.size(), 1u);
  EXPECT_FALSE(p_.ui.messages[0].text.empty());
  EXPECT_TRUE(model_.Picture().empty());
}

TEST_F(PictureListModelTest, FileDetailsShowTheFormsOwnIcon) {
  RecordingWindowActions actions;
  FileDetailsModel details(p_.session, actions);
  // The form is the entry just before its .FRX in the file table.
  details.Show(Frx() - 1);
  EXPECT_EQ(details.Icon(), FileKindIcon::kForm);
  EXPECT_EQ(details.OwnIcon().substr(0, 4), "\0\0\1\0"s);
  // A form without an .FRX beside it keeps the kind's picture.
  BrowseProject other;
  FileDetailsModel plain(other.session, actions);
  plain.Show(other.File("frmPanel"));
  EXPECT_TRUE(plain.OwnIcon().empty());
}

}  // namespace
}  // namespace quillon
