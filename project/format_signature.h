// Which kind of file a Basic source file is, told from its first bytes:
// binary or text form (and which version wrote it), binary module, class
// module with its header block.
#pragma once

#include <string>
#include <string_view>

namespace quillon {

class InputFile;

struct FormatSignature {
  bool is_binary = false;
  int format_version = 0;
  std::string form_name;       // binary forms that carry it
  bool has_version_line = false;  // a text header line to pass over
  bool has_class_block = false;   // "VERSION 1.0 CLASS": a header block follows
};

// How many leading bytes DetectFormat looks at.
constexpr size_t kSignatureBytes = 256;

// head: the file's first bytes (fewer for a short file). is_form: the file's
// extension is FRM.
FormatSignature DetectFormat(std::string_view head, bool is_form);

// Reads up to kSignatureBytes from the start of the file into *head and goes
// back to the start. False when the file cannot be read.
bool ReadHead(InputFile& file, std::string* head);

}  // namespace quillon
