// Saved analyses end to end: every report of the catalogue (file and
// procedure details of every file and procedure, call trees of each, the
// lists, summary, problems, DLL and needless globals) written from an opened
// .ANL is byte for byte the report of a full analysis, for the fixtures, the
// sample and generated projects, unchanged and after changes; and
// quillon-report saves with --save-analysis and opens X.ANL.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "cli/report_main.h"
#include "persistence/saved_test_project.h"
#include "platform/temp_directory_test.h"
#include "report/output_writer.h"
#include "report/report_catalogue.h"

namespace quillon {
namespace {

// Every report the catalogue has over the session's analysis, one after
// another in one text.
std::string AllReports(Session& session) {
  std::ostringstream text;
  OutputWriter out(session);
  out.SetStream(&text, FileType::kText);
  out.SetSignatureDate(DateTime{1996, 5, 17, 0, 0, 0});
  auto run = [&](ReportKind kind, const ReportOptions& options) {
    text << "\n=== report " << static_cast<int>(kind) << " " << options.file << " " << options.proc
         << "\n";
    text << RunReport(session, out, kind, options);
  };
  for (ReportKind kind :
       {ReportKind::kProjectSummary, ReportKind::kProblemReport, ReportKind::kDllReport,
        ReportKind::kNeedlessGlobals, ReportKind::kCallTreeAll}) {
    run(kind, {});
  }
  for (bool details : {false, true}) {
    for (int sort_by : {0, 1}) {
      ReportOptions o;
      o.file_list = {details, sort_by};
      run(ReportKind::kFileList, o);
    }
  }
  for (bool used : {false, true}) {
    ReportOptions o;
    o.procedure_list.used = used;
    o.procedure_list.unused = true;
    run(ReportKind::kProcedureList, o);
  }
  for (int type : {0, 1}) {
    ReportOptions o;
    o.variable_list_type = type;
    run(ReportKind::kVariableList, o);
  }
  for (int32_t f = 1; f <= session.files.FileCount; ++f) {
    ReportOptions o;
    o.file = f;
    run(ReportKind::kFileDetails, o);
    run(ReportKind::kCallTreeFile, o);
  }
  for (int32_t p = 1; p <= session.tables.ProcCount; ++p) {
    ReportOptions o;
    o.proc = p;
    run(ReportKind::kProcedureDetails, o);
    run(ReportKind::kCallTreeProcedure, o);
  }
  return text.str();
}

struct Reports {
  bool ok = false;
  std::string text;
  SavedAnalysisStats stats;
};

Reports Open(MemoryFileSystem& fs, const std::string& name) {
  SavedTestSession t(fs);
  Reports r;
  r.ok = t.Open(name);
  if (r.ok) r.text = AllReports(t.session);
  r.stats = t.stats;
  return r;
}

// Saves the analysis of project beside it; the .ANL's name, or empty when
// the project does not analyse or a .ANL of its name would open another
// project file (a .MAK beside a .VBP of the same name).
std::string Save(MemoryFileSystem& fs, const std::string& project,
                 std::vector<std::string>* text_files) {
  SavedTestSession t(fs);
  const std::string anl = ChangeExtension(project, "ANL");
  bool is_saved = false;
  if (!EqualsNoCase(ProjectFileFor(t.session, anl, &is_saved), project) || !t.Open(project))
    return "";
  for (int32_t f = 1; f <= t.session.files.FileCount; ++f) {
    const FileRecord& r = t.session.files[f];
    if (r.IsBasic && r.WasRead && !r.IsBinary && !r.IsDeclaredLibrary)
      text_files->push_back(r.Name);
  }
  std::string error;
  EXPECT_TRUE(WriteSavedAnalysis(t.session, anl, &error)) << error;
  return anl;
}

// Where two report texts part.
std::string Difference(const std::string& a, const std::string& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  const size_t from = i < 200 ? 0 : i - 200;
  return "reports part at byte " + std::to_string(i) + ":\n--- full:\n" + a.substr(from, 400) +
         "\n--- restored:\n" + b.substr(from, 400);
}

// Unchanged and after each change: the restored reports are the full ones.
void CheckProject(const std::function<std::unique_ptr<MemoryFileSystem>()>& disk,
                  const std::string& project, int32_t* checked) {
  std::vector<std::string> text_files;
  {
    auto fs = disk();
    const std::string anl = Save(*fs, project, &text_files);
    if (anl.empty()) return;
    const Reports full = Open(*fs, project);
    const Reports restored = Open(*fs, anl);
    EXPECT_GT(restored.stats.first_pass_taken, 0) << project;
    EXPECT_TRUE(restored.stats.references_saved) << project;
    EXPECT_TRUE(full.text == restored.text) << project << "\n"
                                            << Difference(full.text, restored.text);
    ++*checked;
  }
  if (text_files.empty()) return;
  for (const Change& change : kChanges) {
    auto fs = disk();
    std::vector<std::string> ignored;
    const std::string anl = Save(*fs, project, &ignored);
    if (!change.apply(*fs, project, text_files[text_files.size() / 2])) continue;
    const Reports full = Open(*fs, project);
    const Reports restored = Open(*fs, anl);
    EXPECT_EQ(full.ok, restored.ok) << project << ", " << change.name;
    EXPECT_TRUE(full.text == restored.text) << project << ", " << change.name << "\n"
                                            << Difference(full.text, restored.text);
  }
}

TEST(CliSavedAnalysisTest, ReportsOfFixturesAndTheSampleAreTheFullAnalysisReports) {
  int32_t checked = 0;
  for (const std::string& project : FixtureProjects()) CheckProject(FixtureDisk, project, &checked);
  EXPECT_GE(checked, 25);
}

TEST(CliSavedAnalysisTest, ReportsOfGeneratedProjectsAreTheFullAnalysisReports) {
  TempDirectory temp("saved-generated");
  const struct {
    const char* folder;
    const char* options;
    const char* project;
  } generated[] = {
      {"vbp", "--lines 3000 --seed 3", "BENCH.VBP"},
      {"mak", "--lines 2000 --seed 4 --format mak", "BENCH.MAK"},
  };
  int32_t checked = 0;
  for (const auto& g : generated) {
    const std::string dir = temp.path() + "/" + g.folder;
    const std::string command = "python3 '" + std::string(QUILLON_SOURCE_DIR) +
                                "/bench/gen_project.py' '" + dir + "' " + g.options +
                                " > /dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
      GTEST_SKIP() << "python3 cannot run bench/gen_project.py";
    auto disk = [&] {
      auto fs = FixtureDisk();
      CopyFolder(*fs, dir, std::string("/gen/") + g.folder);
      return fs;
    };
    CheckProject(disk, std::string("/gen/") + g.folder + "/" + g.project, &checked);
  }
  EXPECT_EQ(checked, 2);
}

class CliSavedAnalysisRunTest : public ::testing::Test {
 protected:
  int Run(const std::vector<std::string>& args, std::string* out, std::string* err) {
    ReportProcessContext context;
    context.env.program_dir = QUILLON_BINARY_DIR;
    context.env.current_dir = temp_.path();
    context.env.settings_file = temp_.path() + "/QUILLON.INI";
    context.env.windows_dir = temp_.path() + "/windows";
    context.env.system_dir = temp_.path() + "/windows/system";
    context.source_date_epoch = "832291200";
    std::ostringstream o, e;
    const int status = ReportMain(args, o, e, context);
    *out = o.str();
    *err = e.str();
    return status;
  }
  TempDirectory temp_{"cli-saved"};
};

TEST_F(CliSavedAnalysisRunTest, SavesWithTheOptionAndOpensTheSavedAnalysis) {
  std::filesystem::copy(std::string(QUILLON_SOURCE_DIR) + "/samples/inventory",
                        temp_.path() + "/inv");
  std::string out, err;
  // Saving alone writes no report.
  ASSERT_EQ(Run({"--save-analysis=inv/INVENTRY.ANL", "inv/INVENTRY.VBP"}, &out, &err), 0) << err;
  EXPECT_EQ(out, "");
  const std::string saved = ReadDiskFile(temp_.path() + "/inv/INVENTRY.ANL");
  EXPECT_EQ(saved.rfind("Analysis 3.0 Quillon\r\n", 0), 0u);
  EXPECT_NE(saved.find("\r\n#END FILES\r\n#START REFS\r\n"), std::string::npos);

  std::string full, restored;
  ASSERT_EQ(Run({"inv/INVENTRY.VBP", "summary", "problems", "call-tree"}, &full, &err), 0) << err;
  ASSERT_EQ(Run({"inv/INVENTRY.ANL", "summary", "problems", "call-tree"}, &restored, &err), 0)
      << err;
  EXPECT_EQ(err, "");
  EXPECT_EQ(full, restored);
  // With reports, both are written.
  ASSERT_EQ(Run({"--save-analysis=" + temp_.path() + "/again.anl", "inv/INVENTRY.VBP", "dll"}, &out,
                &err),
            0);
  EXPECT_NE(out.find("DLL"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(temp_.path() + "/again.anl"));
  // A place that cannot be written fails the run after the reports.
  EXPECT_EQ(
      Run({"--save-analysis=" + temp_.path() + "/no/such/dir/X.ANL", "inv/INVENTRY.VBP", "dll"},
          &out, &err),
      1);
  EXPECT_NE(err.find("quillon-report: cannot save the analysis to "), std::string::npos) << err;
  EXPECT_NE(out.find("DLL"), std::string::npos);
  EXPECT_EQ(Run({"--save-analysis=", "inv/INVENTRY.VBP"}, &out, &err), 2);
  EXPECT_NE(err.find("option --save-analysis needs a value"), std::string::npos) << err;
  ASSERT_EQ(Run({"--help"}, &out, &err), 0);
  EXPECT_NE(out.find("--save-analysis=PATH"), std::string::npos);
}

}  // namespace
}  // namespace quillon
