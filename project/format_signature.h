// Which kind of file a Basic source file is, told from its first bytes:
// binary or text form (and which version wrote it: VERSION 2.00, 4.00 or
// 5.00), binary module, class module with its header block.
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

// head: the file's first bytes (fewer for a short file). has_description:
// the file is a form (extension FRM), or one of the user controls, property
// pages, user documents and designers that have a form's description.
// vb_version: the project's; "VERSION 5.00" is known from 5 on.
FormatSignature DetectFormat(std::string_view head, bool has_description, int vb_version);

// Reads up to kSignatureBytes from the start of the file into *head and goes
// back to the start. False when the file cannot be read.
bool ReadHead(InputFile& file, std::string* head);

}  // namespace quillon
