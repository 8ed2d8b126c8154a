// --format=html: the hypertext site of the analysed project, in the link
// colours of the user's hypertext settings.
#pragma once

#include <string>

#include "platform/file_system.h"

namespace quillon {

struct Session;
class StderrUi;

// Writes the site into directory; the exit status.
int WriteSiteOutput(Session& session, StderrUi& ui, const std::string& directory,
                    const DateTime& signature_date);

}  // namespace quillon
