// Reading a project file: the file lines and settings of a .MAK project, or
// the key lines of a .VBP project, into the project record and the file
// table; and the member list of a .VBG project group.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillon {

struct Platform;
struct ProjectContext;
class LineReader;

// Reads the project file name (a .MAK, or a .VBP recognised by its first
// line), appending its files to the file table as it stands: opening a
// project empties the tables first (ResetAnalysis). False when the file
// could not be opened or read; the platform's error text has then been
// shown and the table keeps what was read.
bool ReadProjectFile(const ProjectContext& context, const std::string& name);

// Whether a file is a project a reader can take anything from: some line
// names an existing file (as a .MAK file line does, relative to the file's
// folder) or some line is a project key line ("Form=...", "Title=...").
// A text that is no project (a licence, a readme) would otherwise list
// every one of its lines as a project file that is not found.
enum class ProjectFileCheck { kProject, kNotAProject, kUnreadable };
ProjectFileCheck CheckProjectFile(const ProjectContext& context, const std::string& name);

// What is said when a file is refused as no project.
std::string NotAProjectText(const std::string& name);

// Reads a .VBP project from the start of the open file. Its keys tell the
// Visual Basic version: 4, or 5 or 6 for a project with the keys that only
// those versions write.
bool ReadVbpProject(const ProjectContext& context, LineReader& reader);

// A Visual Basic 5.0 or 6.0 project group (.VBG) names its member projects.
bool IsProjectGroup(std::string_view name);

// The member projects of a group file ("StartupProject" and "Project"
// keys), in the group's order, as full paths. False when the file could not
// be opened or read, after the platform's error text has been shown.
bool ReadProjectGroup(Platform& platform, const std::string& name,
                      std::vector<std::string>* members);

}  // namespace quillon
