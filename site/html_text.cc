/*
 * Turns code page 1252 text into UTF-8 HTML in a single pass. Bytes that need no escape are
 * gathered into runs and converted together, with entities and control pictures written between
 * the runs. Element text and attribute values share the pass and differ only in a flag.
 */
#include "site/html_text.h"

#include "platform/codepage.h"

namespace quillon {

namespace {

const char* EntityOf(unsigned char c, bool attribute) {
  if (c == '&') return "&amp;";
  if (c == '<') return "&lt;";
  if (c == '>') return "&gt;";
  if (attribute && c == '"') return "&quot;";
  if (attribute && c == '\n') return "&#10;";
  return nullptr;
}

void Append(std::string& out, std::string_view text, bool attribute) {
  size_t plain = 0;  // start of the run of bytes that need no escape
  auto flush = [&](size_t end) {
    if (end > plain) out += Utf8From1252(text.substr(plain, end - plain));
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const char* entity = EntityOf(c, attribute);
    const bool control = (c < 0x20 && c != '\t' && c != '\n') || c == 0x7F;
    if (!entity && !control) continue;
    flush(i);
    plain = i + 1;
    if (entity) {
      out += entity;
    } else {
      // The pictures stand in code order from U+2400, so a carriage return (13) becomes U+240D;
      // 0x7F lies outside that row.
      AppendUtf8(out, c == 0x7F ? 0x2421 : 0x2400 + c);
    }
  }
  flush(text.size());
}

}  // namespace

void AppendHtml(std::string& out, std::string_view text) { Append(out, text, false); }

std::string Html(std::string_view text) {
  std::string out;
  Append(out, text, false);
  return out;
}

std::string HtmlAttribute(std::string_view text) {
  std::string out;
  Append(out, text, true);
  return out;
}

}  // namespace quillon
