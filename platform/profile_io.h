// The disk side of profile files, one implementation per platform
// (posix_profile_io.cc, windows_profile_io.cc); profile_file.cc keeps the
// text rules.
#pragma once

#include <string>

namespace quillon {

// The whole file. False when it cannot be read: *error (when given) stays
// empty when the file does not exist, else gets the platform's error text.
bool ReadProfileBytes(const std::string& path, std::string* contents, std::string* error);

// The file a write of `file` is to change: the file a symbolic link names,
// else `file` itself.
std::string ProfileTarget(const std::string& file);

// Puts `contents` in place of the file (creating its directories) so that a
// failed write leaves the old file whole. False with *error set on failure.
bool ReplaceProfileFile(const std::string& target, const std::string& contents, bool existed,
                        std::string* error);

}  // namespace quillon
