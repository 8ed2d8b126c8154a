// The Windows Write file of a report: the header page, the text in 128-byte
// pages, one character and one paragraph format page and a font table.
#pragma once

#include <string>
#include <string_view>

namespace quillon {

class FileSystem;

constexpr size_t kWritePage = 128;
// The most text a Write file can hold: its page numbers are 16-bit words,
// and the last one (pnMac, the font table's page + 1) must fit.
constexpr size_t kWriteMaxText = (0xFFFF - 3) * kWritePage - kWritePage;
// BuildWriteDocument reads no further into a text than this: a longer text
// gives the same file, so whoever collects one can stop here.
constexpr size_t kWriteTextKept = kWriteMaxText + 1;

// The whole file for a text of CR LF lines (ANSI bytes kept as they are).
// A longer text than the format can address is cut after its last whole
// line that fits and ends with the "<truncated>" line.
std::string BuildWriteDocument(std::string_view text);

// Writes the document to `name`, replacing any file of that name entirely.
// False with *error set when it cannot be written.
bool WriteWriteFile(FileSystem& fs, const std::string& name, std::string_view text,
                    std::string* error);

}  // namespace quillon
