// Format signatures: see format_signature.h.
#include "project/format_signature.h"

#include "platform/file_system.h"
#include "platform/codepage.h"
#include "project/project_data.h"

namespace quillon {

namespace {

bool Bytes(std::string_view head, std::initializer_list<unsigned char> bytes) {
  if (head.size() < bytes.size()) return false;
  size_t i = 0;
  for (unsigned char b : bytes) {
    if (static_cast<unsigned char>(head[i++]) != b) return false;
  }
  return true;
}

bool Text(std::string_view head, std::string_view upper) {
  return head.size() >= upper.size() && EqualsNoCase(head.substr(0, upper.size()), upper);
}

}  // namespace

FormatSignature DetectFormat(std::string_view head, bool has_description, int vb_version) {
  FormatSignature s;
  if (has_description) {
    if (Bytes(head, {255, 204})) {
      s.is_binary = true;
      s.format_version = 2;
      // The name runs from byte 16 to the end of that "line"; a NUL ends it
      // too, so no binary bytes leak into the name.
      if (head.size() > 15) {
        std::string_view rest = head.substr(15);
        size_t end = rest.find_first_of(std::string_view("\r\n\0", 3));
        s.form_name = CutText(rest.substr(0, end), kNameWidth);
      }
    } else if (Bytes(head, {35, 204})) {
      s.is_binary = true;
      s.format_version = 1;
    } else if (Text(head, "VERSION 2.00")) {
      s.format_version = 2;
      s.has_version_line = true;
    } else if (Text(head, "VERSION 4.00")) {
      s.format_version = 4;
      s.has_version_line = true;
    } else if (vb_version >= 5 && Text(head, "VERSION 5.00")) {
      // Visual Basic 5.0 and 6.0 write it, for forms and for the user
      // controls, property pages, user documents and designers alike.
      s.format_version = 5;
      s.has_version_line = true;
    }
  } else {
    if (Bytes(head, {252, 5, 2})) {
      s.is_binary = true;
      s.format_version = 2;
    } else if (Bytes(head, {252, 1, 2})) {
      s.is_binary = true;
      s.format_version = 1;
    } else if (Text(head, "VERSION 1.0 CLASS")) {
      s.format_version = 1;
      s.has_version_line = true;
      s.has_class_block = true;
    }
  }
  return s;
}

bool ReadHead(InputFile& file, std::string* head) {
  head->assign(kSignatureBytes, '\0');
  size_t got = 0;
  while (got < kSignatureBytes) {
    int64_t n = file.Read(head->data() + got, static_cast<int64_t>(kSignatureBytes - got));
    if (n < 0) {
      head->clear();
      return false;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  head->resize(got);
  return file.Seek(0);
}

}  // namespace quillon
