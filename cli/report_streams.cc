// The joining RTF stream and the capped text stream of quillon-report.
#include "cli/report_streams.h"

#include <algorithm>

#include "report/rtf_writer.h"

namespace quillon {

namespace {

constexpr size_t kHeld = static_cast<size_t>(kRtfContinueOverwrite);
constexpr std::string_view kPageBreak = "\\page \r\n";

}  // namespace

RtfJoiningBuffer::RtfJoiningBuffer(std::ostream& out, bool word) : out_(out) {
  // Must equal byte for byte what a report writes as its header, line ends included, because Put
  // compares the two.
  for (const std::string& line : RtfHeaderLines(word)) header_ += line + "\r\n";
}

// The previous report may have ended while still being probed, so it is settled before the state
// changes. While the document is empty the next report counts as the first and keeps its header,
// even if earlier reports wrote nothing.
void RtfJoiningBuffer::StartReport() {
  Settle();
  state_ = length_ == 0 ? State::kWhole : State::kProbing;
}

void RtfJoiningBuffer::Finish() {
  Settle();
  out_.write(held_.data(), static_cast<std::streamsize>(held_.size()));
  held_.clear();
}

std::streamsize RtfJoiningBuffer::xsputn(const char* bytes, std::streamsize n) {
  Put(std::string_view(bytes, static_cast<size_t>(n)));
  return n;
}

RtfJoiningBuffer::int_type RtfJoiningBuffer::overflow(int_type c) {
  // An end-of-file value carries no byte to write; not_eof reports success for it.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char byte = traits_type::to_char_type(c);
  Put(std::string_view(&byte, 1));
  return c;
}

void RtfJoiningBuffer::Put(std::string_view bytes) {
  if (state_ == State::kProbing) {
    // Takes no more than the header still lacks. A write that runs past the header is split: the
    // first part is probed, and the rest reaches Emit below as body.
    const size_t take = std::min(bytes.size(), header_.size() - probe_.size());
    probe_.append(bytes.substr(0, take));
    bytes.remove_prefix(take);
    const bool prefix = header_.compare(0, probe_.size(), probe_) == 0;
    // Still undecided, so nothing is sent yet, not even the page break. Header bytes can arrive
    // one at a time and build up in probe_ over many calls.
    if (prefix && probe_.size() < header_.size()) return;
    Continue();
    // A report that opens with anything but the header is added whole.
    if (!prefix) Emit(probe_);
    probe_.clear();
    state_ = State::kBody;
  }
  Emit(bytes);
}

void RtfJoiningBuffer::Settle() {
  if (state_ != State::kProbing || probe_.empty()) return;
  // Shorter than the header and the start of it: not the header.
  Continue();
  Emit(probe_);
  probe_.clear();
  state_ = State::kBody;
}

void RtfJoiningBuffer::Continue() {
  // A document shorter than the bytes that end one is kept whole.
  if (length_ >= kHeld) {
    // The held bytes have not reached out_ yet, so clearing them is what cuts the old ending off.
    // Their count leaves length_ too, which keeps it the length of the document as it will be
    // written.
    length_ -= held_.size();
    held_.clear();
  }
  Emit(kPageBreak);
}

void RtfJoiningBuffer::Emit(std::string_view bytes) {
  length_ += bytes.size();
  // A piece this long supplies the whole new tail itself, so everything held before goes out
  // first, to keep the order. With 5 bytes to hold, a piece of 12 sends 7 and keeps 5.
  if (bytes.size() >= kHeld) {
    out_.write(held_.data(), static_cast<std::streamsize>(held_.size()));
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size() - kHeld));
    held_.assign(bytes.substr(bytes.size() - kHeld));
    return;
  }
  held_.append(bytes);
  // Only the surplus at the front is sent: 5 held bytes and 3 new ones make 8, so the oldest 3 go
  // out.
  if (held_.size() > kHeld) {
    const size_t out = held_.size() - kHeld;
    out_.write(held_.data(), static_cast<std::streamsize>(out));
    held_.erase(0, out);
  }
}

std::streamsize CappedTextBuffer::xsputn(const char* bytes, std::streamsize n) {
  const size_t count = static_cast<size_t>(n);
  length_ += count;
  // The size test also keeps limit_ - text_.size() from wrapping. With a limit of 10 and 9 bytes
  // kept, "abc" adds only "a", while length_ grows by 3. Returning the full count keeps the stream
  // from failing over dropped bytes.
  if (text_.size() < limit_) text_.append(bytes, std::min(count, limit_ - text_.size()));
  return n;
}

CappedTextBuffer::int_type CappedTextBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char byte = traits_type::to_char_type(c);
  xsputn(&byte, 1);
  return c;
}

}  // namespace quillon
