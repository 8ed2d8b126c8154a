// What happens when a step of the analysis fails unexpectedly (a bug, or
// memory running out): the user chooses Abort, Retry or Ignore, and after the
// first pass the tables are dumped to err*.lst files for the author.
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace quillon {

struct Session;

enum class StepOutcome { kDone, kIgnored, kAborted };

// Which message a failure shows: the first pass names the phase, the later
// steps name StepName and dump the tables first.
enum class ErrorRoad { kFirstPass, kLaterSteps };

// Runs step; when it throws, shows the message with Abort/Retry/Ignore (the
// error's text as title), reruns it on Retry, and otherwise reports what the
// user chose.
StepOutcome RunStep(Session& session, ErrorRoad road, const std::function<void()>& step);

// The error text of a failure as the program shows it in the title.
std::string ErrorText(const std::exception& error);

// Writes errproc.lst, errgproc.lst, errpdecl.lst and errident.lst into
// directory; false when any of them cannot be written.
bool DumpTables(Session& session, const std::string& directory);

// Where the dumps go: the settings file's directory, which the user can write
// (the program's own directory often cannot be written).
std::string DumpDirectory(const Session& session);

}  // namespace quillon
