// Writing the session's finished analysis as a saved analysis (.ANL) that
// OpenSavedAnalysis accepts and the restorer takes its records from.
#pragma once

#include <string>

namespace quillon {

struct Session;

// The first line's version: what this writer writes.
inline constexpr const char* kSavedAnalysisVersion = "3.0";

// Writes name through the session's file system. False with *error saying
// why: the analysis has not ended, or the platform's error text when the
// file cannot be written.
bool WriteSavedAnalysis(Session& session, const std::string& name, std::string* error);

}  // namespace quillon
