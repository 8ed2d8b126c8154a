// The implementations of the platform layer this build runs on: the POSIX
// ones, or on Windows (files named windows_*) the Windows ones. The programs
// name these, so they need no conditions of their own.
#pragma once

#ifdef _WIN32
#include "platform/windows_file_system.h"
#include "platform/windows_program_starter.h"
#else
#include "platform/posix_file_system.h"
#include "platform/program_starter.h"
#endif

namespace quillon {

#ifdef _WIN32
using DiskFileSystem = WindowsFileSystem;
using SystemProgramStarter = WindowsProgramStarter;
#else
using DiskFileSystem = PosixFileSystem;
using SystemProgramStarter = PosixProgramStarter;
#endif

}  // namespace quillon

