// The static hypertext site of an analysed project: index.html (summary,
// files, procedures, problems), one page per Basic file with its whole
// source and the links of the hypertext viewer, and one style sheet with
// the user's hypertext colours. Plain HTML that any browser opens from the
// disk: no script, nothing fetched from elsewhere.
#pragma once

#include <string>

#include "platform/file_system.h"
#include "shell/hypertext_defaults.h"

namespace quillon {

struct Session;

struct SiteOptions {
  std::string directory;       // made when missing; its parent must exist
  HypertextOptions hypertext;  // colours, underlines and strike-out of the links
  DateTime signature_date;     // the summary's closing line
};

// Writes the site of the analysed session into options.directory. False,
// with *error saying why, when a page could not be written or would name a
// file of the project; pages already written stay.
bool WriteSite(Session& session, const SiteOptions& options, std::string* error);

}  // namespace quillon
