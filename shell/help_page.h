// Where the program's help lives, and how it is opened: one page beside the
// program, with an anchor per help topic, shown by the desktop's browser, or
// by the program's own help window when no browser can be started.
#pragma once

#include <string>

namespace quillon {

struct Environment;
class FileSystem;
class ProgramStarter;

// help/quillon.html among the files the program ships.
std::string HelpPage(const Environment& env);

// The page as a file URL at a topic ("#topic-70"); topic 0 is the contents.
// Only the characters a path cannot keep in a URL are escaped.
std::string HelpUrl(const std::string& page, int topic);

// The program that hands a page to the desktop's browser.
inline constexpr char kHelpOpener[] = "xdg-open";

enum class HelpRoad {
  kBrowser,     // the opener was started with the page
  kHelpWindow,  // no browser: the program's own window is to show the page
  kNoPage,      // the page itself is missing
};

struct HelpRoute {
  HelpRoad road = HelpRoad::kBrowser;
  std::string url;   // the page at its topic
  // What went wrong, in a sentence: the missing page, or the missing (or
  // failing) program that would have opened it.
  std::string what_is_missing;
};

// Opens the page at the topic in the browser when it can; otherwise says
// which road is left and why.
HelpRoute OpenHelp(const Environment& env, int topic, FileSystem& fs, ProgramStarter* starter);

}  // namespace quillon
