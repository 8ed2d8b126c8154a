// Which procedures are live: reached through recorded calls from an event
// procedure of a form or class, from the program's start procedure, or from
// a procedure that a file saved in binary format names.
#pragma once

#include <cstdint>

namespace quillon {

struct Session;

// A procedure of a form or class module named Object_Event, where Object
// is Form, MDIForm, Class or one of the file's controls. The event part is
// not checked.
bool IsEventProcedure(const Session& session, int32_t proc);

// Marks IsLive from the event procedures, the start procedure and the
// procedures binary files use, following Callees depth first. Called once after all reference passes.
void MarkLiveProcedures(Session& session);
// The same from a given start procedure (0: none).
void MarkLiveProceduresFrom(Session& session, int32_t start);

// Not live and not a declarations section; DLL procedures take part.
bool IsDeadProcedure(const Session& session, int32_t proc);

}  // namespace quillon
