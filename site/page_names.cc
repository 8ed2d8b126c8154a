/*
 * Gives each Basic file of a session the name of its HTML page. A file name is reduced to a stem,
 * which gets a number when an earlier file or a fixed page has taken the name. Results keep the
 * index of their input, so a page can be looked up by file-table index.
 */
#include "site/page_names.h"

#include <set>

#include "analysis/session.h"
#include "platform/codepage.h"
#include "report/report_names.h"

namespace quillon {

namespace {

constexpr size_t kStemLimit = 80;
constexpr char kExtension[] = ".html";

std::string StemOf(std::string_view file_name) {
  std::string stem;
  for (char ch : file_name) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_') {
      stem += ch;
    } else if (c >= 'A' && c <= 'Z') {
      stem += static_cast<char>(c + 32);
    } else {
      stem += '_';
    }
    // Each byte adds exactly one character, so the test for equality cannot step over the limit.
    if (stem.size() == kStemLimit) break;
  }
  // A leading period hides a file on some systems.
  if (!stem.empty() && stem.front() == '.') stem.front() = '_';
  if (stem.empty()) stem = "file";
  return stem;
}

}  // namespace

std::string PageNameOf(std::string_view file_name) { return StemOf(file_name) + kExtension; }

std::vector<std::string> UniquePageNames(const std::vector<std::string>& file_names) {
  // Stems are in lower case already, so the set compares ignoring case.
  std::set<std::string> taken = {kIndexPage, kStyleSheet};
  std::vector<std::string> pages(file_names.size());
  for (size_t i = 0; i < file_names.size(); ++i) {
    if (file_names[i].empty()) continue;
    const std::string stem = StemOf(file_names[i]);
    std::string page = stem + kExtension;
    // A second "Main.bas" gets "main.bas-2.html"; the loop goes on because a file's own stem may
    // already be "main.bas-2".
    for (int n = 2; taken.count(page) != 0; ++n) {
      page = stem + "-" + std::to_string(n) + kExtension;
    }
    taken.insert(page);
    pages[i] = page;
  }
  return pages;
}

std::vector<std::string> SitePageNames(const Session& session) {
  std::vector<std::string> names(static_cast<size_t>(session.files.FileCount) + 1);
  for (int32_t f = 1; f <= session.files.FileCount; ++f) {
    if (!session.files[f].IsBasic) continue;
    const std::string name = FileNameOf(session, f);
    names[static_cast<size_t>(f)] = name.empty() ? "file" : name;
  }
  return UniquePageNames(names);
}

}  // namespace quillon
