// The site writer. Each Basic file is read once to learn where its lines
// start, so that any page can link to a line of any other; then each page is
// written in turn, its file read again line by line and the viewer's links
// of each procedure laid over the lines of that procedure's text.
#include "site/site_writer.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>

#include "analysis/liveness.h"
#include "analysis/session.h"
#include "analysis/tables.h"
#include "browse/hypertext_links.h"
#include "browse/hypertext_options_model.h"
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/name_resolver.h"
#include "platform/platform.h"
#include "project/line_reader.h"
#include "report/output_writer.h"
#include "report/project_file_guard.h"
#include "report/report_catalogue.h"
#include "report/report_names.h"
#include "report/sarif_findings.h"
#include "report/sarif_places.h"
#include "report/sarif_rules.h"
#include "site/html_text.h"
#include "site/page_names.h"

namespace quillon {

namespace {

// Where the lines of one Basic file start, as the line reader of the
// analysis counts them.
struct FileLines {
  bool text = false;            // a source page with lines and procedures
  std::vector<int64_t> starts;  // line n starts at starts[n - 1]
  int32_t code_start = 1;       // the physical line of the first line of code
  std::string error;            // why the file could not be read
};

// Stands for a file that went missing between the two readings.
class EmptyInput : public InputFile {
 public:
  int64_t Read(char*, int64_t) override { return 0; }
  bool Seek(int64_t position) override { return position == 0; }
  int64_t Length() override { return 0; }
};

// Either slash ends a directory, and a path without one is returned whole.
std::string NamePart(std::string_view path) {
  const size_t slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string Hex(uint32_t rgb) {
  // Eight bytes hold '#', six digits and the closing NUL; the mask below keeps the number within
  // six digits.
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", rgb & 0xFFFFFFu);
  return text;
}

// The value is escaped here, so callers pass plain text. The leading space lets the result follow
// a tag name or another attribute directly.
std::string Attribute(std::string_view name, std::string_view cp1252_value) {
  return " " + std::string(name) + "=\"" + HtmlAttribute(cp1252_value) + "\"";
}

// The state of one run. Write fills the directory, project names, pages_, lines_ and callers_
// before it builds the first page, and the page builders rely on that: links are made by looking
// up other files and procedures in these tables.
class Site {
 public:
  // Session, tables, options and file system are held by reference, so they must outlive the
  // object, and the platform must have a file system.
  Site(Session& session, const SiteOptions& options)
      : s_(session), t_(session.tables), options_(options), fs_(*session.platform.fs) {}

  bool Write(std::string* error);

 private:
  void ReadLineStarts(int32_t file);
  void GatherCallers();
  int32_t LineAt(int32_t file, int64_t offset) const;
  int32_t CodeLine(int32_t file, int32_t code_line) const;
  int32_t TextStart(int32_t proc) const;

  // Links to places; empty when the place has no page. from_file is the
  // page the link stands on (0: the index).
  std::string PageHref(int32_t file, int32_t from_file) const;
  std::string LineHref(int32_t file, int32_t line, int32_t from_file) const;
  std::string ProcHref(int32_t proc, int32_t from_file) const;
  std::string IdentHref(const IdentifierRecord& ident, int32_t from_file) const;
  std::string LinkHref(const HyperLink& link, int32_t from_file) const;
  // A link, or the text alone when href is empty.
  static std::string Anchor(const std::string& href, const std::string& html_text,
                            const std::string& attributes = "");
  std::string ProcLink(int32_t proc, int32_t from_file) const;
  std::string FileLink(int32_t file, int32_t from_file) const;

  std::string StyleSheet() const;
  std::string Head(const std::string& title) const;
  std::string IndexPage();
  std::string SummaryText();
  void FileTable(std::string& out) const;
  void ProcedureTable(std::string& out) const;
  void Problems(std::string& out);
  std::string SourcePage(int32_t file);
  void ProcedureHead(std::string& out, int32_t proc, int32_t file) const;
  void SourceLine(std::string& out, int32_t number, const std::string& line,
                  const std::vector<HyperLink>& links, int32_t file) const;
  // The procedures whose text is in the file, by where their text starts.
  std::vector<int32_t> SectionsOf(int32_t file) const;

  std::string PathOf(const std::string& page) const { return directory_ + page; }
  // A file as the reader of the site knows it: as on disk, relative to the
  // project's folder when it lies below it (the site is shared; the folder
  // it was written on means nothing to its readers).
  // The result is HTML (disk names are UTF-8 already, or taken as code
  // page 1252 when they are not).
  std::string ShownPath(std::string_view name) const;
  bool Put(const std::string& page, const std::string& text, std::string* error);

  Session& s_;
  const AnalysisTables& t_;
  const SiteOptions& options_;
  FileSystem& fs_;
  std::string directory_;
  // An empty name means that the file has no page; PageHref then gives no link.
  std::vector<std::string> pages_;             // by file index
  std::vector<FileLines> lines_;               // by file index
  std::vector<std::vector<int32_t>> callers_;  // by procedure index
  std::string project_name_;
  std::string project_folder_;  // as on disk, with a trailing "/"
};

// A valid UTF-8 path is copied byte by byte, since the four escaped marks never occur inside a
// longer UTF-8 sequence. Html would take the same bytes as code page 1252 and encode them a second
// time.
std::string PathHtml(const std::string& path) {
  if (!IsValidUtf8(path)) return Html(path);
  std::string out;
  for (const char c : path) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Site::ShownPath(std::string_view name) const {
  const std::string trimmed(Trim(name));
  const std::string path = fs_.Resolve(trimmed).value_or(trimmed);
  // The folder ends in "/", so the match stops at a folder boundary. With "/work/app/" the path
  // "/work/app/sub/x.bas" is shown as "sub/x.bas", while "/work/app2/x.bas" stays whole.
  if (!project_folder_.empty() && path.size() > project_folder_.size() &&
      path.compare(0, project_folder_.size(), project_folder_) == 0) {
    return PathHtml(path.substr(project_folder_.size()));
  }
  return PathHtml(path);
}

// Fills one entry of lines_. A file that cannot be opened or read does not stop the run: its error
// is kept and shown on its page by SourcePage.
void Site::ReadLineStarts(int32_t file) {
  FileLines& lines = lines_[static_cast<size_t>(file)];
  const FileRecord& record = s_.files[file];
  // A binary file keeps text false and has no line starts, so links to it lead to its page and not
  // to a line.
  if (record.IsBinary) return;
  std::unique_ptr<InputFile> input = fs_.OpenRead(std::string(Trim(record.Name)), &lines.error);
  if (!input) {
    if (lines.error.empty()) lines.error = "Cannot open the file";
    return;
  }
  // Set before the reading, so that a file that fails half way still shows the lines that were
  // reached, under its error.
  lines.text = true;
  LineReader reader(*input);
  std::string_view line;
  while (reader.Next(&line)) lines.starts.push_back(reader.LineStart());
  if (reader.Failed()) lines.error = "Cannot read the whole file";
  const int32_t first = record.FirstProc;
  // Only a declarations section of this very file tells where the code starts; otherwise
  // code_start stays 1. LineAt searches the starts, so this has to come after the reading loop.
  if (first >= 1 && first <= t_.ProcCount && t_.Procs[first].FileIndex == file &&
      t_.Procs[first].IsDeclarations) {
    lines.code_start = LineAt(file, t_.Procs[first].TextPosition);
  }
}

// Turns the Callees lists round. Callers are visited in ascending order, so each list is in the
// order of the procedure table. Entry 0 stays empty, as procedure indexes begin at 1.
void Site::GatherCallers() {
  callers_.assign(static_cast<size_t>(t_.ProcCount) + 1, {});
  for (int32_t caller = 1; caller <= t_.ProcCount; ++caller) {
    for (int32_t callee : t_.Procs[caller].Callees) {
      // The callee is used as an index into callers_ next, so a number outside the table is passed
      // over.
      if (callee < 1 || callee > t_.ProcCount) continue;
      callers_[static_cast<size_t>(callee)].push_back(caller);
    }
  }
}

int32_t Site::LineAt(int32_t file, int64_t offset) const {
  const std::vector<int64_t>& starts = lines_[static_cast<size_t>(file)].starts;
  const auto after = std::upper_bound(starts.begin(), starts.end(), offset);
  return std::max<int32_t>(1, static_cast<int32_t>(after - starts.begin()));
}

int32_t Site::CodeLine(int32_t file, int32_t code_line) const {
  return lines_[static_cast<size_t>(file)].code_start + std::max(code_line, 1) - 1;
}

int32_t Site::TextStart(int32_t proc) const {
  const ProcedureRecord& p = t_.Procs[proc];
  return p.TextPosition == 0 ? 1 : LineAt(p.FileIndex, p.TextPosition);
}

// The other link makers build on this one for the range and page tests. "#top" is the id that Head
// gives to the body.
std::string Site::PageHref(int32_t file, int32_t from_file) const {
  if (file < 1 || file > s_.files.FileCount) return {};
  const std::string& page = pages_[static_cast<size_t>(file)];
  if (page.empty()) return {};
  return file == from_file ? "#top" : page;
}

std::string Site::LineHref(int32_t file, int32_t line, int32_t from_file) const {
  std::string href = PageHref(file, from_file);
  if (href.empty()) return href;
  const FileLines& lines = lines_[static_cast<size_t>(file)];
  // A line that the first reading did not find has no known anchor, so the link falls back to the
  // page as a whole.
  if (!lines.text || line < 1 || static_cast<size_t>(line) > lines.starts.size()) return href;
  const std::string anchor = "#L" + std::to_string(line);
  return file == from_file ? anchor : pages_[static_cast<size_t>(file)] + anchor;
}

std::string Site::ProcHref(int32_t proc, int32_t from_file) const {
  if (proc < 1 || proc > t_.ProcCount) return {};
  const ProcedureRecord& p = t_.Procs[proc];
  // A DLL procedure gets no section from SectionsOf, so there is no "#p" anchor for it; its link
  // goes to the line that declares it.
  if (p.IsDll) {
    const int32_t d = FindDllDeclaration(t_, p);
    if (d < 1) return {};
    const DllDeclaration& dll = t_.DllTable[static_cast<size_t>(d)];
    const int32_t file = dll.DeclaringFile;
    // Tested before the call below because LineAt uses the file as an index without a check of its
    // own.
    if (file < 1 || file > s_.files.FileCount || pages_[static_cast<size_t>(file)].empty()) {
      return {};
    }
    return LineHref(file, LineAt(file, dll.Proc.TextPosition), from_file);
  }
  std::string href = PageHref(p.FileIndex, from_file);
  // A href that is not empty proves that FileIndex is in range, so lines_ can be read with it. A
  // page without text has no procedure sections, and the page itself is the target.
  if (href.empty() || !lines_[static_cast<size_t>(p.FileIndex)].text) return href;
  const std::string anchor = "#p" + std::to_string(proc);
  return p.FileIndex == from_file ? anchor : pages_[static_cast<size_t>(p.FileIndex)] + anchor;
}

// Goes from the most exact place to the least: the declaring line, then the section of the owning
// procedure, then the page. The file is checked first because CodeLine does not check it.
std::string Site::IdentHref(const IdentifierRecord& ident, int32_t from_file) const {
  if (ident.FileIndex < 1 || ident.FileIndex > s_.files.FileCount) return {};
  if (pages_[static_cast<size_t>(ident.FileIndex)].empty()) return {};
  if (ident.DeclarationLine > 0) {
    return LineHref(ident.FileIndex, CodeLine(ident.FileIndex, ident.DeclarationLine), from_file);
  }
  if (ident.ProcIndex >= 1 && ident.ProcIndex <= t_.ProcCount) {
    return ProcHref(ident.ProcIndex, from_file);
  }
  return PageHref(ident.FileIndex, from_file);
}

std::string Site::LinkHref(const HyperLink& link, int32_t from_file) const {
  switch (link.kind) {
    case LinkKind::kModuleCall:
    case LinkKind::kCrossFileCall:
    case LinkKind::kDllCall:
      return ProcHref(link.target, from_file);
    case LinkKind::kDeclaredHere:
      // The target is a procedure index when declared_kind is 1; for other kinds it is an index
      // into IdentTable, handled by the cases below.
      if (link.declared_kind == 1) return ProcHref(link.target, from_file);
      [[fallthrough]];
    case LinkKind::kPublicIdent:
    case LinkKind::kModuleIdent:
      if (link.target < 1 || link.target > t_.IdentCount) return {};
      return IdentHref(t_.IdentTable[static_cast<size_t>(link.target)], from_file);
    case LinkKind::kLocalIdent:
      // Like IdentTable, this table is used from index 1, but its bound is its own size and not a
      // separate count.
      if (link.target < 1 || static_cast<size_t>(link.target) >= t_.LocalTable.size()) return {};
      return IdentHref(t_.LocalTable[static_cast<size_t>(link.target)], from_file);
    case LinkKind::kModuleName:
      return PageHref(link.target, from_file);
    case LinkKind::kNone:
    case LinkKind::kHighlighted:
      return {};
  }
  return {};
}

// Nothing is escaped here. The text must be HTML already, and attributes must come in the form
// Attribute makes, with a leading space.
std::string Site::Anchor(const std::string& href, const std::string& html_text,
                         const std::string& attributes) {
  if (href.empty()) {
    // The span keeps the colour and tooltip of a piece of source that leads nowhere; without
    // attributes no element is needed.
    return attributes.empty() ? html_text : "<span" + attributes + ">" + html_text + "</span>";
  }
  return "<a href=\"" + href + "\"" + attributes + ">" + html_text + "</a>";
}

// The procedure index must be valid. The file is tested before its name is asked for, and without
// one the link simply has no tooltip.
std::string Site::ProcLink(int32_t proc, int32_t from_file) const {
  const ProcedureRecord& p = t_.Procs[proc];
  const int32_t file = p.FileIndex;
  std::string where;
  if (file >= 1 && file <= s_.files.FileCount) where = FileNameOf(s_, file);
  return Anchor(ProcHref(proc, from_file), Html(Trim(p.Name)),
                where.empty() ? "" : Attribute("title", where));
}

std::string Site::FileLink(int32_t file, int32_t from_file) const {
  return Anchor(PageHref(file, from_file), Html(FileNameOf(s_, file)));
}

std::string Site::StyleSheet() const {
  const HypertextElements& e = options_.hypertext.elements;
  std::string css =
      "/* Quillon hypertext site; the link colours are the hypertext colours. */\n"
      "body{font-family:sans-serif;margin:0 1.5em 2em;background:#fff;color:#000}\n"
      "nav{padding:.5em 0;border-bottom:1px solid #ccc;margin-bottom:.5em}\n"
      "h1{font-size:1.4em}h2{font-size:1.15em;margin-top:1.5em}\n"
      "table{border-collapse:collapse}td,th{padding:.1em .6em;text-align:left;"
      "vertical-align:top}th{background:#eee}tr:nth-child(even) td{background:#f8f8f8}\n"
      "td.num{text-align:right}.dead{color:#a00}.path{color:#555;font-size:90%}\n"
      "pre{margin:0}pre.report{background:#f8f8f8;padding:.5em;tab-size:8;columns:30em auto;"
      "column-rule:1px solid #ddd;font-size:90%}\n"
      "ul.toc{padding:0}ul.toc li{display:inline-block;margin:0 1.2em .2em 0}\n"
      "pre.code{font-family:monospace;line-height:1.3;color:" +
      Hex(QBColorRgb(e[0].Color)) +
      "}\n"
      // Line numbers are drawn, not written: a tenth of a large page saved,
      // and a copied piece of source comes without them.
      "pre.code>span{counter-increment:line}\n"
      "pre.code>span::before{content:counter(line);display:inline-block;width:6ch;"
      "margin-right:1ch;text-align:right;color:#999}\n"
      "pre.code a{text-decoration:none}\n"
      "pre.code .u{text-decoration-line:underline}\n"
      "pre.code .s{text-decoration-line:line-through}\n"
      "pre.code .u.s{text-decoration-line:underline line-through}\n"
      "pre.code :target{background:#fff2a8}\n"
      "section.proc{margin-top:.6em}section.proc:target .head{background:#fff2a8}\n"
      ".head{background:#eef;border-top:1px solid #99c;padding:.2em .5em;font-size:90%}\n"
      ".head b{font-family:monospace;font-size:110%}.calls{margin-left:1em}\n"
      "ul.problems li{margin:.1em 0}\n";
  // SourceLine makes its class names from "c" and the link's colour number, so these rules must
  // cover the colours links can have, 0 to 15.
  for (int c = 0; c < 16; ++c) {
    css += "pre.code .c" + std::to_string(c) + "{color:" + Hex(QBColorRgb(c)) + "}\n";
  }
  return css;
}

// The title must be HTML already. The body is left open, and each page closes it at its own end.
std::string Site::Head(const std::string& title) const {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
         title + "</title>\n<link rel=\"stylesheet\" href=\"" + kStyleSheet +
         "\">\n</head>\n<body id=\"top\">\n";
}

// The summary as the project summary report words it.
std::string Site::SummaryText() {
  std::ostringstream text;
  OutputWriter writer(s_);
  writer.SetSignatureDate(options_.signature_date);
  writer.SetStream(&text, FileType::kText);
  RunReport(s_, writer, ReportKind::kProjectSummary, ReportOptions{});
  std::string lines;
  for (char c : text.str()) {
    // Html would show a carriage return as a control picture at the end of each line, so only the
    // line feeds are kept.
    if (c != '\r') lines += c;
  }
  return lines;
}

// The order decides: a file marked both as a form and as Basic is a form, and "Module" is left for
// Basic files that are no form, class or designer. What matches no test is named by its extension.
std::string FileKindText(const FileRecord& f) {
  if (f.IsForm) return f.IsMDIForm ? "MDI form" : "Form";
  if (f.IsClass) return "Class module";
  if (f.Designer != DesignerKind::kNone) return "Designer";
  if (f.IsBasic) return "Module";
  if (f.IsDeclaredLibrary) return "Library";
  const std::string extension = UpperExtension(f.Name);
  return extension.empty() ? "File" : extension + " file";
}

void Site::FileTable(std::string& out) const {
  out +=
      "<h2 id=\"files\">Files</h2>\n<table>\n<tr><th>File</th><th>Name</th><th>Kind</th>"
      "<th>Lines</th><th>Size</th><th>Date</th><th>Path</th></tr>\n";
  // Lists files without a page too; FileLink then gives the bare name. The 0 stands for the index
  // page, so links never shorten to "#top".
  for (int32_t f = 1; f <= s_.files.FileCount; ++f) {
    const FileRecord& record = s_.files[f];
    std::string kind = FileKindText(record);
    if (record.IsBinary) kind += ", binary";
    out += "<tr><td>" + FileLink(f, 0) + "</td><td>" + Html(FileDisplayName(s_, f)) + "</td><td>" +
           Html(kind) + "</td><td class=\"num\">" +
           (record.IsBasic ? std::to_string(record.LineCount) : "") + "</td><td class=\"num\">" +
           Html(record.SizeText) + "</td><td>" + Html(record.DateText) +
           "</td><td class=\"path\">" + ShownPath(record.Name) + "</td></tr>\n";
  }
  out += "</table>\n";
}

void Site::ProcedureTable(std::string& out) const {
  out +=
      "<h2 id=\"procedures\">Procedures</h2>\n<table>\n<tr><th>Procedure</th><th>Kind</th>"
      "<th>File</th><th>Use</th><th>Complexity</th><th>Callers</th><th>Calls</th></tr>\n";
  for (int32_t p = 1; p <= t_.ProcCount; ++p) {
    const ProcedureRecord& proc = t_.Procs[p];
    // Declarations sections share the table with real procedures but are no procedures to list.
    if (proc.IsDeclarations) continue;
    const bool dead = IsDeadProcedure(s_, p);
    out += dead ? "<tr class=\"dead\">" : "<tr>";
    out +=
        "<td>" + ProcLink(p, 0) + "</td><td>" + Html(ProcKindLabel(proc)) + "</td><td>" +
        (proc.FileIndex >= 1 && proc.FileIndex <= s_.files.FileCount ? FileLink(proc.FileIndex, 0)
                                                                     : "") +
        "</td><td>" + (dead ? "dead" : "used") + "</td><td class=\"num\">" +
        (proc.IsDll ? "" : std::to_string(proc.Complexity)) + "</td><td class=\"num\">" +
        std::to_string(callers_[static_cast<size_t>(p)].size()) + "</td><td class=\"num\">" +
        std::to_string(proc.Callees.size()) + "</td></tr>\n";
  }
  out += "</table>\n";
}

// The findings of the problem, needless-globals and DLL reports, each at
// the line it concerns.
void Site::Problems(std::string& out) {
  const std::vector<SarifFinding> findings = SarifFindings(s_);
  // Runs parallel to the findings: spots[i] is the place of findings[i].
  const std::vector<PhysicalSpot> spots = LocateSpots(s_, findings);
  out += "<h2 id=\"problems\">Problems</h2>\n";
  // Going by rule and not by finding gives a rule without findings its heading too, with "None"
  // below it.
  for (const SarifRuleInfo& rule : SarifRules()) {
    std::string items;
    for (size_t i = 0; i < findings.size(); ++i) {
      const SarifFinding& finding = findings[i];
      if (finding.rule != rule.rule) continue;
      const int32_t file = finding.spot.file;
      std::string href;
      std::string where;
      // A finding that belongs to no file is still listed, without link or place.
      if (file >= 1 && file <= s_.files.FileCount) {
        href = LineHref(file, spots[i].line, 0);
        where = FileNameOf(s_, file) + ", line " + std::to_string(spots[i].line);
      }
      items += "<li>" + Anchor(href, Html(finding.message)) +
               (where.empty() ? "" : " <span class=\"path\">" + Html(where) + "</span>") +
               "</li>\n";
    }
    std::string_view heading = rule.short_description;
    if (!heading.empty() && heading.back() == '.') heading.remove_suffix(1);
    out += "<h3>" + Html(heading) + "</h3>\n";
    out += items.empty() ? "<p>None</p>\n" : "<ul class=\"problems\">\n" + items + "</ul>\n";
  }
}

std::string Site::IndexPage() {
  const ProjectInfo& project = s_.project;
  std::string out = Head(Html(project_name_) + " - Quillon");
  out +=
      "<nav><a href=\"#summary\">Summary</a> · <a href=\"#files\">Files</a> · "
      "<a href=\"#procedures\">Procedures</a> · <a href=\"#problems\">Problems</a></nav>\n";
  out += "<h1>Project " + Html(project_name_) + "</h1>\n";
  if (project.HasTitle && !project.Title.empty()) {
    out += "<p>Title: " + Html(project.Title) + "</p>\n";
  }
  // The report is plain text and must pass through Html, or a '<' in it would start a tag. The pre
  // element keeps its columns and line ends.
  out +=
      "<h2 id=\"summary\">Summary</h2>\n<pre class=\"report\">" + Html(SummaryText()) + "</pre>\n";
  FileTable(out);
  ProcedureTable(out);
  Problems(out);
  out += "</body>\n</html>\n";
  return out;
}

std::vector<int32_t> Site::SectionsOf(int32_t file) const {
  std::vector<int32_t> procs;
  for (int32_t p = 1; p <= t_.ProcCount; ++p) {
    if (t_.Procs[p].FileIndex == file && !t_.Procs[p].IsDll) procs.push_back(p);
  }
  // The sort is stable, so procedures at the same position keep the order of the table. SourcePage
  // needs ascending positions to cut the file into sections.
  std::stable_sort(procs.begin(), procs.end(), [this](int32_t a, int32_t b) {
    return t_.Procs[a].TextPosition < t_.Procs[b].TextPosition;
  });
  return procs;
}

// Opens a section and leaves it open for the source lines; SourcePage closes it. The id is the
// target of the links made by ProcHref.
void Site::ProcedureHead(std::string& out, int32_t proc, int32_t file) const {
  const ProcedureRecord& p = t_.Procs[proc];
  out += "<section class=\"proc\" id=\"p" + std::to_string(proc) + "\"><div class=\"head\">";
  if (p.IsDeclarations) {
    out += "<b>(declarations)</b></div>\n";
    // The head's div is closed already, and a declarations section has no lists of calls.
    return;
  }
  out += Html(ProcKindLabel(p)) + " <b>" + Html(Trim(p.Name)) + "</b>";
  if (IsDeadProcedure(s_, proc)) out += " <span class=\"dead\">dead</span>";
  if (p.Complexity > 0) out += " · complexity " + std::to_string(p.Complexity);
  auto list = [&](const char* label, const std::vector<int32_t>& procs) {
    out += "<div class=\"calls\">";
    out += label;
    if (procs.empty()) out += " none";
    for (size_t i = 0; i < procs.size(); ++i) {
      out += i == 0 ? " " : ", ";
      out += ProcLink(procs[i], file);
    }
    out += "</div>";
  };
  list("Called by:", callers_[static_cast<size_t>(proc)]);
  list("Calls:", p.Callees);
  out += "</div>\n";
}

// Writes the line from left to right, with pos at the first byte not yet written. In "x = Foo(y)"
// a link at column 5 of length 3 writes "x = ", then the link "Foo", leaves pos at 7, and "(y)"
// follows after the loop.
void Site::SourceLine(std::string& out, int32_t number, const std::string& line,
                      const std::vector<HyperLink>& links, int32_t file) const {
  out += "<span id=\"L" + std::to_string(number) + "\">";
  size_t pos = 0;
  for (const HyperLink& link : links) {
    const size_t begin = static_cast<size_t>(link.column - 1);
    const size_t length = static_cast<size_t>(link.length);
    // A link that overlaps the one before it or runs past the end is left out, and its text is
    // written plain with what follows. The links must therefore come in column order. A column
    // below 1 is tested first because its begin has wrapped round.
    if (link.column < 1 || begin < pos || begin + length > line.size()) continue;
    AppendHtml(out, std::string_view(line).substr(pos, begin - pos));
    std::string classes = "c" + std::to_string(link.color);
    if (link.underline) classes += " u";
    if (link.strike_out) classes += " s";
    std::string attributes = " class=\"" + classes + "\"";
    const std::string description = LinkDescription(s_, link);
    const std::string place = LinkPlace(s_, link, file);
    if (!description.empty() || !place.empty()) {
      std::string title = description;
      // The line end parts description and place in the tooltip; Attribute writes it as "&#10;".
      if (!description.empty() && !place.empty()) title += "\n";
      title += place;
      attributes += Attribute("title", title);
    }
    out += Anchor(LinkHref(link, file), Html(std::string_view(line).substr(begin, length)),
                  attributes);
    pos = begin + length;
  }
  AppendHtml(out, std::string_view(line).substr(pos));
  out += "</span>\n";
}

std::string Site::SourcePage(int32_t file) {
  const FileRecord& record = s_.files[file];
  const std::string name = FileNameOf(s_, file);
  std::string out = Head(Html(name) + " - " + Html(project_name_));
  out += "<nav><a href=\"" + std::string(kIndexPage) + "\">Project " + Html(project_name_) +
         "</a> · " + Html(name) + "</nav>\n";
  out += "<h1>" + Html(name) + " <small>" + Html(FileDisplayName(s_, file)) + "</small></h1>\n";
  out += "<p class=\"path\">" + ShownPath(record.Name) + "</p>\n";
  const FileLines& lines = lines_[static_cast<size_t>(file)];
  if (record.IsBinary) {
    out += "<p>This file was saved in binary format; its text cannot be shown.</p>\n";
  } else if (!lines.error.empty()) {
    out += "<p class=\"dead\">" + Html(lines.error) + "</p>\n";
  }
  // A binary file, or one that could not be opened at the first reading, ends here with its
  // message and no source.
  if (!lines.text) return out + "</body>\n</html>\n";

  // Each procedure's section holds the lines from where its text starts to
  // where the next one's does; the links of its text are laid over them.
  const std::vector<int32_t> sections = SectionsOf(file);
  std::vector<int32_t> starts;
  // Runs parallel to sections, as physical line numbers.
  for (int32_t p : sections) starts.push_back(TextStart(p));
  std::map<int32_t, std::vector<HyperLink>> links;
  for (size_t i = 0; i < sections.size(); ++i) {
    // The last section has no end. When two sections start on the same line, the earlier one gets
    // an empty range, so that line carries the links of the later one only.
    const int32_t end = i + 1 < sections.size() ? starts[i + 1] : INT32_MAX;
    LinkBuild build = BuildLinks(s_, sections[i], "", options_.hypertext);
    for (HyperLink& link : build.links) {
      const int32_t line = starts[i] + link.line - 1;
      if (line >= starts[i] && line < end) links[line].push_back(std::move(link));
    }
  }

  out += "<ul class=\"toc\">";
  for (int32_t p : sections)
    out += "<li>" + Anchor("#p" + std::to_string(p), Html(ProcDisplayName(t_.Procs[p]))) + "</li>";
  out += "</ul>\n";

  std::string error;
  std::unique_ptr<InputFile> input = fs_.OpenRead(std::string(Trim(record.Name)), &error);
  if (!input) {
    out += "<p class=\"dead\">" + Html(error.empty() ? "Cannot open the file" : error) + "</p>\n";
    // With no lines to read, the rest still runs, so the section heads and the anchors that other
    // pages link to are written all the same.
    input = std::make_unique<EmptyInput>();
  }
  LineReader reader(*input);
  // Lines without links share this empty list, as SourceLine takes its links by reference.
  const std::vector<HyperLink> none;
  size_t next_section = 0;
  bool open = false;  // a <pre> is open
  // The numbers of the lines of a block go on from the line it starts at.
  auto PreOpening = [](int32_t number) {
    return "<pre class=\"code\" style=\"counter-reset:line " +
           std::to_string(number == INT32_MAX ? 0 : number - 1) + "\">";
  };
  // Must run before each line is written, so that a section's head stands above its first line.
  auto open_sections = [&](int32_t number) {
    // Several sections can start at or before the same line; each then gets its head, the earlier
    // ones with an empty block.
    while (next_section < sections.size() && starts[next_section] <= number) {
      if (open) out += "</pre>";
      if (next_section > 0 || open) out += "</section>\n";
      ProcedureHead(out, sections[next_section], file);
      out += PreOpening(number);
      open = true;
      ++next_section;
    }
    // Lines above the first procedure, or a file without procedures, go into a plain section. As
    // this also holds for the call after the loop, the closing tags at the end of the page always
    // have something to close.
    if (!open) {
      out += "<section>" + PreOpening(number);
      open = true;
    }
  };
  std::string_view raw;
  for (int32_t number = 1; reader.Next(&raw); ++number) {
    open_sections(number);
    const auto found = links.find(number);
    // The columns of the links are laid over the line with its TABs already expanded, not over the
    // raw bytes. Looking up with find adds no entry for lines without links.
    SourceLine(out, number, ExpandTabs(raw), found == links.end() ? none : found->second, file);
  }
  // Procedures whose text starts past the end still get their anchor.
  open_sections(INT32_MAX);
  out += "</pre></section>\n</body>\n</html>\n";
  return out;
}

bool Site::Put(const std::string& page, const std::string& text, std::string* error) {
  const std::string path = PathOf(page);
  std::string why;
  std::unique_ptr<OutputFile> file = fs_.OpenWrite(path, OpenMode::kTruncate, &why);
  if (!file) {
    *error = "cannot write " + path + ": " + why;
    return false;
  }
  const bool written = file->Write(text);
  // Close comes first in the test, so the file is closed even after a failed write; a failure of
  // either one fails the page.
  if (!file->Close() || !written) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

// The order of the steps matters: page names come before the tables indexed by them, and the
// tables before the first page. The first failure ends the run, and pages written by then stay on
// disk.
bool Site::Write(std::string* error) {
  directory_ = options_.directory;
  while (directory_.size() > 1 && directory_.back() == '/') directory_.pop_back();
  // An empty directory means the current one. A lone "/" keeps its slash above, and the test
  // further down then adds no second one: "out//" becomes "out/", while "/" stays as it is.
  if (directory_.empty()) directory_ = ".";
  std::string why;
  if (!fs_.MakeDirectory(directory_, &why)) {
    *error = "cannot make the directory " + directory_ + ": " + why;
    return false;
  }
  if (directory_.back() != '/') directory_ += '/';
  project_name_ = NamePart(s_.project.FileName);
  {
    const std::string project = fs_.Resolve(s_.project.FileName).value_or(s_.project.FileName);
    project_folder_ = ParentPath(project);
    if (project_folder_.empty() || project_folder_.back() != '/') project_folder_ += '/';
  }
  pages_ = SitePageNames(s_);
  // No page may take the place of a file of the project.
  std::vector<std::string> all = pages_;
  all.push_back(kIndexPage);
  all.push_back(kStyleSheet);
  for (const std::string& page : all) {
    // The names are all checked before the first Put, so a clash is refused while no page has been
    // written yet.
    if (!page.empty() && !ProjectFileNamed(s_, PathOf(page)).empty()) {
      *error = ProjectFileRefusal(PathOf(page));
      return false;
    }
  }
  lines_.assign(pages_.size(), {});
  // This loop must finish before any page is built, since the page of the first file may link to a
  // line of the last.
  for (int32_t f = 1; f <= s_.files.FileCount; ++f) {
    if (!pages_[static_cast<size_t>(f)].empty()) ReadLineStarts(f);
  }
  // Both the section heads and the procedure table read callers_, so it is filled before either is
  // written.
  GatherCallers();
  if (!Put(kStyleSheet, StyleSheet(), error)) return false;
  for (int32_t f = 1; f <= s_.files.FileCount; ++f) {
    const std::string& page = pages_[static_cast<size_t>(f)];
    if (!page.empty() && !Put(page, SourcePage(f), error)) return false;
  }
  // The index comes last; a source page that fails ends the run before it is replaced.
  return Put(kIndexPage, IndexPage(), error);
}

}  // namespace

// The error pointer must not be null, because a failure writes its message through it before false
// is returned.
bool WriteSite(Session& session, const SiteOptions& options, std::string* error) {
  Site site(session, options);
  return site.Write(error);
}

}  // namespace quillon
