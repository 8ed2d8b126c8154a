// Windows Write files. The format wants the text length in its header, so
// the whole text arrives at once; the file is then a fixed sequence of
// 128-byte pages:
//   0            header (fcMac = text length + 128, page numbers of the rest)
//   1 .. n-1     the text, the last page padded with blanks
//   n            character format page: one FOD covering all text
//   n+1          paragraph format page: one FOD, tab stops at 80 and 170 mm
//   n+2          font table (Arial, Bahamas)
// where n = (fcMac - 1) / 128 + 1.
#include "report/write_writer.h"

#include <cstdint>

#include "platform/file_system.h"
#include "report/display_buffer.h"

namespace quillon {
namespace {

void PutWord(std::string& page, size_t at, uint16_t value) {
  page[at] = static_cast<char>(value & 0xFF);
  page[at + 1] = static_cast<char>(value >> 8);
}

void PutLong(std::string& page, size_t at, uint32_t value) {
  PutWord(page, at, static_cast<uint16_t>(value & 0xFFFF));
  PutWord(page, at + 2, static_cast<uint16_t>(value >> 16));
}

// A format page with one FOD at offset 4 whose property block sits at
// 4 + bfprop. Property bytes that would reach the last byte (cfod) are cut.
std::string FormatPage(uint32_t fc_mac, uint16_t bfprop, const std::string& fprop) {
  std::string page(kWritePage, ' ');
  PutLong(page, 0, static_cast<uint32_t>(kWritePage));
  PutLong(page, 4, fc_mac);
  PutWord(page, 8, bfprop);
  const size_t at = 4 + bfprop;
  for (size_t i = 0; i < fprop.size() && at + i < kWritePage - 1; ++i) page[at + i] = fprop[i];
  page[kWritePage - 1] = 1;  // cfod
  return page;
}

int TabTwips(double millimetres) {
  return static_cast<int>(millimetres * 20 / 25.4 * 72 + 0.5);
}

// Past kWriteMaxText the page numbers would wrap round and the file would
// point into itself.
std::string FittingText(std::string_view text) {
  const std::string tail = std::string(kTruncatedLine) + "\r\n";
  std::string_view keep = text.substr(0, kWriteMaxText - tail.size() - 2);
  const size_t end = keep.rfind("\r\n");
  std::string out(end == std::string_view::npos ? keep : keep.substr(0, end + 2));
  if (end == std::string_view::npos) out += "\r\n";
  return out + tail;
}

}  // namespace

std::string BuildWriteDocument(std::string_view text) {
  std::string fitted;
  if (text.size() > kWriteMaxText) {
    fitted = FittingText(text);
    text = fitted;
  }
  const uint32_t fc_mac = static_cast<uint32_t>(text.size() + kWritePage);
  const uint16_t n = static_cast<uint16_t>((fc_mac - 1) / kWritePage + 1);

  std::string header(kWritePage, '\0');
  PutWord(header, 0, 0xBE31);
  PutWord(header, 2, 0);
  PutWord(header, 4, 0xAB00);
  PutLong(header, 14, fc_mac);
  PutWord(header, 18, n + 1);
  for (size_t at = 20; at <= 28; at += 2) PutWord(header, at, n + 2);
  PutWord(header, 96, n + 3);

  std::string out;
  out.reserve((static_cast<size_t>(n) + 3) * kWritePage);
  out = header;
  out.append(text);
  out.append(static_cast<size_t>(n) * kWritePage - out.size(), ' ');

  // Character properties: bold, font 1; 20 points (40 half-points).
  std::string chp = {5, 0x00, 0x05, 0x28, 0x00};
  out += FormatPage(fc_mac, 118, chp);

  // Paragraph properties: the count byte says 79 but only 78 fit before
  // cfod; left aligned, single spacing, two tab stops.
  std::string pap(79, '\0');
  pap[0] = 79;
  PutWord(pap, 1 + 10, 240);
  PutWord(pap, 1 + 22, static_cast<uint16_t>(TabTwips(80)));
  PutWord(pap, 1 + 26, static_cast<uint16_t>(TabTwips(170)));
  out += FormatPage(fc_mac, 44, pap);

  std::string fonts(kWritePage, '\0');
  PutWord(fonts, 0, 2);
  PutWord(fonts, 2, 7);
  fonts[4] = 0x20;
  fonts.replace(5, 5, "Arial");
  PutWord(fonts, 11, 9);
  fonts[13] = 0;
  fonts.replace(14, 7, "Bahamas");
  out += fonts;
  return out;
}

bool WriteWriteFile(FileSystem& fs, const std::string& name, std::string_view text,
                    std::string* error) {
  // Built before the file is opened: a document that cannot be built (out of
  // memory) leaves the old file as it was rather than emptied.
  const std::string document = BuildWriteDocument(text);
  // An older, longer file of the same name must not leave its tail behind.
  std::unique_ptr<OutputFile> file = fs.OpenWrite(name, OpenMode::kTruncate, error);
  if (!file) return false;
  const bool written = file->Write(document);
  const bool closed = file->Close();
  if (!written || !closed) {
    if (error && error->empty()) *error = "Could not write " + name;
    return false;
  }
  return true;
}

}  // namespace quillon
