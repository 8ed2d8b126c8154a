// A printed report as paper shows it: the first page of the PDF, drawn to
// an image by pdftoppm, keeps the left margin a printed report needs, and
// its text is set in regular type, not an oblique face.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/gui_test_support.h"

namespace quillon::gui {
namespace {

bool OnPath(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) text += buffer;
    pclose(pipe);
  }
  return text;
}

// The first column of the image, from the left, with a dark pixel in it.
int FirstInkColumn(const QImage& image) {
  for (int x = 0; x < image.width(); ++x) {
    for (int y = 0; y < image.height(); ++y) {
      if (qGray(image.pixel(x, y)) < 128) return x;
    }
  }
  return -1;
}

TEST(GuiPrintTest, PrintedReportHasRealMarginsAndRegularType) {
  if (!OnPath("pdftoppm")) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  RunningProgram p({SamplePath()}, "[Options]\nEnhancedDisplay=False\n");
  p.WaitForAnalysis();
  const std::string dir = std::filesystem::path(p.ini_path).parent_path().string();
  const std::string pdf = dir + "/problems.pdf";
  QPrinter& printer = p.app->printer().qprinter();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  p.app->writer().SetDestination(Destination::kPrinter);
  p.app->window().Action(CommandId::kProjectProblems)->trigger();
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_EQ(p.app->model().Gauge().text, "Printed to " + pdf);

  constexpr int kDpi = 100;
  const std::string page = dir + "/page";
  ASSERT_EQ(std::system(("pdftoppm -png -r " + std::to_string(kDpi) + " -f 1 -l 1 '" + pdf +
                         "' '" + page + "'")
                            .c_str()),
            0);
  std::string png;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() == ".png") png = entry.path().string();
  }
  QImage image(QString::fromStdString(png));
  ASSERT_FALSE(image.isNull()) << png;
  const int ink = FirstInkColumn(image);
  ASSERT_GT(ink, 0);
  const double left_mm = ink * 25.4 / kDpi;
  EXPECT_GE(left_mm, 15.0);
  EXPECT_LT(left_mm, 40.0) << "the text itself is there";

  if (OnPath("pdffonts")) {
    std::istringstream fonts(Output("pdffonts '" + pdf + "'"));
    std::string line;
    bool regular = false;
    for (int n = 0; std::getline(fonts, line); ++n) {
      if (n < 2 || line.empty()) continue;  // the table's heading
      const std::string name = line.substr(0, line.find(' '));
      if (name.find("Italic") == std::string::npos && name.find("Oblique") == std::string::npos &&
          name.find("Bold") == std::string::npos) {
        regular = true;
      }
    }
    EXPECT_TRUE(regular) << Output("pdffonts '" + pdf + "'");
  }
}

}  // namespace
}  // namespace quillon::gui
