// How long the browsing windows take to fill on a project: each window's
// model alone, and with its Qt view shown and drawn (offscreen), for the
// file with the most procedures, the file with the most module-level
// identifiers, the procedure with the most callers, and the Find dialog
// listing every procedure of the project, and the call tree window of all
// procedures: opened with its project item expanded, and expanded whole
// with Expand (up to its item limit). Prints the best of five runs of
// each. Usage: browse_fill PROJECT   (e.g. one of bench/gen_project.py)
#include <QApplication>
#include <QPixmap>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "analysis/project_opener.h"
#include "analysis/session.h"
#include "browse/call_tree_model.h"
#include "browse/file_details_model.h"
#include "browse/find_procedure_model.h"
#include "browse/procedure_details_model.h"
#include "gui/call_tree_window.h"
#include "gui/file_details_window.h"
#include "gui/find_dialog.h"
#include "gui/line_list.h"
#include "gui/procedure_details_window.h"
#include "platform/environment.h"
#include "platform/platform.h"
#include "platform/posix_file_system.h"
#include "report/output_writer.h"
#include "shell/settings.h"

namespace quillon {
namespace {

// The best of five runs of f, in milliseconds.
double BestMs(const std::function<void()>& f) {
  double best = 1e9;
  for (int i = 0; i < 5; ++i) {
    const auto start = std::chrono::steady_clock::now();
    f();
    const auto end = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double, std::milli>(end - start).count());
  }
  return best;
}

// Shows, lays out and paints a window as the screen would.
void Draw(QWidget& w) {
  QApplication::processEvents();
  (void)w.grab();
}

class NoWindows : public MainWindowActions {};

}  // namespace
}  // namespace quillon

int main(int argc, char** argv) {
  using namespace quillon;
  if (argc != 2) {
    std::fprintf(stderr, "usage: browse_fill PROJECT\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  PosixFileSystem fs;
  Platform platform;
  platform.fs = &fs;
  platform.env = ProcessEnvironment(argv[0]);
  const std::string ini = std::filesystem::temp_directory_path().string() + "/browse_fill.ini";
  platform.env.settings_file = ini;
  Session session(platform);
  const auto start = std::chrono::steady_clock::now();
  OpenProject(session, 0, argv[1]);
  const double analysis_ms = std::chrono::duration<double, std::milli>(
                                 std::chrono::steady_clock::now() - start).count();
  if (session.run.AnalysisPhase < 2) {
    std::fprintf(stderr, "browse_fill: the analysis of %s did not end\n", argv[1]);
    return 1;
  }

  // The largest cases the project offers.
  const AnalysisTables& t = session.tables;
  std::vector<int32_t> procs_of(session.files.FileCount + 1), idents_of(session.files.FileCount + 1);
  std::vector<int32_t> callers(t.ProcCount + 1);
  for (int32_t p = 1; p <= t.ProcCount; ++p) {
    if (t.Procs[p].FileIndex >= 1) ++procs_of[t.Procs[p].FileIndex];
    for (int32_t c : t.Procs[p].Callees) ++callers[c];
  }
  for (int32_t i = 1; i <= t.IdentCount; ++i) {
    if (t.IdentTable[i].FileIndex >= 1) ++idents_of[t.IdentTable[i].FileIndex];
  }
  auto most = [](const std::vector<int32_t>& v) {
    return static_cast<int32_t>(std::max_element(v.begin() + 1, v.end()) - v.begin());
  };
  const int32_t big_file = most(procs_of), ident_file = most(idents_of), called = most(callers);

  NoWindows actions;
  Settings settings(ini);
  FileDetailsModel files(session, actions);
  ProcedureDetailsModel details(session, actions, settings);
  FindProcedureModel find(session);
  std::printf("%s: %lld lines, %d files, %d procedures, %d module-level identifiers; "
              "analysis %.0f ms\n",
              argv[1], static_cast<long long>(session.total_source_lines), session.files.FileCount,
              t.ProcCount, t.IdentCount, analysis_ms);
  std::printf("%-58s %10s %12s\n", "best of 5", "model ms", "with view ms");

  const double file_model = BestMs([&] { files.Show(big_file); });
  const double ident_model = BestMs([&] { files.Show(ident_file); });
  const double proc_model = BestMs([&] { details.Show(called); });
  const double find_model = BestMs([&] {
    find.TextChanged("");
    find.ButtonClicked(FindControl::kBFind);
  });

  gui::FileDetailsView file_view(files, DataDir(platform.env));
  gui::ProcedureDetailsView proc_view(details);
  gui::FindDialogView find_view(find, nullptr);
  const double file_view_ms = BestMs([&] {
    files.Show(big_file);
    Draw(file_view);
  });
  const double ident_view_ms = BestMs([&] {
    files.Show(ident_file);
    Draw(file_view);
  });
  const double proc_view_ms = BestMs([&] {
    details.Show(called);
    Draw(proc_view);
  });
  find_view.show();
  const double find_view_ms = BestMs([&] {
    find.TextChanged("");
    find.ButtonClicked(FindControl::kBFind);
    Draw(find_view);
  });

  // A new window each time, as each command makes one.
  OutputWriter writer(session);
  auto open_tree = [&](bool view, bool expand_all) {
    auto model = std::make_unique<CallTreeModel>(session, writer, settings);
    model->Build(CallTreeKind::kAllProcedures, 0, 0);
    model->SetExpanded(model->TopItems()[0], true);
    int32_t items = 0;
    if (view) {
      gui::CallTreeView tree_view(std::move(model));
      tree_view.show();
      if (expand_all) tree_view.model().ButtonClicked(OLTreeControl::kExpand);
      Draw(tree_view);
      items = tree_view.model().ItemCount();
    } else {
      if (expand_all) model->ButtonClicked(OLTreeControl::kExpand);
      items = model->ItemCount();
    }
    return items;
  };
  int32_t expanded_items = 0;
  const double tree_model = BestMs([&] { open_tree(false, false); });
  const double tree_view_ms = BestMs([&] { open_tree(true, false); });
  const double expand_model = BestMs([&] { expanded_items = open_tree(false, true); });
  const double expand_view = BestMs([&] { open_tree(true, true); });

  char label[200];
  std::snprintf(label, sizeof label, "file details, %d procedures (%s)", procs_of[big_file],
                std::filesystem::path(session.files[big_file].Name).filename().c_str());
  std::printf("%-58s %10.2f %12.2f\n", label, file_model, file_view_ms);
  std::snprintf(label, sizeof label, "file details, %d variables and constants", idents_of[ident_file]);
  std::printf("%-58s %10.2f %12.2f\n", label, ident_model, ident_view_ms);
  std::snprintf(label, sizeof label, "procedure details, %d callers", callers[called]);
  std::printf("%-58s %10.2f %12.2f\n", label, proc_model, proc_view_ms);
  std::snprintf(label, sizeof label, "find procedure, all %d procedures", t.ProcCount);
  std::printf("%-58s %10.2f %12.2f\n", label, find_model, find_view_ms);
  std::snprintf(label, sizeof label, "call tree, all %d procedures, opened", t.ProcCount);
  std::printf("%-58s %10.2f %12.2f\n", label, tree_model, tree_view_ms);
  std::snprintf(label, sizeof label, "call tree, Expand: %d items", expanded_items);
  std::printf("%-58s %10.2f %12.2f\n", label, expand_model, expand_view);
  std::filesystem::remove(ini);
  return 0;
}
