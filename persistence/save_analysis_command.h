// The File menu's "Sa&ve analysis..." (after "&Open project..."): enabled once
// the analysis has ended, it asks where to save with the save dialog, the
// project's base name with .ANL offered, and writes the saved analysis.
#pragma once

#include <string>

#include "platform/ui.h"

namespace quillon {

struct Session;

// The menu item's enabled state: the analysis has ended (phase 2).
bool SaveAnalysisEnabled(const Session& session);

// The dialog the command shows: title "Save Analysis", the project's
// folder and base name with extension .ANL, the analysis filter.
FileDialogRequest SaveAnalysisRequest(const Session& session);

// Runs the command: before the analysis has ended it says "This information
// is not available now because the analysis is not complete."; a cancelled
// dialog does nothing; a file that cannot be written is told with the
// exclamation icon. True when the analysis was saved.
bool SaveAnalysisCommand(Session& session);

}  // namespace quillon
