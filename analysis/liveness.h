// Which procedures are live: reached through recorded calls from an event
// procedure of a form or class, from the program's start procedure, or from
// a procedure that a file saved in binary format names.
#pragma once

#include <cstdint>

namespace quillon {

struct Session;
struct ProjectInfo;

// A procedure of a form or class module named Object_Event, where Object
// is Form, MDIForm, Class or one of the file's controls. The event part is
// not checked. Since Visual Basic 5.0 also: in a user control, property
// page or user document its own object (UserControl, PropertyPage,
// UserDocument), in a designer any object; a WithEvents variable of the
// file (Variable_Event); an interface the file implements
// (Interface_Member).
bool IsEventProcedure(const Session& session, int32_t proc);

// A Visual Basic 5.0 or 6.0 project of type OleExe, OleDll or Control.
bool IsActiveXProject(const ProjectInfo& project);

// Sets InInterface (Visual Basic 5.0 and later) on the project's outward
// interface: in an ActiveX project the public members, variables and
// Enum members of exposed classes (VB_Exposed); in any project the public
// properties of user controls and the public members of classes that an
// Implements names; and the parameters of all these members.
void MarkProjectInterface(Session& session);

// Marks IsLive from the event procedures, the start procedure, the
// procedures binary files use and the project's interface (after
// MarkProjectInterface), following Callees depth first. Called once after
// all reference passes.
void MarkLiveProcedures(Session& session);
// The same from a given start procedure (0: none).
void MarkLiveProceduresFrom(Session& session, int32_t start);

// Not live and not a declarations section; DLL procedures take part.
bool IsDeadProcedure(const Session& session, int32_t proc);

}  // namespace quillon
