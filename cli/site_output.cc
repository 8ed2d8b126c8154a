/*
 * Gathers the target directory, the user's hypertext settings and the signature date into one set
 * of options, hands them to the site writer, and turns its result into an exit status, with a
 * failure's text going to the Ui.
 */
#include "cli/site_output.h"

#include "analysis/session.h"
#include "cli/report_main.h"
#include "cli/stderr_ui.h"
#include "platform/platform.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "site/site_writer.h"

namespace quillon {

int WriteSiteOutput(Session& session, StderrUi& ui, const std::string& directory,
                    const DateTime& signature_date) {
  SiteOptions options;
  options.directory = directory;
  // The colours the hypertext viewer would draw in.
  options.hypertext = ReadHypertextOptions(Settings(session.platform.env.settings_file));
  options.signature_date = signature_date;
  std::string error;
  if (WriteSite(session, options, &error)) return kExitDone;
  ui.Line(error);
  return kExitUnreadable;
}

}  // namespace quillon
