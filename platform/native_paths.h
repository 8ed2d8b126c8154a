// The form of paths on the system this build runs on.
#pragma once

#include <string_view>

namespace quillon {

// Windows names files on other machines by UNC paths ("\\SERVER\SHARE\X");
// elsewhere a path that starts with two slashes is one with a single slash.
#ifdef _WIN32
constexpr bool kUncPaths = true;
#else
constexpr bool kUncPaths = false;
#endif

// Whether c separates the components of a path: "/", on Windows also "\".
inline bool IsPathSeparator(char c) {
#ifdef _WIN32
  return c == '/' || c == '\\';
#else
  return c == '/';
#endif
}

// Whether a path names its file without the current directory: "/X" here;
// on Windows "C:\X", "\\SERVER\SHARE\X", or "\X" on the current drive.
inline bool IsAbsolutePath(std::string_view path) {
#ifdef _WIN32
  return (path.size() >= 2 && path[1] == ':') ||
         (!path.empty() && (path[0] == '\\' || path[0] == '/'));
#else
  return !path.empty() && path[0] == '/';
#endif
}

}  // namespace quillon
