/*
 * Runs the settings service against real files in a temporary directory. One test reads prepared
 * contents through each kind of default; the other writes typed settings, reads them back and
 * compares the file's exact bytes. Each Settings object gets a file name of its own from the
 * fixture, so no case sees what another left behind.
 */
#include "shell/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/temp_directory_test.h"

namespace quillon {
namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.empty());
  }
  // Empty contents create no file: the returned path then names a missing one, which is how the
  // defaults are tested. The counter gives every call a new name.
  std::string Ini(const std::string& contents) {
    std::string file = dir_ + "/QUILLON" + std::to_string(n_++) + ".INI";
    if (!contents.empty()) std::ofstream(file, std::ios::binary) << contents;
    return file;
  }
  TempDirectory temp_{"quillon-settings"};
  // Refers into temp_, so it must stay declared after it; members are initialised in order of
  // declaration.
  const std::string& dir_ = temp_.path();
  int n_ = 0;
};

TEST_F(SettingsTest, ReadsByTheFormOfTheDefault) {
  const std::string none;  // no settings file at all
  // Two rows show how text without digits reads: it counts as 0. DblClick=abc gives 0 because 0
  // lies within 0 to 1, while Color1=x gives the default 2 because 0 lies below 1.
  struct Case {
    std::string ini, section, key;
    SettingValue default_value, expected;
  } cases[] = {
      {none, "Options", "EnhancedDisplay", kBooleanTrue, true},
      {none, "Output", "Gray", kBooleanFalse, false},
      {none, "Options", "DblClick", RangedDefault(1, 0, 1), int32_t{1}},
      {none, "Printer", "FontName", std::string("Courier New"), std::string("Courier New")},
      {none, "Printer", "FontSize", int32_t{9}, int32_t{9}},
      {none, "Variables", "ShowDead", kBooleanTrue, true},
      {"[Options]\nDblClick=5\n", "Options", "DblClick", RangedDefault(1, 0, 1), int32_t{1}},
      {"[Options]\nDblClick=0\n", "Options", "DblClick", RangedDefault(1, 0, 1), int32_t{0}},
      {"[Options]\nDblClick=abc\n", "Options", "DblClick", RangedDefault(1, 0, 1), int32_t{0}},
      {"[Hypertext]\nColor1=x\n", "Hypertext", "Color1", RangedDefault(2, 1, 15), int32_t{2}},
      {"[Hypertext]\nUnderline1=-1\n", "hypertext", "UNDERLINE1", RangedDefault(0, -1, 0),
       int32_t{-1}},
      {"[Output]\nGray=FALSE  \n", "Output", "Gray", kBooleanTrue, false},
      {"[Output]\nGray=0\n", "Output", "Gray", kBooleanTrue, false},
      {"[Output]\nGray=no\n", "Output", "Gray", kBooleanFalse, true},
      {"[Output]\nGray=\n", "Output", "Gray", kBooleanTrue, true},
      {"[Output]\nGray=\n", "Output", "Gray", kBooleanFalse, false},
      {"[Printer]\nFontSize=12pt\n", "Printer", "FontSize", int32_t{9}, int32_t{12}},
      {"[Printer]\nFontName=" + std::string(300, 'A') + "\n", "Printer", "FontName",
       std::string("Courier New"), std::string(255, 'A')},
  };
  for (const auto& c : cases) {
    Settings settings(Ini(c.ini));
    // Variants are equal only when they hold the same alternative, so this checks the type
    // returned as well: true does not match int32_t{1}.
    EXPECT_EQ(settings.ReadSetting(c.section, c.key, c.default_value), c.expected)
        << c.ini << " " << c.key;
  }
}

TEST_F(SettingsTest, RangedDefaultTextAndTypedAccess) {
  EXPECT_EQ(RangedDefault(1, 0, 1), "ENUM  1, 0 TO 1");
  EXPECT_EQ(RangedDefault(0, -1, 0), "ENUM  0, -1 TO 0");
  Settings settings(Ini(""));
  EXPECT_EQ(settings.ReadRangedSetting("Output", "File type", 2, 0, 2), SettingValue(int32_t{2}));
  EXPECT_TRUE(settings.Read(kOptionsEnhancedDisplay));
  EXPECT_EQ(settings.Read(kPrinterFontName), "Courier New");

  ASSERT_TRUE(settings.Write(kOutputGray, true));
  ASSERT_TRUE(settings.Write(kPrinterFontSize, 11));
  ASSERT_TRUE(settings.WriteSetting("Printer", "FontName", std::string("Arial")));
  ASSERT_TRUE(settings.Write(kOptionsDblClick, 0));
  EXPECT_TRUE(settings.Read(kOutputGray));
  EXPECT_EQ(settings.Read(kPrinterFontSize), 11);
  EXPECT_EQ(settings.Read(kPrinterFontName), "Arial");
  EXPECT_EQ(settings.Read(kOptionsDblClick), 0);
  // Binary mode keeps the CR LF pairs visible on every platform. FontName, written after FontSize,
  // joins the [Printer] section already there, and sections stand in the order they were first
  // written.
  std::ifstream in(settings.File(), std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(in), {});
  // The look is written as a digit, as the program has always written it.
  EXPECT_EQ(text, "[Output]\r\nGray=1\r\n[Printer]\r\nFontSize=11\r\nFontName=Arial\r\n"
                  "[Options]\r\nDblClick=0\r\n");
}

}  // namespace
}  // namespace quillon
