// The help page's place, its address, and the road to the screen.
#include "shell/help_page.h"

#include <cstdio>

#include "platform/file_system.h"
#include "platform/platform.h"
#include "platform/program_starter.h"

namespace quillon {

std::string HelpPage(const Environment& env) { return DataDir(env) + "/help/quillon.html"; }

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

// A missing page and a missing browser are different faults and are told
// apart: "No such file or directory" from a program that was never found
// reads as if the page were missing.
HelpRoute OpenHelp(const Environment& env, int topic, FileSystem& fs, ProgramStarter* starter) {
  const std::string page = HelpPage(env);
  HelpRoute route;
  route.url = HelpUrl(page, topic);
  FileFacts facts = fs.Stat(page);
  if (!facts.exists || facts.is_directory) {
    route.road = HelpRoad::kNoPage;
    route.what_is_missing = "The help page " + page + " is missing.";
    return route;
  }
  route.road = HelpRoad::kHelpWindow;
  if (!starter || starter->FindOnPath(kHelpOpener).empty()) {
    route.what_is_missing = "No program to open the help page in a browser was found (" +
                            std::string(kHelpOpener) + " is not installed).";
    return route;
  }
  std::string error;
  if (!starter->Start({kHelpOpener, route.url}, &error)) {
    route.what_is_missing = std::string(kHelpOpener) + " could not be started: " + error + ".";
    return route;
  }
  route.road = HelpRoad::kBrowser;
  return route;
}

}  // namespace quillon
