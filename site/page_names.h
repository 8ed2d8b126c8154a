// The names of the site's pages: one per Basic file, made from the file's
// name so that a reader recognises it, and safe on every disk and in every
// URL. Two files whose names differ only in letter case, in characters a
// page name cannot hold, or in their directories get pages of their own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillon {

struct Session;

inline constexpr char kIndexPage[] = "index.html";
inline constexpr char kStyleSheet[] = "style.css";

// The page name a file name (code page 1252, no directory) starts from:
// letters in lower case, digits, '.', '-' and '_' kept, every other byte
// '_', no leading period, at most 80 characters, then ".html".
std::string PageNameOf(std::string_view file_name);

// One page name per entry of file_names; an empty entry gets none. Names
// are unique ignoring case, never the index page or the style sheet: a
// later file whose name is taken gets "-2", "-3", ... before ".html".
std::vector<std::string> UniquePageNames(const std::vector<std::string>& file_names);

// Indexed by file-table index (entry 0 unused): the page of each Basic
// file, empty for the others.
std::vector<std::string> SitePageNames(const Session& session);

}  // namespace quillon
