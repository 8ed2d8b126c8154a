// The help page's place and address.
#include "shell/help_page.h"

#include <cstdio>

#include "platform/platform.h"

namespace quillon {

std::string HelpPage(const Environment& env) { return env.program_dir + "/help/quillon.html"; }

std::string HelpUrl(const std::string& page, int topic) {
  std::string url = "file://";
  for (char c : page) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '%' || c == '#' || c == '?' || byte < 0x20 || byte == 0x7F) {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
      url += escaped;
    } else {
      url += c;
    }
  }
  if (topic > 0) url += "#topic-" + std::to_string(topic);
  return url;
}

}  // namespace quillon
