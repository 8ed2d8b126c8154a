// Opening a project: choosing the file, telling the project file from a
// saved analysis, reading the project and running the analysis. It stands
// above both the project readers and the driver it calls in turn; the
// saved-analysis reader, above it, plugs in as a SavedAnalysisOpener.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace quillon {

struct Session;
class SavedAnalysis;

// The saved-analysis reader plugs in here: given the .ANL file's name it
// returns the checked, open saved analysis, or null (after its own message)
// when the project is to be analysed from its sources. Without one, an .ANL
// opens its project and analyses it from the sources.
using SavedAnalysisOpener =
    std::function<std::shared_ptr<SavedAnalysis>(Session& session, const std::string& name)>;

// The main window's open operation. An empty name asks for the file with the
// open dialog. flag is accepted for the callers' sake; whether a saved
// analysis is used follows from the name's extension. A project group
// (.VBG) opens each of its member projects in turn; the session then holds
// the last one.
void OpenProject(Session& session, int flag, std::string name,
                 const SavedAnalysisOpener& open_saved = {});

// The project file that opening name reads: an .ANL or a name without
// extension stands for the .VBP of that name when it exists, else the .MAK.
std::string ProjectFileFor(Session& session, const std::string& name, bool* is_saved_analysis);

}  // namespace quillon
