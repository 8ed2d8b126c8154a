// Where quillon-report's reports go on their way out, so that a report of
// any size passes through without being held whole: several RTF reports
// joined into one document as they are written, and the text of a Write
// file kept only as far as the file can hold it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace quillon {

// Joins the RTF documents of several reports into one, the way a report file
// is continued: before each later report the last kRtfContinueOverwrite bytes
// of the document so far give way to "\page " and a line end, and the later
// report's header is left out. Only those last bytes and the start of a
// report (until it can be told from the header) are held back.
class RtfJoiningBuffer : public std::streambuf {
 public:
  RtfJoiningBuffer(std::ostream& out, bool word);

  // Before each report. A report that writes nothing leaves the document as
  // it was.
  void StartReport();
  // After the last report: sends what is held back.
  void Finish();

 protected:
  std::streamsize xsputn(const char* bytes, std::streamsize n) override;
  int_type overflow(int_type c) override;

 private:
  enum class State { kWhole, kProbing, kBody };
  void Put(std::string_view bytes);
  // The first bytes of a later report decided whether they are the header.
  void Settle();
  void Continue();
  void Emit(std::string_view bytes);

  std::ostream& out_;
  std::string header_;
  State state_ = State::kWhole;
  std::string probe_;  // the start of a later report, a prefix of the header so far
  std::string held_;   // the document's last bytes, at most kRtfContinueOverwrite
  uint64_t length_ = 0;  // of the document so far, held bytes included
};

// Keeps the first `limit` bytes written; the rest is dropped and only
// counted.
class CappedTextBuffer : public std::streambuf {
 public:
  explicit CappedTextBuffer(size_t limit) : limit_(limit) {}
  const std::string& text() const { return text_; }
  uint64_t length() const { return length_; }

 protected:
  std::streamsize xsputn(const char* bytes, std::streamsize n) override;
  int_type overflow(int_type c) override;

 private:
  size_t limit_;
  std::string text_;
  uint64_t length_ = 0;
};

}  // namespace quillon
