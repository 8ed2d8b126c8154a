// The program's name and version as its windows and reports show them.
#pragma once

namespace quillon {

inline constexpr char kProgramTitle[] = "Quillon 3.0";  // the main window's caption
inline constexpr char kProgramVersion[] = "3.0.02";
// The About box and the signature line of every report.
inline constexpr char kProgramNameAndVersion[] = "Quillon 3.0.02 (32-bit)";

}  // namespace quillon
