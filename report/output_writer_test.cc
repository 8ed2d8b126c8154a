// Tests of the output writer's destinations on in-memory fakes.
#include "report/output_writer.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/no_length_file_system_test.h"
#include "report/project_file_guard.h"
#include "report/rtf_writer.h"
#include "report/write_writer.h"
#include "report/writer_test_rig.h"

namespace quillon {
namespace {

// Runs reports through the writer on in-memory fakes and checks what the display windows, files,
// printer, editor and debug trace receive, including when a report overflows or its file cannot be
// used. Settings go in before StartReport, the line operations follow, and most results are read
// after EndReport, which appends the signature, shows the window and hands an Editor report on.
// Cases build their own WriterRig, so windows, messages and files do not carry over between them;
// where two reports share a rig, the carry-over is the point. No test sets a signature date, so
// the one expected here comes with the rig.
const std::string kSignature = "Quillon 3.0.02 (32-bit) - Friday, May 17, 1996";
// The end of a complete report: two empty lines, then the signature line, 4 + 46 + 2 = 52
// characters. A truncated report does not get it.
const std::string kEnd = "\r\n\r\n" + kSignature + "\r\n";

// Covers plain text, where layout calls leave no bytes: bold, line kind and page break must not
// show up in the expected string, and a pair is joined by one tab.
TEST(OutputWriterText, AppendsEveryReportToTheFileWithTabsAndAnsiBytes) {
  WriterRig rig;
  rig.fs.AddFile("/out/r.txt", "Older report\r\n");
  rig.ToFile(FileType::kText, "/out/r.txt");
  rig.writer.StartReport();
  rig.writer.ReportTitle("Files");
  // The three bytes are ANSI letters and must reach the file as single bytes; a conversion to
  // UTF-8 would double them.
  rig.writer.OutLine("Letters \xE4\xF6\xE5");
  rig.writer.OutBoldLine("Bold");
  rig.writer.SetLineKind(1);
  rig.writer.OutPair("Left", "Right");
  rig.writer.PageBreak();
  rig.writer.EndReport();
  // ReportTitle accounts for the first three lines: 60 dashes, project and title joined by a tab,
  // and an empty line.
  const std::string first = std::string(60, '-') + "\r\nProject: DEMO.MAK\tFiles\r\n\r\n" +
                            "Letters \xE4\xF6\xE5\r\nBold\r\nLeft\tRight\r\n" + kEnd;
  EXPECT_EQ(rig.fs.Contents("/out/r.txt"), "Older report\r\n" + first);

  rig.writer.StartReport();
  rig.writer.OutLine("Second");
  rig.writer.EndReport();
  // The second report follows the first signature directly, with no separator, and the older
  // content is still in front.
  EXPECT_EQ(rig.fs.Contents("/out/r.txt"), "Older report\r\n" + first + "Second\r\n" + kEnd);
  EXPECT_TRUE(rig.ui.messages.empty());
  // The wait cursor has to be off again once EndReport returns.
  EXPECT_FALSE(rig.ui.hourglass);
}

TEST(OutputWriterRtf, SecondReportContinuesTheDocumentOnANewPage) {
  WriterRig rig;
  rig.ToFile(FileType::kRtf, "/out/r.rtf");
  rig.writer.StartReport();
  rig.writer.OutLine("First");
  rig.writer.EndReport();
  const std::string one = rig.fs.Contents("/out/r.rtf");
  // These ten bytes are the fixed end of an RTF report: "\par" (4), CR LF (2), two closing braces
  // (2), CR LF (2). The next report relies on that shape to reopen the document.
  ASSERT_EQ(one.substr(one.size() - 10), "\\par\r\n}}\r\n");

  rig.writer.StartReport();
  rig.writer.OutLine("Second");
  rig.writer.EndReport();
  const std::string two = rig.fs.Contents("/out/r.rtf");
  // The earlier end loses "\n}}\r\n"; its "\par" and CR stay before "\page ".
  const std::string kept = one.substr(0, one.size() - 5);
  ASSERT_EQ(two.substr(0, kept.size()), kept);
  // Eighteen characters cover "\page " (6), CR LF (2), "Second" (6) and "\par" (4), so the new
  // page must come straight after the kept part.
  EXPECT_EQ(two.substr(kept.size(), 18), "\\page \r\nSecond\\par");
  EXPECT_EQ(two.substr(two.size() - 10), "\\par\r\n}}\r\n");
  // First and last occurrence coincide only if the header was not written a second time; another
  // "{\rtf1" in the middle would break the document.
  EXPECT_EQ(two.find("{\\rtf1"), two.rfind("{\\rtf1"));
}

// Continuing an RTF file normally removes its last five bytes. With 0, 3 or 4 bytes there is no
// such end to remove, so the old content must survive whole.
TEST(OutputWriterRtf, ExistingFileShorterThanTheEndIsAddedTo) {
  for (const std::string old : {"", "abc", "abcd"}) {
    WriterRig rig;
    rig.fs.AddFile("/out/r.rtf", old);
    rig.ToFile(FileType::kRtf, "/out/r.rtf");
    rig.writer.StartReport();
    rig.writer.EndReport();
    // The 8 extra characters are "\page " and CR LF. Even an empty file counts as existing, so it
    // gets the page break first and not the RTF header.
    EXPECT_EQ(rig.fs.Contents("/out/r.rtf").substr(0, old.size() + 8), old + "\\page \r\n")
        << old;
  }
}

TEST(OutputWriterFiles, UnopenableFileRedirectsToTheDisplay) {
  struct Case {
    FileType type;
    bool enhanced;
    Destination then;
  };
  // The fallback follows the enhanced setting, not the file type: the third case differs from the
  // first only in that flag and lands in the other display.
  for (const Case c : {Case{FileType::kText, false, Destination::kDisplay},
                       Case{FileType::kRtf, false, Destination::kDisplay},
                       Case{FileType::kText, true, Destination::kEnhancedDisplay}}) {
    WriterRig rig;
    rig.writer.SetEnhancedDisplayChecked(c.enhanced);
    rig.ToFile(c.type, "/no/such/dir/r.txt");
    rig.writer.StartReport();
    rig.writer.OutLine("Kept");
    rig.writer.EndReport();
    ASSERT_EQ(rig.ui.messages.size(), 1u);
    EXPECT_EQ(rig.ui.messages[0].text, kErrorOpeningOutput);
    EXPECT_EQ(rig.ui.messages[0].icon, Icon::kExclamation);
    EXPECT_FALSE(rig.ui.messages[0].title.empty());
    // Redirection changes the stored destination itself, so later reports go to the display too
    // until another destination is set.
    EXPECT_EQ(rig.writer.destination(), c.then);
    if (c.enhanced) {
      EXPECT_TRUE(rig.writer.enhanced_window(1).visible);
      // Only the first four characters are compared because the store pads its lines with spaces.
      EXPECT_EQ(rig.writer.enhanced_store().Line(1, 1).substr(0, 4), "Kept");
    } else {
      EXPECT_TRUE(rig.writer.display_window(1).visible);
      EXPECT_EQ(rig.writer.display_window(1).text, "Kept\r\n" + kEnd);
    }
  }
}

// The file was chosen before the project that holds it was opened: the
// report goes to the display, and every type of file is left as it was.
TEST(OutputWriterFiles, AFileOfTheProjectIsNotWrittenInto) {
  for (FileType type : {FileType::kText, FileType::kWrite, FileType::kRtf}) {
    WriterRig rig;
    // The file, the project's record and the chosen name differ only in letter case, so the guard
    // has to match names without regard to case.
    rig.fs.AddFile("/vb/main.bas", "Sub Main ()\r\nEnd Sub\r\n");
    FileRecord module;
    module.Name = "/VB/MAIN.BAS";
    rig.session.files.entries.push_back(module);
    rig.session.files.FileCount = 1;
    rig.ToFile(type, "/vb/Main.bas");
    rig.writer.StartReport();
    rig.writer.OutLine("Kept");
    rig.writer.EndReport();
    EXPECT_EQ(rig.fs.Contents("/vb/main.bas"), "Sub Main ()\r\nEnd Sub\r\n") << static_cast<int>(type);
    ASSERT_EQ(rig.ui.messages.size(), 1u) << static_cast<int>(type);
    EXPECT_EQ(rig.ui.messages[0].text, ProjectFileRefusal("/vb/Main.bas"));
    EXPECT_EQ(rig.writer.destination(), Destination::kDisplay);
    EXPECT_EQ(rig.writer.display_window(1).text, "Kept\r\n" + kEnd);
  }
}

// Adding to an RTF file means cutting its closing bytes, which requires its length. When that is
// unknown the writer must not touch the file and redirects as for a failed open, with the reason
// in the message title.
TEST(OutputWriterRtf, ExistingFileOfUnknownLengthIsLeftAsItIs) {
  WriterRig rig;
  NoLengthFileSystem disk;
  const std::string old = "{\\rtf1 older report\\par\r\n}}\r\n";
  disk.AddFile("/out/r.rtf", old);
  // Swapped in before the report starts, so the writer opens the file through this disk and not
  // through the rig's own.
  rig.platform.fs = &disk;
  rig.ToFile(FileType::kRtf, "/out/r.rtf");
  rig.writer.StartReport();
  rig.writer.OutLine("Kept");
  rig.writer.EndReport();
  EXPECT_EQ(disk.Contents("/out/r.rtf"), old);
  ASSERT_EQ(rig.ui.messages.size(), 1u);
  EXPECT_EQ(rig.ui.messages[0].text, kErrorOpeningOutput);
  EXPECT_EQ(rig.ui.messages[0].title, "Cannot tell the length of /out/r.rtf");
  EXPECT_EQ(rig.writer.destination(), Destination::kDisplay);
  EXPECT_EQ(rig.writer.display_window(1).text, "Kept\r\n" + kEnd);
}

TEST(OutputWriterDisplay, WindowCaptionColourAndText) {
  struct Case {
    int n;
    bool gray;
    Rgb colour;
  };
  // Each window has its own colour until gray is set, which overrides all three with the same
  // value.
  for (const Case c : {Case{1, false, {67, 182, 99}}, Case{2, false, {255, 128, 255}},
                       Case{3, false, {128, 128, 255}}, Case{1, true, {192, 192, 192}},
                       Case{2, true, {192, 192, 192}}, Case{3, true, {192, 192, 192}}}) {
    WriterRig rig;
    rig.writer.SetGray(c.gray);
    rig.writer.SetDisplayNumber(c.n);
    rig.writer.StartReport();
    // StartReport prepares the window but leaves it hidden; it is expected to be visible only
    // after EndReport.
    EXPECT_FALSE(rig.writer.display_window(c.n).visible);
    rig.writer.OutPair("a", "b");
    rig.writer.EndReport();
    const DisplayWindow& w = rig.writer.display_window(c.n);
    EXPECT_EQ(w.caption, "Display #" + std::to_string(c.n));
    EXPECT_EQ(w.background, c.colour);
    EXPECT_TRUE(w.visible);
    EXPECT_EQ(w.text, "a\tb\r\n" + kEnd);
  }
}

// Lengths of the report body; the end adds two empty lines and the signature.
TEST(OutputWriterDisplay, BufferHoldsAtMost32000Characters) {
  const size_t end = kEnd.size();
  {
    WriterRig rig;  // exactly full: complete, no message
    rig.writer.StartReport();
    // The body is sized so that text, its CR LF (2) and the end (52) fill the buffer exactly. With
    // a limit of 32000 that is 31946 characters: 31946 + 2 + 52 = 32000.
    rig.writer.OutLine(std::string(kDisplayBufferLimit - end - 2, 'x'));
    rig.writer.EndReport();
    EXPECT_EQ(rig.writer.display_window(1).text.size(), kDisplayBufferLimit);
    EXPECT_TRUE(rig.ui.messages.empty());
    EXPECT_FALSE(rig.writer.truncated());
  }
  {
    WriterRig rig;  // one more: the line that overflows stays, then "<truncated>"
    rig.writer.StartReport();
    // With its CR LF this line ends 10 characters below the limit. "overflowing" and its CR LF
    // need 13, so the next line crosses the limit by 3.
    rig.writer.OutLine(std::string(kDisplayBufferLimit - 12, 'x'));
    rig.writer.OutLine("overflowing");
    rig.writer.OutLine("dropped");
    rig.writer.OutPair("dropped", "too");
    rig.writer.EndReport();
    const std::string& text = rig.writer.display_window(1).text;
    // Comparing to the end of the text also proves that the two later lines and the signature were
    // left out.
    EXPECT_EQ(text.substr(kDisplayBufferLimit - 10), "overflowing\r\n<truncated>\r\n");
    // One message per report: lines dropped after the overflow must not raise it again.
    ASSERT_EQ(rig.ui.messages.size(), 1u);
    EXPECT_EQ(rig.ui.messages[0].text, kOutOfStringSpace);
    EXPECT_EQ(rig.ui.messages[0].icon, Icon::kStop);
    EXPECT_TRUE(rig.writer.truncated());

    rig.writer.StartReport();  // the next report starts afresh
    rig.writer.EndReport();
    EXPECT_EQ(rig.writer.display_window(1).text, kEnd);
  }
}

// A Write file is built from the same limited buffer as the display, so a long report is cut there
// too, yet it must still be saved and opened.
TEST(OutputWriterWrite, TruncatedReportIsWrittenAndHandedToTheEditor) {
  WriterRig rig;
  rig.starter.on_path["xdg-open"] = "/usr/bin/xdg-open";
  rig.writer.SetEnhancedDisplayChecked(true);
  rig.ToFile(FileType::kWrite, "/out/r.wri", Destination::kEditor);
  rig.writer.StartReport();
  // Each line takes 12 characters with its CR LF, 48000 in all, well beyond the buffer.
  for (int i = 0; i < 4000; ++i) rig.writer.OutLine("0123456789");
  rig.writer.EndReport();
  const std::string bytes = rig.fs.Contents("/out/r.wri");
  EXPECT_EQ(bytes, BuildWriteDocument(rig.writer.buffer()));
  EXPECT_NE(bytes.find("0123456789\r\n<truncated>\r\n   "), std::string::npos);
  // The signature holds this word, so its absence shows that a truncated report ends at the
  // "<truncated>" line.
  EXPECT_EQ(bytes.find("Quillon"), std::string::npos);
  ASSERT_EQ(rig.starter.started.size(), 1u);
  EXPECT_EQ(rig.starter.started[0], (std::vector<std::string>{"/usr/bin/xdg-open", "/out/r.wri"}));
  // After the hand-off the writer returns to a display, here the enhanced one because its option
  // is checked.
  EXPECT_EQ(rig.writer.destination(), Destination::kEnhancedDisplay);
}

TEST(OutputWriterEditor, EveryFileTypeIsHandedOffThenDisplayIsChosenAgain) {
  for (FileType type : {FileType::kText, FileType::kWrite, FileType::kRtf}) {
    WriterRig rig;
    rig.starter.on_path["xdg-open"] = "/usr/bin/xdg-open";
    // The same .txt name serves all three types: the name is handed to the editor as given,
    // whatever the file type.
    rig.ToFile(type, "/out/my-report.txt", Destination::kEditor);
    WriteSampleReport(rig.writer);
    ASSERT_EQ(rig.starter.started.size(), 1u) << static_cast<int>(type);
    EXPECT_EQ(rig.starter.started[0][1], "/out/my-report.txt");
    EXPECT_EQ(rig.writer.destination(), Destination::kDisplay);
    EXPECT_TRUE(rig.ui.messages.empty());
  }
}

TEST(OutputWriterDebug, LinesGoToTheTraceOnly) {
  WriterRig rig;
  std::ostringstream trace;
  rig.writer.SetDebugStream(&trace);
  rig.writer.SetDestination(Destination::kDebug);
  rig.writer.StartReport();
  rig.writer.OutBanner("One", "Two");
  rig.writer.OutBoldLine("Bold");
  rig.writer.EndReport();
  // The trace ends lines with LF alone, unlike files and the display text, which use CR LF. The
  // banner still gives dashes, pair and empty line.
  EXPECT_EQ(trace.str(), std::string(60, '-') + "\nOne\tTwo\n\nBold\n\n\n" + kSignature + "\n");
  EXPECT_FALSE(rig.writer.display_window(1).visible);
  EXPECT_FALSE(rig.writer.enhanced_window(1).visible);
  EXPECT_EQ(rig.fs.List("/out").size(), 0u);
}

TEST(OutputWriterEnhanced, LinesAttributesAndScrollRange) {
  WriterRig rig;
  rig.writer.SetEnhancedDisplayChecked(true);
  rig.writer.SelectDisplay();
  rig.writer.SetDisplayNumber(2);
  rig.writer.StartReport();
  rig.writer.ReportTitle("Title");
  rig.writer.OutPair("left", "right");
  rig.writer.OutLine(std::string(99, 'a') + "bc");
  rig.writer.OutBoldLine("bold");
  rig.writer.EndReport();
  const EnhancedDisplayStore& s = rig.writer.enhanced_store();
  ASSERT_EQ(s.LineCount(2), 8);
  EXPECT_EQ(s.Line(2, 1).substr(0, 17), "Project: DEMO.MAK");
  EXPECT_EQ(s.Attributes(2, 1).size, 16);
  EXPECT_EQ(s.Attributes(2, 1).font.substr(0, 15), "Times New Roman");
  EXPECT_NE(s.Attributes(2, 1).bold, 0);
  EXPECT_EQ(s.Line(2, 2).substr(0, 5), "Title");
  EXPECT_EQ(s.Attributes(2, 2).size, 16);
  // Stored lines are 100 columns wide with the right part starting after column 60: 4 + 56 + 5 +
  // 35 = 100.
  EXPECT_EQ(s.Line(2, 3), (std::string("left") + std::string(56, ' ') + "right").append(35, ' '));
  EXPECT_EQ(s.Attributes(2, 3).size, 10);  // back to the body font, recorded once
  EXPECT_EQ(s.Attributes(2, 3).bold, 0);
  // Size 0 means that no font was recorded for this line, since it has not changed since the line
  // before.
  EXPECT_EQ(s.Attributes(2, 4).size, 0);
  // The input has 101 characters, so its last one, "c", is cut off at column 100.
  EXPECT_EQ(s.Line(2, 4), std::string(99, 'a') + "b");
  EXPECT_NE(s.Attributes(2, 5).bold, 0);
  EXPECT_NE(s.Attributes(2, 8).italic, 0);
  const EnhancedWindow& w = rig.writer.enhanced_window(2);
  EXPECT_TRUE(w.visible);
  EXPECT_EQ(w.caption, "Display #2");
  EXPECT_EQ(w.XMessageFormNr, 2);
  EXPECT_EQ(w.v_max, 10);
}

TEST(OutputWriterEnhanced, AnEnormousReportIsCutLikeThePlainDisplay) {
  WriterRig rig;
  rig.writer.SetEnhancedDisplayChecked(true);
  rig.writer.SelectDisplay();
  rig.writer.StartReport();
  const int32_t before = rig.writer.enhanced_store().LineCount(1);
  // Counting starts at the lines already stored, so the attempts run 10 past the limit whatever
  // StartReport added.
  for (int32_t i = before; i < kEnhancedLineLimit + 10; ++i) rig.writer.OutPair("line", "x");
  rig.writer.EndReport();
  const EnhancedDisplayStore& s = rig.writer.enhanced_store();
  // The one line beyond the limit is the "<truncated>" mark; further pairs and the signature are
  // not stored.
  ASSERT_EQ(s.LineCount(1), kEnhancedLineLimit + 1);
  EXPECT_EQ(s.Line(1, kEnhancedLineLimit + 1).substr(0, 11), "<truncated>");
  ASSERT_EQ(rig.ui.messages.size(), 1u);
  EXPECT_EQ(rig.ui.messages[0].text, kOutOfStringSpace);
  EXPECT_TRUE(rig.writer.truncated());
}

TEST(OutputWriterPrinter, FontColumnsBannerAndPages) {
  WriterRig rig;
  // The 80 columns decide the layout: right-hand text starts after column 40, half the width.
  RecordingPrinter printer(80);
  rig.writer.SetPrinter(&printer);
  rig.writer.printer_font() = {"Courier New", 9, false, true};
  rig.writer.SetDestination(Destination::kPrinter);
  rig.writer.StartReport();
  // The font is already set by StartReport, before a line is printed.
  EXPECT_EQ(printer.font(), "Courier New");
  rig.writer.OutBanner("Project: DEMO.MAK", "Title");
  rig.writer.OutPair("short", "right");
  rig.writer.OutPair(std::string(50, 'L'), "R");
  rig.writer.SetItalic(false);
  rig.writer.OutBoldLine("bold");
  rig.writer.PageBreak();
  rig.writer.OutLine("page two");
  rig.writer.EndReport();
  const auto& l = printer.lines;
  ASSERT_GE(l.size(), 8u);
  EXPECT_EQ(l[0].text, "");
  EXPECT_TRUE(l[0].bold);
  // The left part has 17 characters, so 23 spaces bring the title to the middle: 17 + 23 = 40.
  EXPECT_EQ(l[1].text, "Project: DEMO.MAK" + std::string(23, ' ') + "Title");
  EXPECT_EQ(l[1].size, 13);
  EXPECT_TRUE(l[2].bold);
  // The banner's larger size, 13, must not carry over to its last line, which is back at the
  // record's 9.
  EXPECT_EQ(l[2].size, 9);
  EXPECT_EQ(l[3].text, "short" + std::string(35, ' ') + "right");
  EXPECT_FALSE(l[3].bold);
  // Fifty characters already pass the middle, so the right part follows after three spaces instead
  // of being aligned or cutting the left.
  EXPECT_EQ(l[4].text, std::string(50, 'L') + "   R");
  EXPECT_TRUE(l[4].italic);  // the record's italic stays on
  EXPECT_TRUE(l[5].bold);
  EXPECT_EQ(l[6].text, "page two");
  EXPECT_EQ(l[6].page, 2);
  // Only the PageBreak call counts here; finishing the report does not add to it.
  EXPECT_EQ(printer.pages_ended, 1);

  // A printer that refuses the font must not stop the report or cause a message; the text is
  // printed all the same.
  RecordingPrinter stubborn;  // rejected fonts are ignored
  stubborn.reject_fonts = true;
  rig.writer.SetPrinter(&stubborn);
  rig.writer.StartReport();
  rig.writer.OutLine("still printed");
  rig.writer.EndReport();
  EXPECT_EQ(stubborn.lines[0].text, "still printed");
  EXPECT_TRUE(rig.ui.messages.empty());
}

TEST(OutputWriterSignature, DateAndVisualBasic4Product) {
  struct Case {
    int vb;
    const char* product;
    const char* version;
    const char* tail;
  };
  // Version 3 projects get no tail even with a product name set. For version 4 an empty name falls
  // back to the project's file name without its folder, in lower case, and an empty version drops
  // the "v" but keeps the space.
  for (const Case c : {Case{3, "Demo", "1.2.3", ""}, Case{4, "Demo App", "1.2.3", " - Demo App v1.2.3"},
                       Case{4, "", "1.0.0", " - demo.vbp v1.0.0"}, Case{4, "Demo", "", " - Demo "}}) {
    WriterRig rig;
    rig.session.project.VBVersion = c.vb;
    rig.session.project.FileName = "C:\\VB\\DEMO.VBP";
    rig.session.project.ProductName = c.product;
    rig.session.project.Version = c.version;
    EXPECT_EQ(rig.writer.SignatureLine(), kSignature + c.tail);
  }
  EXPECT_EQ(LongDateText({2024, 2, 29}), "Thursday, February 29, 2024");
  EXPECT_EQ(LongDateText({2000, 1, 1}), "Saturday, January 1, 2000");
  EXPECT_EQ(DateTimeFromEpoch(0), (DateTime{1970, 1, 1, 0, 0, 0}));
  // 9633 whole days make 832291200 seconds and lead to May 17, 1996; the remaining 43261 seconds
  // are 12:01:01.
  EXPECT_EQ(DateTimeFromEpoch(832334461), (DateTime{1996, 5, 17, 12, 1, 1}));
}

TEST(OutputWriterStream, CommandLineGetsTheBytesAFileWouldHold) {
  for (FileType type : {FileType::kText, FileType::kRtf, FileType::kWrite}) {
    WriterRig file_rig;
    file_rig.ToFile(type, "/out/r");
    WriteSampleReport(file_rig.writer);

    WriterRig stream_rig;
    std::ostringstream out;
    // The stream replaces both file name and destination, so nothing else has to be set before the
    // report.
    stream_rig.writer.SetStream(&out, type);
    EXPECT_EQ(stream_rig.writer.IsRtfOutput(), type == FileType::kRtf);
    WriteSampleReport(stream_rig.writer);
    // The file output serves as the reference, so any change to the file format must reach the
    // stream as well, byte for byte.
    EXPECT_EQ(out.str(), file_rig.fs.Contents("/out/r")) << static_cast<int>(type);
  }
}

// Tries all 18 combinations without starting a report: the answer depends on the current settings
// alone, and only File and Editor with the RTF type give true.
TEST(OutputWriter, IsRtfOutputOnlyForRtfFiles) {
  WriterRig rig;
  for (Destination d : {Destination::kDisplay, Destination::kPrinter, Destination::kFile,
                        Destination::kEditor, Destination::kDebug, Destination::kEnhancedDisplay})
    for (FileType t : {FileType::kText, FileType::kWrite, FileType::kRtf}) {
      rig.writer.SetDestination(d);
      rig.writer.SetFileType(t);
      EXPECT_EQ(rig.writer.IsRtfOutput(),
                (d == Destination::kFile || d == Destination::kEditor) && t == FileType::kRtf);
    }
}

}  // namespace
}  // namespace quillon
