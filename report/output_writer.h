// The one writer every report goes through. A report calls StartReport, any
// sequence of the line operations, then EndReport; the writer sends the text
// to the chosen destination (display windows, printer, a text, RTF or Write
// file, a file handed to an editor, the debug trace).
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "report/destination.h"
#include "report/display_buffer.h"
#include "report/enhanced_display.h"
#include "report/printer.h"

namespace quillon {

struct Session;
class OutputFile;
class DdeClient;

inline constexpr char kErrorOpeningOutput[] = "Error opening output file. Redirecting to display.";

// The date as the signature line shows it: "Friday, May 17, 1996".
std::string LongDateText(const DateTime& date);
// The calendar date (UTC) of seconds since 1970, as SOURCE_DATE_EPOCH gives.
DateTime DateTimeFromEpoch(int64_t seconds);
// Today, local time.
DateTime CurrentDate();

// Told when a window the writer fills is to be hidden or shown, or when the
// writer itself moved the destination (redirection, end of an Editor report).
class OutputViews {
 public:
  virtual ~OutputViews() = default;
  virtual void DisplayWindowChanged(int /*n*/) {}
  virtual void EnhancedWindowChanged(int /*n*/) {}
  virtual void DestinationChanged(Destination /*destination*/) {}
  // A printed report was released to the printer or its file.
  virtual void ReportPrinted(const PrintedDocument& /*document*/) {}
};

class OutputWriter {
 public:
  explicit OutputWriter(Session& session);
  ~OutputWriter();
  OutputWriter(const OutputWriter&) = delete;
  OutputWriter& operator=(const OutputWriter&) = delete;

  // --- What reports call.
  void StartReport();
  void EndReport();
  void OutLine(std::string_view text);
  void OutPair(std::string_view left, std::string_view right);
  void OutBoldLine(std::string_view text);
  void ReportTitle(std::string_view title);
  void OutBanner(std::string_view first, std::string_view second);
  void SetBold(bool on);
  void SetItalic(bool on);
  // 0 prose, 1 comment (italic), 2 and 3 code.
  void SetLineKind(int kind);
  void PageBreak();
  bool IsRtfOutput() const;
  // Ends a report that could not be completed (memory ran out): groups the
  // RTF left open are closed, the "<truncated>" line follows, and the report
  // ends as any report does, so a file is left a whole document. False when
  // no report had started.
  bool CutReport();

  // --- The output state the main window and the faces set.
  Session& session() const { return session_; }
  Destination destination() const { return destination_; }
  void SetDestination(Destination destination) { destination_ = destination; }
  // What choosing the "&Display:" option gives: the enhanced display while
  // its menu item is checked, else the plain one.
  void SelectDisplay();
  FileType file_type() const { return file_type_; }
  void SetFileType(FileType type) { file_type_ = type; }
  const std::string& file_name() const { return file_name_; }
  void SetFileName(std::string name) { file_name_ = std::move(name); }
  // "RTF editor is MS Word": the RTF dialect with a style sheet, and the
  // Word road of the editor hand-off.
  bool use_word() const { return use_word_; }
  void SetUseWord(bool on) { use_word_ = on; }
  bool gray() const { return gray_; }
  void SetGray(bool on) { gray_ = on; }
  bool enhanced_display_checked() const { return enhanced_checked_; }
  void SetEnhancedDisplayChecked(bool on) { enhanced_checked_ = on; }
  // The checked `DisplayNr` option, 1..3.
  int display_number() const { return display_number_; }
  void SetDisplayNumber(int n) { display_number_ = n < 1 || n > 3 ? 1 : n; }

  PrinterFont& printer_font() { return printer_font_; }
  const PrinterFont& printer_font() const { return printer_font_; }
  void SetPrinter(Printer* printer) { printer_ = printer; }
  // Where the debug destination writes; standard error unless set.
  void SetDebugStream(std::ostream* out) { debug_ = out; }
  void SetViews(OutputViews* views) { views_ = views; }
  // A Word conversation for the editor hand-off; none on this platform
  // unless a face supplies one.
  void SetDdeClient(DdeClient* dde) { dde_ = dde; }

  // For the command-line face: reports go to `out` as the bytes a new file
  // of the given type would hold (CR LF lines, ANSI bytes; RTF with its
  // header; Write built at EndReport). Sets the File destination. Null
  // returns to ordinary files.
  void SetStream(std::ostream* out, FileType file_type);

  // The signature date: a fixed one (reproducible output) or a provider.
  void SetSignatureDate(const DateTime& date);
  void SetDateProvider(std::function<DateTime()> provider) { date_ = std::move(provider); }
  std::string SignatureLine() const;

  // --- What the windows show.
  const DisplayWindow& display_window(int n) const { return display_windows_[n - 1]; }
  DisplayWindow& display_window(int n) { return display_windows_[n - 1]; }
  EnhancedDisplayStore& enhanced_store() { return enhanced_; }
  const EnhancedDisplayStore& enhanced_store() const { return enhanced_; }
  EnhancedWindow& enhanced_window(int n) { return enhanced_windows_[n - 1]; }
  const EnhancedWindow& enhanced_window(int n) const { return enhanced_windows_[n - 1]; }
  bool truncated() const { return truncated_; }
  const std::string& buffer() const { return buffer_.text(); }

 private:
  Destination Effective() const;
  bool OpenReportFile();
  bool IsProjectFile();
  void PrepareDisplay(Destination destination);
  enum class Emphasis { kBold, kItalic };
  void SetEmphasis(Emphasis emphasis, bool on);
  void Raw(std::string_view line);  // one RTF or text line with CR LF
  void RawNoEnd(std::string_view bytes);
  void Buffered(std::string_view line);
  void Enhanced(std::string_view line);
  void ParagraphStyle(int style);
  void CloseReportFile();
  void FinishFile();
  void ApplyPrinterFont();

  Session& session_;
  Destination destination_ = Destination::kDisplay;
  FileType file_type_ = FileType::kText;
  std::string file_name_;
  bool use_word_ = false;
  bool gray_ = false;
  bool enhanced_checked_ = false;
  int display_number_ = 1;

  bool truncated_ = false;
  bool report_open_ = false;  // between StartReport and EndReport
  int rtf_depth_ = 0;         // RTF groups open in the running report's document
  // The last answer of IsProjectFile, for this file name and analysis.
  std::string guarded_name_;
  std::chrono::steady_clock::time_point guarded_analysis_{};
  bool guarded_is_project_ = false;
  bool italic_ = false;
  int window_ = 1;  // the display window of the running report
  DisplayBuffer buffer_;
  std::unique_ptr<OutputFile> file_;
  bool write_failed_ = false;
  std::string write_error_;
  std::ostream* stream_ = nullptr;

  std::array<DisplayWindow, 3> display_windows_;
  std::array<EnhancedWindow, 3> enhanced_windows_;
  EnhancedDisplayStore enhanced_;
  PrinterFont printer_font_;
  Printer* printer_ = nullptr;
  std::ostream* debug_;
  OutputViews* views_ = nullptr;
  DdeClient* dde_ = nullptr;
  std::function<DateTime()> date_;
};

}  // namespace quillon
