// The output writer: one report at a time to the chosen destination.
#include "report/output_writer.h"

#include <ctime>
#include <iostream>
#include <new>
#include <vector>

#include "analysis/session.h"
#include "platform/codepage.h"
#include "platform/platform.h"
#include "platform/program_starter.h"
#include "platform/ui.h"
#include "report/editor_handoff.h"
#include "report/project_file_guard.h"
#include "report/report_names.h"
#include "report/rtf_writer.h"
#include "report/write_writer.h"
#include "shell/paths.h"
#include "shell/version.h"

namespace quillon {
namespace {

// The groups a document's end lines close: the document's own and its last
// paragraph's.
int RtfGroupsTheEndCloses() {
  // Closing braces count up and opening ones down, so a group opened and closed within the end
  // lines adds nothing. OpenReportFile and CutReport both compare rtf_depth_ with this number.
  int closed = 0;
  for (const std::string& line : RtfEndLines()) {
    for (char c : line) closed += c == '}' ? 1 : c == '{' ? -1 : 0;
  }
  return closed;
}

constexpr const char* kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};
constexpr const char* kMonths[] = {"January", "February", "March",     "April",
                                   "May",     "June",     "July",      "August",
                                   "September", "October", "November", "December"};

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // The year is counted from March, which puts the leap day at its end: January and February
  // belong to the year before. For 1970-01-01 this gives y = 1969, era 4, yoe 369, doy 306 and doe
  // 135080, and 4 * 146097 + 135080 - 719468 is 0.
  y -= m <= 2;
  // Division truncates towards zero, so negative years are shifted first to round down: year -1
  // belongs to era -1, not 0.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Five months from March on have 153 days together. The formula gives the days before a month: 0
  // for March, 31 for April, 61 for May.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Starts nothing: the hand-off's messages tell the user so.
class NoProgramStarter : public ProgramStarter {
 public:
  bool Start(const std::vector<std::string>&, std::string* error) override {
    if (error) *error = "Programs cannot be started here";
    return false;
  }
  std::string FindOnPath(const std::string&) override { return ""; }
};

}  // namespace

std::string LongDateText(const DateTime& date) {
  // A month outside 1 to 12 is taken as January, which keeps the index into kMonths in range. The
  // day is not checked.
  int month = date.month >= 1 && date.month <= 12 ? date.month : 1;
  int64_t days = DaysFromCivil(date.year, month, date.day);
  // The remainder lies between -6 and 6, and adding 11 makes it positive while shifting day 0 to
  // Thursday: 11 % 7 is 4. Day -1 gives 10 % 7 = 3, a Wednesday.
  int weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  return std::string(kDays[weekday]) + ", " + kMonths[month - 1] + " " +
         std::to_string(date.day) + ", " + std::to_string(date.year);
}

DateTime DateTimeFromEpoch(int64_t seconds) {
  // Rounds down for times before 1970, so that the rest stays between 0 and 86399. Second -1 gives
  // day -1 and rest 86399, which is 23:59:59. No time zone is applied.
  int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
  int64_t rest = seconds - days * 86400;
  // Civil date from days (inverse of DaysFromCivil).
  int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing by 365, as the days of an era are not an even multiple
  // of it. Day 0 has doe 135080, and (135080 - 92 + 3 - 0) / 365 gives year 369 of its era.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  DateTime t;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February end the March-based year, so they get one added: 369 + 4 * 400 + 1 is
  // 1970.
  t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

DateTime CurrentDate() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);  // the same call with its arguments the other way round
#else
  localtime_r(&now, &local);
#endif
  // tm_year counts from 1900 and tm_mon from 0, while DateTime holds the full year and months from
  // 1.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

OutputWriter::OutputWriter(Session& session)
    : session_(session), debug_(&std::cerr), date_(CurrentDate) {
  // Windows are numbered from 1 and the arrays start at 0, hence the n - 1 here and wherever a
  // window is looked up. PrepareDisplay sets the colour again for each report.
  for (int n = 1; n <= 3; ++n) {
    display_windows_[n - 1].background = DisplayColour(n, false);
    enhanced_windows_[n - 1].background = DisplayColour(n, false);
  }
}

OutputWriter::~OutputWriter() = default;

// Also the way back when a file cannot be used or the editor has its report. The enhanced box
// decides which of the two displays it is.
void OutputWriter::SelectDisplay() {
  destination_ = enhanced_checked_ ? Destination::kEnhancedDisplay : Destination::kDisplay;
  if (views_) views_->DestinationChanged(destination_);
}

// Keeps only the pointer, so the stream must outlive its use here. Null takes the stream away but
// leaves destination and file type as they are.
void OutputWriter::SetStream(std::ostream* out, FileType file_type) {
  stream_ = out;
  if (out) {
    destination_ = Destination::kFile;
    file_type_ = file_type;
  }
}

// Replaces the clock with a fixed date. Otherwise the signature gets the date at the moment its
// line is made.
void OutputWriter::SetSignatureDate(const DateTime& date) {
  date_ = [date] { return date; };
}

std::string OutputWriter::SignatureLine() const {
  std::string line = std::string(kProgramNameAndVersion) + " - " + LongDateText(date_());
  const ProjectInfo& p = session_.project;
  // From version 4 on the project is named too: product "Demo" with version "1.2" adds " - Demo
  // v1.2". Without a product name the project's file name stands in, in lower case.
  if (p.VBVersion >= 4) {
    line += " - ";
    if (!p.ProductName.empty())
      line += p.ProductName + " ";
    else
      line += ToLower1252(FileNamePart(p.FileName)) + " ";
    if (!p.Version.empty()) line += "v" + p.Version;
  }
  return line;
}

bool OutputWriter::IsRtfOutput() const {
  return (destination_ == Destination::kFile || destination_ == Destination::kEditor) &&
         file_type_ == FileType::kRtf;
}

Destination OutputWriter::Effective() const {
  // A Write document is built from the whole text at the end, so its lines are gathered in the
  // display's buffer until FinishFile. destination_ itself still says file or editor.
  if ((destination_ == Destination::kFile || destination_ == Destination::kEditor) &&
      file_type_ == FileType::kWrite)
    return Destination::kDisplay;  // the memory buffer
  return destination_;
}

// --- Starting and ending a report.

void OutputWriter::StartReport() {
  // Fixed for the whole report: if display_number_ changes while it runs, the remaining lines
  // still belong to the window it started with.
  window_ = display_number_;
  truncated_ = false;
  report_open_ = true;
  rtf_depth_ = 0;
  italic_ = false;
  write_failed_ = false;
  write_error_.clear();
  session_.platform.ui->SetHourglass(true);

  // Comes before the open, which could truncate or extend the file. A refused report goes on to
  // the display, as does one whose file cannot be opened. A stream has no file name to check.
  if ((destination_ == Destination::kFile || destination_ == Destination::kEditor) && !stream_ &&
      IsProjectFile()) {
    session_.platform.ui->Message(ProjectFileRefusal(file_name_), Icon::kExclamation);
    SelectDisplay();
  }
  if (destination_ == Destination::kFile || destination_ == Destination::kEditor) {
    // Nothing is opened yet for a Write file; errors with it show up only in FinishFile.
    if (file_type_ == FileType::kWrite) {
      buffer_.Clear();
      return;
    }
    if (OpenReportFile()) return;
    SelectDisplay();
  }
  switch (destination_) {
    case Destination::kDisplay:
    case Destination::kEnhancedDisplay:
      PrepareDisplay(destination_);
      break;
    case Destination::kPrinter:
    case Destination::kDebug:
      ApplyPrinterFont();
      break;
    case Destination::kFile:
    case Destination::kEditor:
      break;  // the file is open
  }
}

// Asked again here, not only when the file was chosen: a project opened
// since may hold that file. Once per file and analysis, as following links
// through a large project takes a while.
bool OutputWriter::IsProjectFile() {
  if (guarded_name_ != file_name_ || guarded_analysis_ != session_.run.StartTime) {
    guarded_is_project_ = !ProjectFileNamed(session_, file_name_).empty();
    guarded_name_ = file_name_;
    guarded_analysis_ = session_.run.StartTime;
  }
  return guarded_is_project_;
}

// True means that lines can be written. A new RTF file gets a header, an existing one is continued
// before its end, and plain text is appended. On failure the user is told and StartReport turns to
// the display.
bool OutputWriter::OpenReportFile() {
  if (stream_) {
    if (file_type_ == FileType::kRtf)
      for (const std::string& line : RtfHeaderLines(use_word_)) Raw(line);
    return true;
  }
  FileSystem* fs = session_.platform.fs;
  std::string error;
  file_.reset();
  if (fs) {
    if (file_type_ == FileType::kRtf) {
      if (fs->Stat(file_name_).exists) {
        std::string tail;
        bool length_known = true;
        if (std::unique_ptr<InputFile> in = fs->OpenRead(file_name_, &error)) {
          const int64_t length = in->Length();
          length_known = length >= 0;
          if (length_known) {
            // Only the last 256 bytes are needed to find the document's end: a file of 1000 bytes
            // is read from 744, a shorter one from its start. A failed seek or read leaves the
            // tail empty.
            const int64_t from = length > 256 ? length - 256 : 0;
            tail.resize(static_cast<size_t>(length - from));
            const int64_t got = in->Seek(from) ? in->Read(tail.data(), length - from) : -1;
            tail.resize(got > 0 ? static_cast<size_t>(got) : 0);
          }
        }
        // Without the length the document's end cannot be found to continue it.
        if (!length_known) {
          error = "Cannot tell the length of " + file_name_;
        } else {
          // Update mode keeps the text already there. The reader above has gone out of scope by
          // now, so it no longer holds the file.
          file_ = fs->OpenWrite(file_name_, OpenMode::kUpdate, &error);
        }
        if (file_) {
          // Continue the same document on a new page.
          bool open_group = false;
          const int64_t at = RtfContinuePosition(tail, file_->Length(), &open_group);
          if (!file_->SeekWrite(at)) {
            error = "Cannot position in " + file_name_;
            file_.reset();
          } else {
            // The groups the document's end will close are open here, the
            // last of them only after the "{" below.
            rtf_depth_ = RtfGroupsTheEndCloses() - (open_group ? 1 : 0);
            Raw("\\page ");
            // Raw counts this brace, which brings rtf_depth_ up to the number of groups the end
            // lines close.
            if (open_group) Raw("{");
          }
        }
      } else {
        file_ = fs->OpenWrite(file_name_, OpenMode::kTruncate, &error);
        if (file_)
          for (const std::string& line : RtfHeaderLines(use_word_)) Raw(line);
      }
    } else {
      file_ = fs->OpenWrite(file_name_, OpenMode::kAppend, &error);
    }
  } else {
    error = "No file system";
  }
  // The header or page break may already have failed to write, so an open file alone is not
  // enough. The error text then comes from write_error_.
  if (file_ && !write_failed_) return true;
  if (error.empty()) error = write_error_;
  file_.reset();
  write_failed_ = false;
  session_.platform.ui->Message(kErrorOpeningOutput, error, Icon::kExclamation, Buttons::kOk);
  return false;
}

// The window is emptied and hidden while the report runs. EndReport fills in the text or line
// count and makes it visible.
void OutputWriter::PrepareDisplay(Destination destination) {
  const int n = window_;
  const std::string caption = "Display #" + std::to_string(n);
  if (destination == Destination::kEnhancedDisplay) {
    enhanced_.Reset(n);
    EnhancedWindow& w = enhanced_windows_[n - 1];
    w.visible = false;
    w.caption = caption;
    w.background = DisplayColour(n, gray_);
    if (views_) views_->EnhancedWindowChanged(n);
  } else {
    DisplayWindow& w = display_windows_[n - 1];
    w.visible = false;
    w.text.clear();
    w.caption = caption;
    w.background = DisplayColour(n, gray_);
    buffer_.Clear();
    if (views_) views_->DisplayWindowChanged(n);
  }
}

void OutputWriter::ApplyPrinterFont() {
  if (!printer_) return;
  printer_->SetFontName(printer_font_.FontName);
  printer_->SetFontSize(printer_font_.FontSize);
  printer_->SetFontBold(printer_font_.FontBold);
  printer_->SetFontItalic(printer_font_.FontItalic);
}

void OutputWriter::EndReport() {
  // After a cut, OutLine drops these lines, so a truncated report carries no signature. The italic
  // calls still write a matching pair of RTF braces.
  OutLine("");
  OutLine("");
  SetItalic(true);
  OutLine(SignatureLine());
  SetItalic(false);

  const int n = window_;
  switch (destination_) {
    case Destination::kDisplay: {
      DisplayWindow& w = display_windows_[n - 1];
      // The plain display gets its text in one piece, here; until then the lines are only in the
      // buffer.
      w.text = buffer_.text();
      w.visible = true;
      if (views_) views_->DisplayWindowChanged(n);
      break;
    }
    case Destination::kPrinter:
      if (printer_) {
        PrintedDocument document = printer_->EndDoc();
        if (views_) views_->ReportPrinted(document);
      }
      break;
    case Destination::kFile:
    case Destination::kEditor:
      FinishFile();
      break;
    case Destination::kEnhancedDisplay:
      enhanced_windows_[n - 1].Finish(n, enhanced_.LineCount(n));
      if (views_) views_->EnhancedWindowChanged(n);
      break;
    case Destination::kDebug:
      break;
  }
  report_open_ = false;
  session_.platform.ui->SetHourglass(false);
}

// Ends a running report early and returns false if there is none. Writing the end can itself run
// out of memory, so that is caught and the report is closed without one.
bool OutputWriter::CutReport() {
  if (!report_open_) return false;
  try {
    if (IsRtfOutput()) {
      // Back to the groups the document's end closes: bold or italic left
      // open are closed; a header or a style switch cut between its lines
      // left too few, and the text gets groups of its own.
      const int end = RtfGroupsTheEndCloses();
      // If the end closes 2 groups and a bold one is still open, the depth is 3 and one "}" is
      // written. With a depth of 1, one "{" is added instead.
      if (rtf_depth_ < end) Raw(std::string(static_cast<size_t>(end - rtf_depth_), '{'));
      if (rtf_depth_ > end) Raw(std::string(static_cast<size_t>(rtf_depth_ - end), '}'));
    }
    // Must come before truncated_ is set, as OutLine drops lines after that. If the flag is
    // already set, the user has been told of the cut.
    if (!truncated_) OutLine(kTruncatedLine);
    truncated_ = true;
    EndReport();
  } catch (const std::bad_alloc&) {
    // Not even the end fits: close the file as far as it was written.
    file_.reset();
    report_open_ = false;
    session_.platform.ui->SetHourglass(false);
  }
  return true;
}

void OutputWriter::FinishFile() {
  bool written = true;
  std::string error;
  if (stream_) {
    // A stream gets the finished Write document or the RTF end lines and is flushed, but not
    // closed, as it belongs to the caller.
    if (file_type_ == FileType::kWrite) {
      std::string bytes = BuildWriteDocument(buffer_.text());
      stream_->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    } else if (file_type_ == FileType::kRtf) {
      for (const std::string& line : RtfEndLines()) Raw(line);
    }
    stream_->flush();
    return;
  }
  FileSystem* fs = session_.platform.fs;
  if (file_type_ == FileType::kWrite) {
    written = fs && WriteWriteFile(*fs, file_name_, buffer_.text(), &error);
  } else {
    if (file_type_ == FileType::kRtf)
      for (const std::string& line : RtfEndLines()) Raw(line);
    // Closing can fail even when the writes went through, so it counts as a write error too. An
    // earlier error keeps its own text.
    if (file_ && !file_->Close() && !write_failed_) {
      write_failed_ = true;
      write_error_ = "Could not write " + file_name_;
    }
    file_.reset();
    written = !write_failed_;
    error = write_error_;
  }
  if (fs) fs->ForgetCache();

  if (!written) {
    // The report must not be lost: it goes to the display instead (a Write
    // report still has its whole text in the buffer).
    session_.platform.ui->Message(kErrorOpeningOutput, error, Icon::kExclamation, Buttons::kOk);
    // Only a Write report can be shown again from the buffer. Text and RTF lines went straight to
    // the file, so for them just the destination changes.
    const bool have_text = file_type_ == FileType::kWrite;
    SelectDisplay();
    if (have_text && destination_ == Destination::kDisplay) {
      DisplayWindow& w = display_windows_[window_ - 1];
      w.caption = "Display #" + std::to_string(window_);
      w.background = DisplayColour(window_, gray_);
      w.text = buffer_.text();
      w.visible = true;
      if (views_) views_->DisplayWindowChanged(window_);
    } else if (have_text) {
      enhanced_.Reset(window_);
      std::string_view text = buffer_.text();
      // Splits the buffer at its line ends. "a\r\nb" gives a and b, and a final "\r\n" adds no
      // empty line, as the loop ends on empty text.
      while (!text.empty()) {
        size_t end = text.find("\r\n");
        enhanced_.AddLine(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 2);
      }
      enhanced_windows_[window_ - 1].Finish(window_, enhanced_.LineCount(window_));
      if (views_) views_->EnhancedWindowChanged(window_);
    }
    return;
  }

  // The file is closed by now, so the editor can open it. Without a starter the hand-off still
  // runs and its messages tell the user. Afterwards the display is selected, so the next report
  // does not go to the editor unless chosen again.
  if (destination_ == Destination::kEditor) {
    NoProgramStarter none;
    ProgramStarter* starter = session_.platform.starter ? session_.platform.starter : &none;
    if (fs) {
      EditorHandoff handoff(*session_.platform.ui, *fs, *starter, dde_,
                            session_.platform.switches.NoShell32);
      handoff.HandOff(file_name_, use_word_, [this] { session_.Yield(); });
    }
    SelectDisplay();
  }
}

// --- Line operations.

void OutputWriter::RawNoEnd(std::string_view bytes) {
  if (stream_) {
    stream_->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return;
  }
  // After the first failure the rest of the report is dropped quietly; FinishFile tells the user
  // once at the end.
  if (!file_ || write_failed_) return;
  if (!file_->Write(bytes)) {
    write_failed_ = true;
    write_error_ = "Could not write " + file_name_;
  }
}

void OutputWriter::Raw(std::string_view line) {
  RawNoEnd(line);
  // Raw lines are the document's structure (text comes escaped through
  // RawNoEnd), so their braces are its groups.
  if (file_type_ == FileType::kRtf) {
    for (char c : line) rtf_depth_ += c == '{' ? 1 : c == '}' ? -1 : 0;
  }
  RawNoEnd("\r\n");
}

void OutputWriter::Buffered(std::string_view line) {
  // A full buffer sets truncated_, which makes OutLine and OutPair return at once, so the message
  // appears once and not for each further line.
  if (buffer_.AppendLine(line)) return;
  truncated_ = true;
  session_.platform.ui->Message(kOutOfStringSpace, "", Icon::kStop, Buttons::kOk);
}

// The enhanced store has no limit of its own, but a report can be enormous
// (a call tree expands every path), so past kEnhancedLineLimit lines it is cut
// the way the plain display cuts it.
void OutputWriter::Enhanced(std::string_view line) {
  if (enhanced_.LineCount(enhanced_.current_window()) < kEnhancedLineLimit) {
    enhanced_.AddLine(line);
    return;
  }
  // Goes into the store directly, as one line past the limit, so the reader sees where the report
  // was cut.
  enhanced_.AddLine(kTruncatedLine);
  truncated_ = true;
  session_.platform.ui->Message(kOutOfStringSpace, "", Icon::kStop, Buttons::kOk);
}

void OutputWriter::ParagraphStyle(int style) {
  for (const std::string& line : RtfStyleLines(style, use_word_)) Raw(line);
}

void OutputWriter::OutLine(std::string_view text) {
  if (truncated_) return;
  switch (Effective()) {
    case Destination::kDebug:
      *debug_ << text << '\n';
      break;
    case Destination::kFile:
    case Destination::kEditor:
      if (file_type_ == FileType::kRtf) {
        RawNoEnd(RtfEscape(text));
        Raw("\\par");
      } else {
        Raw(text);
      }
      break;
    case Destination::kDisplay:
      Buffered(text);
      break;
    case Destination::kEnhancedDisplay:
      Enhanced(text);
      break;
    case Destination::kPrinter:
      if (printer_) printer_->Print(text, true);
      break;
  }
}

// Writes two columns on one line: a tab in text, \\tab in RTF, fixed columns on the enhanced
// display and half the page width on the printer.
void OutputWriter::OutPair(std::string_view left, std::string_view right) {
  if (truncated_) return;
  std::string tabbed = std::string(left) + '\t' + std::string(right);
  switch (Effective()) {
    case Destination::kDebug:
      *debug_ << tabbed << '\n';
      break;
    case Destination::kFile:
    case Destination::kEditor:
      if (file_type_ == FileType::kRtf) {
        RawNoEnd(RtfEscape(left));
        RawNoEnd("\\tab ");
        RawNoEnd(RtfEscape(right));
        Raw("\\par");
      } else {
        Raw(tabbed);
      }
      break;
    case Destination::kDisplay:
      Buffered(tabbed);
      break;
    case Destination::kEnhancedDisplay: {
      // The left part is cut or padded to exactly 60 characters, so the right one starts in column
      // 61. A left part of 80 characters loses its last 20.
      std::string line(left.substr(0, 60));
      line.resize(60, ' ');
      line.append(right);
      Enhanced(line);
      break;
    }
    case Destination::kPrinter:
      if (!printer_) break;
      printer_->Print(left, false);
      // The right part starts at the middle of the page. If the left part already reaches past it,
      // three spaces keep the two apart.
      if (printer_->CurrentX() < printer_->PrintableWidth() / 2)
        printer_->SetCurrentX(printer_->PrintableWidth() / 2);
      else
        printer_->Print("   ", false);
      printer_->Print(right, true);
      break;
  }
}

void OutputWriter::OutBoldLine(std::string_view text) {
  if (IsRtfOutput()) {
    if (use_word_) {
      ParagraphStyle(kRtfHeading3);
      OutLine(text);
      ParagraphStyle(kRtfNormal);
    } else {
      // The group is opened and closed around the whole line, including its \\par, so rtf_depth_
      // is the same after it.
      Raw("{\\b ");
      OutLine(text);
      Raw("}");
    }
    return;
  }
  SetBold(true);
  OutLine(text);
  SetBold(false);
}

void OutputWriter::ReportTitle(std::string_view title) {
  const std::string project = "Project: " + FileNamePart(session_.project.FileName);
  if (IsRtfOutput()) {
    Raw(kRtfTitlePrefix);
    OutLine(project);
    ParagraphStyle(kRtfHeading1);
    OutLine(title);
    ParagraphStyle(kRtfNormal);
    return;
  }
  OutBanner(project, title);
}

void OutputWriter::OutBanner(std::string_view first, std::string_view second) {
  if (IsRtfOutput()) {
    ParagraphStyle(kRtfHeading2);
    OutLine(Trim(first));
    // A blank second part gets no line of its own in RTF. The dashed form below keeps the tab even
    // then, as in "Main\t".
    if (!Trim(second).empty()) OutLine(Trim(second));
    ParagraphStyle(kRtfNormal);
    return;
  }
  switch (Effective()) {
    case Destination::kPrinter:
      SetBold(true);
      OutLine("");
      if (printer_) {
        printer_->SetCurrentX(0);
        // Only this pair is printed four points larger; the chosen size is set again right after
        // it.
        printer_->SetFontSize(printer_font_.FontSize + 4);
      }
      OutPair(first, second);
      if (printer_) printer_->SetFontSize(printer_font_.FontSize);
      OutLine("");
      SetBold(false);
      break;
    case Destination::kEnhancedDisplay:
      // Once the report is cut no line follows, so the heading attribute is not switched on for
      // nothing.
      if (truncated_) break;
      enhanced_.HeadingOn();
      OutLine(first);
      if (!Trim(second).empty()) OutLine(Trim(second));
      enhanced_.HeadingOff();
      break;
    case Destination::kDisplay:
    case Destination::kFile:
    case Destination::kEditor:
    case Destination::kDebug:
      OutLine(std::string(60, '-'));
      OutPair(first, second);
      OutLine("");
      break;
  }
}

void OutputWriter::SetBold(bool on) { SetEmphasis(Emphasis::kBold, on); }

void OutputWriter::SetItalic(bool on) {
  // Remembered so that SetLineKind can tell whether an italic group is open and has to be closed
  // before a new paragraph style.
  italic_ = on;
  SetEmphasis(Emphasis::kItalic, on);
}

// Bold and italic reach the destinations the same way: an RTF group, the
// printer's font (never below the chosen printer font's own style), or the
// attribute of the next enhanced line. Plain text has no emphasis.
void OutputWriter::SetEmphasis(Emphasis emphasis, bool on) {
  const bool bold = emphasis == Emphasis::kBold;
  if (IsRtfOutput()) {
    // One "}" closes whichever group was opened last, so bold and italic have to be ended in the
    // reverse order of their start.
    Raw(!on ? "}" : bold ? "{\\b " : "{\\i ");
    return;
  }
  switch (destination_) {
    case Destination::kPrinter:
      if (!printer_) break;
      if (bold) {
        // Switching off goes back to the chosen font's own style: with a bold printer font, text
        // stays bold after SetBold(false).
        printer_->SetFontBold(on || printer_font_.FontBold);
      } else {
        printer_->SetFontItalic(on || printer_font_.FontItalic);
      }
      break;
    case Destination::kEnhancedDisplay:
      if (bold) {
        enhanced_.SetPendingBold(on);
      } else {
        enhanced_.SetPendingItalic(on);
      }
      break;
    case Destination::kDisplay:
    case Destination::kFile:
    case Destination::kEditor:
    case Destination::kDebug:
      break;
  }
}

void OutputWriter::SetLineKind(int kind) {
  if (IsRtfOutput()) {
    // The italic group must end before the style lines, or they would fall inside it. Kind 0 is
    // normal text, kind 1 fixed and italic, other kinds fixed and upright. Outside RTF only kind 1
    // differs, by its italic.
    if (italic_) SetItalic(false);
    if (kind == 0) {
      ParagraphStyle(kRtfNormal);
    } else {
      ParagraphStyle(kRtfFixed);
      if (kind == 1) SetItalic(true);
    }
    return;
  }
  SetItalic(kind == 1);
}

void OutputWriter::PageBreak() {
  // Only RTF output and the printer have pages; for the displays, plain text, Write and debug
  // output this does nothing.
  if (IsRtfOutput())
    Raw("\\page ");
  else if (destination_ == Destination::kPrinter && printer_)
    printer_->NewPage();
}

}  // namespace quillon
