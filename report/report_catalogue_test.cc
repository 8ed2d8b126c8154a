// Every report kind through the one dispatch both faces call.
#include "report/report_catalogue.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>

#include "report/output_writer.h"
#include "report/report_fixture_test.h"

namespace quillon {
namespace {

// A small project set up by hand, without running an analysis: two files, each starting with an
// unnamed procedure entry, two named procedures in the first file and one identifier.
class ReportCatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    main_ = fx_.AddFile("/P/MAIN.BAS");
    other_ = fx_.AddFile("/P/OTHER.BAS");
    fx_.AddProc(main_, "");
    used_ = fx_.AddProc(main_, "Used");
    unused_ = fx_.AddProc(main_, "Unused", false);
    fx_.AddProc(other_, "");
    // "Used" calls "Unused" and nothing calls "Used". Its details must therefore show "Calls:" and
    // drop the "Called by:" heading, which is written only for a list with entries.
    fx_.Proc(used_).Callees = {unused_};
    fx_.AddIdent(main_, "gCount", true);
  }
  ReportFixture fx_;
  int32_t main_ = 0, other_ = 0, used_ = 0, unused_ = 0;
};

// Each row pairs a text that the report must contain with one that would give away a wrong builder
// or ignored options. The two variable list rows run the same kind and differ only in their
// options.
TEST_F(ReportCatalogueTest, EachKindWritesItsReportWithItsOptions) {
  ReportOptions file;
  file.file = main_;
  ReportOptions proc;
  proc.proc = used_;
  ReportOptions list_order;
  // The reverse of the order in which the files were added, so falling back to file-table order
  // would fail the row.
  list_order.file_order = {other_, main_};
  ReportOptions by_file;
  by_file.variable_list_type = 1;
  ReportOptions unused_only;
  unused_only.procedure_list.used = false;
  ReportOptions window;
  window.variable_window.identifiers = {1};
  window.variable_window.show_variables = false;
  window.variable_window.count_caption = "1 listed";
  const struct {
    ReportKind kind;
    ReportOptions options;
    const char* shows;
    const char* leaves_out;
  } cases[] = {
      {ReportKind::kFileDetails, file, "/P/MAIN.BAS\n", "/P/OTHER.BAS"},
      {ReportKind::kProcedureDetails, proc, "Calls:\n- Unused", "Called by:"},
      {ReportKind::kCallTreeAll, {}, "Call tree\n", "Procedure: "},
      {ReportKind::kCallTreeFile, file, "File: ", "Procedure: "},
      {ReportKind::kCallTreeProcedure, proc, "Procedure: Used\n", "File: "},
      {ReportKind::kFileList, list_order, "/P/OTHER.BAS\n/P/MAIN.BAS\n", "Procedure list"},
      {ReportKind::kProcedureList, unused_only, "Procedure list\n", "Sub Used"},
      {ReportKind::kVariableList, {}, "Global variables and constants\n", "FILE: "},
      {ReportKind::kVariableList, by_file, "FILE: MAIN.BAS", "Global variables:"},
      {ReportKind::kNeedlessGlobals, {}, "Needless globals\n", "Call tree"},
      {ReportKind::kDllReport, {}, "DLL report\n", "Call tree"},
      {ReportKind::kProblemReport, {}, "Problem report\n", "Call tree"},
      {ReportKind::kProjectSummary, {}, "Project summary\n", "Call tree"},
      {ReportKind::kVariableWindow, window, "Constants\n", "Variables and constants"},
  };
  for (const auto& c : cases) {
    // Cleared for every row; otherwise text left by an earlier report could satisfy `shows` or
    // trip `leaves_out`.
    fx_.ClearText();
    EXPECT_TRUE(RunReport(fx_.session(), fx_.writer(), c.kind, c.options));
    const std::string text = fx_.Text();
    EXPECT_NE(text.find(c.shows), std::string::npos) << c.shows << " in\n" << text;
    EXPECT_EQ(text.find(c.leaves_out), std::string::npos) << c.leaves_out << " in\n" << text;
    EXPECT_FALSE(fx_.ui().hourglass) << c.shows;
  }
}

TEST_F(ReportCatalogueTest, ReportsAboutOneFileOrProcedureRefuseWithoutIt) {
  // Default options leave `file` and `proc` at 0, which stands for no selection.
  for (ReportKind kind : {ReportKind::kCallTreeFile, ReportKind::kCallTreeProcedure}) {
    fx_.ClearText();
    EXPECT_FALSE(RunReport(fx_.session(), fx_.writer(), kind, ReportOptions{}));
    EXPECT_EQ(fx_.Text(), "");
  }
  // One beep for each of the two refusals, which leave no text behind.
  EXPECT_EQ(fx_.ui().beeps, 2);

  // Before the analysis ended the call tree only says so.
  fx_.session().run.AnalysisPhase = 1;
  // A valid file this time, so the refusal can only come from the analysis phase. The single
  // message expected below also shows that the two refusals above beeped without posting one.
  ReportOptions file;
  file.file = main_;
  EXPECT_FALSE(RunReport(fx_.session(), fx_.writer(), ReportKind::kCallTreeFile, file));
  ASSERT_EQ(fx_.ui().messages.size(), 1u);
  EXPECT_FALSE(fx_.ui().hourglass);
}

// Files whose one chosen write, counted across files, runs out of memory,
// the way any allocation in a report may.
class ShortOfMemoryFileSystem : public MemoryFileSystem {
 public:
  int fail_at = 0;  // 1-based; 0 never
  int writes = 0;

  std::unique_ptr<OutputFile> OpenWrite(std::string_view name, OpenMode mode,
                                        std::string* error) override {
    // The base class opens the file; a failed open is handed back as it is, with nothing to wrap.
    std::unique_ptr<OutputFile> file = MemoryFileSystem::OpenWrite(name, mode, error);
    if (!file) return file;
    return std::make_unique<File>(std::move(file), *this);
  }

 private:
  class File : public OutputFile {
   public:
    File(std::unique_ptr<OutputFile> file, ShortOfMemoryFileSystem& fs)
        : file_(std::move(file)), fs_(fs) {}
    bool Write(std::string_view bytes) override {
      // The count lives in the file system, so it runs on when a report opens its file more than
      // once. The throw comes before the bytes are passed on, so the failing write leaves nothing
      // in the file. The test is for equality: just one write fails, and later ones, such as those
      // that add the truncated line, go through.
      if (++fs_.writes == fs_.fail_at) throw std::bad_alloc();
      return file_->Write(bytes);
    }
    int64_t Length() override { return file_->Length(); }
    bool SeekWrite(int64_t position) override { return file_->SeekWrite(position); }
    bool Close() override { return file_->Close(); }

   private:
    std::unique_ptr<OutputFile> file_;
    // Held by reference, so the file system must outlive the files it opened.
    ShortOfMemoryFileSystem& fs_;
  };
};

// Braces of RTF groups, escaped ones (\{ \}) and those of an escaped
// backslash left out: 0 for a whole document.
int OpenGroups(const std::string& rtf) {
  int depth = 0;
  for (size_t i = 0; i < rtf.size(); ++i) {
    if (rtf[i] == '\\') {
      // Steps over the character after a backslash, whatever it is. In `{\{x}` the inner brace is
      // skipped and the depth goes 1, 0; in `\\{` the second backslash is skipped and the brace
      // counts.
      ++i;
    } else if (rtf[i] == '{') {
      ++depth;
    } else if (rtf[i] == '}') {
      --depth;
    }
  }
  return depth;
}

// Wherever memory runs out in a report, what it wrote stays a whole
// document that ends with the "<truncated>" line, and the Ui says why.
TEST_F(ReportCatalogueTest, OutOfMemoryCutsTheReportAndSaysSo) {
  ShortOfMemoryFileSystem fs;
  fs.AddDirectory("/out");
  fx_.session().platform.fs = &fs;
  fx_.AddIdent(main_, "gLimit", true, true);
  ReportOptions proc;
  proc.proc = used_;
  for (FileType type : {FileType::kText, FileType::kRtf}) {
    for (bool continued : {false, true}) {
      for (ReportKind kind : {ReportKind::kProjectSummary, ReportKind::kProcedureDetails,
                              ReportKind::kProcedureList, ReportKind::kVariableList}) {
        // There is no upper bound here: `fail_at` rises by one until the report finishes before
        // reaching that write. Every write of the report thus fails once, whatever their number.
        for (int fail_at = 1;; ++fail_at) {
          SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(type) << " kind " << static_cast<int>(kind)
                                          << " continued " << continued << " write " << fail_at);
          const std::string path = "/out/report";
          // A new writer for each round, so no state of a report that was cut reaches the next
          // one.
          OutputWriter writer(fx_.session());
          writer.SetSignatureDate(DateTime{1996, 5, 17, 0, 0, 0});
          writer.SetFileType(type);
          writer.SetFileName(path);
          writer.SetDestination(Destination::kFile);
          fs.Remove(path);
          // Writes are counted from 1, so 0 matches none and the preparing report below is written
          // whole.
          fs.fail_at = 0;
          std::string before;
          if (continued) {
            // In the continued rounds a complete report already stands in the file, and the one
            // under test follows it through the same writer.
            ASSERT_TRUE(RunReport(fx_.session(), writer, ReportKind::kDllReport, {}));
            before = fs.Contents(path);
          }
          fx_.ui().messages.clear();
          // Counting starts again after the preparing report, so `fail_at` refers to the tested
          // report's own writes.
          fs.writes = 0;
          fs.fail_at = fail_at;
          const bool written = RunReport(fx_.session(), writer, kind, proc);
          const std::string bytes = fs.Contents(path);
          // Fewer writes than `fail_at` means that nothing was thrown: with 7 writes in a report,
          // rounds 1 to 7 fail and round 8 ends here. That round must succeed without a message.
          if (fs.writes < fail_at) {
            EXPECT_TRUE(written);
            EXPECT_EQ(fx_.ui().messages.size(), 0u);
            break;
          }
          EXPECT_FALSE(written);
          ASSERT_EQ(fx_.ui().messages.size(), 1u);
          EXPECT_EQ(fx_.ui().messages[0].title, "Out of memory");
          // The text for a cut report is expected even when the very first write fails.
          EXPECT_EQ(fx_.ui().messages[0].text, kReportCutShort);
          EXPECT_FALSE(fx_.ui().hourglass);
          EXPECT_EQ(writer.destination(), Destination::kFile);
          // The earlier report must survive unchanged but for its last five bytes, since the end
          // of an RTF document holds the closing braces that a continued one has to move. An
          // earlier report of 300 bytes is compared over 295. When nothing came before, both sides
          // are empty and the check holds trivially.
          EXPECT_EQ(bytes.compare(0, before.size() - (continued ? 5 : 0), before, 0,
                                  before.size() - (continued ? 5 : 0)),
                    0);
          if (type == FileType::kText) {
            // Plain text has nothing to close, so the mark is the very end of the file.
            EXPECT_TRUE(bytes.ends_with("<truncated>\r\n")) << bytes;
          } else {
            // In RTF the closing braces still follow the mark, so it is searched for, and the
            // ending and the balance of the groups are checked separately.
            EXPECT_NE(bytes.find("<truncated>\\par\r\n"), std::string::npos) << bytes;
            EXPECT_TRUE(bytes.ends_with("\\par\r\n}}\r\n")) << bytes;
            EXPECT_EQ(OpenGroups(bytes), 0) << bytes;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace quillon
