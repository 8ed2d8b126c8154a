// The process environment on Windows, read once at start. The same facts as
// on POSIX systems, where Windows keeps them:
//
//   program_dir, program_file  GetModuleFileNameW
//   windows_dir    %QUILLON_WINDIR%, else the Windows directory (C:\Windows)
//   system_dir     %QUILLON_SYSDIR%, else its system directory
//   settings_file  %QUILLON_INI%, else %APPDATA%\Quillon\QUILLON.INI
//   path           %PATH% split at ";" outside quotes (the quotes dropped)
//   current_dir    the working directory at start
//
// Temporary files go to GetTempPathW (%TMP%, %TEMP%, ...).
#include <windows.h>

#include <map>
#include <vector>

#include "platform/environment.h"
#include "platform/windows_text.h"

namespace quillon {

namespace {

// An unset variable and an empty one both come back as "", so the callers choose their fallback by
// testing for empty alone.
std::string Var(const GetEnv& getenv, const char* name) {
  const char* v = getenv(name);
  return v ? v : "";
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Absolute means drive, colon and separator ("C:\X") or two leading separators ("\\SERVER\SHARE").
// "\X" does not count, as it still depends on the current drive.
bool IsAbsolute(const std::string& path) {
  return (path.size() >= 3 && path[1] == ':' && IsSeparator(path[2])) ||
         (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]));
}

std::string Join(const std::string& directory, const std::string& name) {
  if (directory.empty() || IsSeparator(directory.back())) return directory + name;
  return directory + "\\" + name;
}

// An empty path stays empty rather than becoming the current directory.
std::string Absolute(const std::string& path, const std::string& current_dir) {
  if (path.empty() || IsAbsolute(path)) return path;
  if (IsSeparator(path[0]) && current_dir.size() >= 2 && current_dir[1] == ':')
    return current_dir.substr(0, 2) + path;  // the root of the current drive
  return Join(current_dir, path);
}

std::string DirectoryOf(const std::string& file) {
  size_t slash = file.find_last_of("\\/");
  if (slash == std::string::npos) return ".";
  // For "C:\q.exe" the slash is at 2 and "C:\" is kept: "C:" without it would mean the current
  // directory of that drive.
  if (slash == 2 && file[1] == ':') return file.substr(0, 3);
  return file.substr(0, slash);
}

std::string WideCall(UINT (*call)(wchar_t*, UINT)) {
  wchar_t buffer[MAX_PATH + 1];
  UINT n = call(buffer, MAX_PATH + 1);
  // On success the count leaves out the closing NUL; when the buffer is too small it is the size
  // needed, thus above MAX_PATH. That case and a failure (0) both give "", which sends the caller
  // to its next choice.
  return n > 0 && n <= MAX_PATH ? Utf8FromWide(std::wstring_view(buffer, n)) : "";
}

// The system calls use the WINAPI calling convention, which on 32-bit x86 differs from that of a
// plain function pointer, so these wrappers stand between.
UINT WindowsDirectory(wchar_t* buffer, UINT size) { return GetWindowsDirectoryW(buffer, size); }
UINT SystemDirectory(wchar_t* buffer, UINT size) { return GetSystemDirectoryW(buffer, size); }

}  // namespace

Environment BuildEnvironment(const GetEnv& getenv, const std::string& program_file,
                             const std::string& current_dir) {
  Environment env;
  env.current_dir = current_dir;
  env.program_file = Absolute(program_file, current_dir);
  env.program_dir = DirectoryOf(env.program_file);

  env.windows_dir = Var(getenv, "QUILLON_WINDIR");
  if (env.windows_dir.empty()) env.windows_dir = WideCall(WindowsDirectory);
  if (env.windows_dir.empty()) env.windows_dir = "C:\\Windows";
  env.system_dir = Var(getenv, "QUILLON_SYSDIR");
  if (env.system_dir.empty()) env.system_dir = WideCall(SystemDirectory);
  // Built on windows_dir, which must therefore be settled first.
  if (env.system_dir.empty()) env.system_dir = Join(env.windows_dir, "System32");

  env.settings_file = Var(getenv, "QUILLON_INI");
  if (env.settings_file.empty()) {
    std::string appdata = Var(getenv, "APPDATA");
    if (appdata.empty()) {
      std::string profile = Var(getenv, "USERPROFILE");
      // With USERPROFILE "C:\Users\bob" alone, the settings end up under
      // "C:\Users\bob\AppData\Roaming\Quillon"; with neither variable, under the current
      // directory.
      appdata = profile.empty() ? current_dir : Join(profile, "AppData\\Roaming");
    }
    env.settings_file = Join(Join(appdata, "Quillon"), "QUILLON.INI");
  }
  env.settings_file = Absolute(env.settings_file, current_dir);

  for (const std::wstring& entry : SplitSearchPath(WideFromUtf8(Var(getenv, "PATH"))))
    env.path.push_back(Utf8FromWide(entry));
  return env;
}

Environment ProcessEnvironment(const char* /*argv0*/) {
  // Both calls below share this buffer, so the first result is converted to a string before the
  // second overwrites it.
  std::vector<wchar_t> buffer(32768);
  DWORD n = GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
  std::string cwd = n > 0 && n < buffer.size() ? Utf8FromWide({buffer.data(), n}) : "C:\\";
  n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
  std::string exe = n > 0 && n < buffer.size() ? Utf8FromWide({buffer.data(), n}) : "";
  // The variables in UTF-8, kept while the environment is built.
  std::map<std::string, std::string> values;
  auto getenv = [&values](const char* name) -> const char* {
    std::wstring wide = WideFromUtf8(name);
    DWORD size = GetEnvironmentVariableW(wide.c_str(), nullptr, 0);
    if (size == 0) return nullptr;
    // The first call counts the closing NUL and the second does not: for "abc" size is 4, then 3,
    // and the resize drops the NUL.
    std::wstring value(size, L'\0');
    size = GetEnvironmentVariableW(wide.c_str(), value.data(), size);
    value.resize(size);
    // The pointer leads into the map, whose nodes stay put as others are added; it holds until the
    // same name is asked for again.
    return (values[name] = Utf8FromWide(value)).c_str();
  };
  return BuildEnvironment(getenv, exe, cwd);
}

// Trailing separators are dropped so that "C:\Temp\" becomes "C:\Temp", but a path of three
// characters such as "C:\" keeps its own.
std::string TempDirectory() {
  wchar_t buffer[MAX_PATH + 2];
  DWORD n = GetTempPathW(MAX_PATH + 2, buffer);
  std::string dir = n > 0 && n <= MAX_PATH + 1 ? Utf8FromWide({buffer, n}) : "C:\\Windows\\Temp";
  while (dir.size() > 3 && IsSeparator(dir.back())) dir.pop_back();
  return dir;
}

// Creates the file, empty, and returns its name; removing it is left to the caller. On failure the
// result is "" and the reason goes to error, which may be null.
std::string MakeTempFile(const std::string& prefix, const std::string& suffix,
                         std::string* error) {
  // Only the base name of the prefix counts: a prefix cannot point elsewhere.
  size_t slash = prefix.find_last_of("\\/:");
  std::string base = prefix.substr(slash == std::string::npos ? 0 : slash + 1);
  // A suffix with a separator or colon is dropped whole, not cut.
  std::string safe_suffix = suffix.find_first_of("\\/:") == std::string::npos ? suffix : "";
  const std::string directory = TempDirectory();
  // CREATE_NEW fails on a name that exists, so a name is taken only once.
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  // The process id keeps two processes that read the same counter value from starting with the
  // same names.
  unsigned long long seed = static_cast<unsigned long long>(counter.QuadPart) ^
                            (static_cast<unsigned long long>(GetCurrentProcessId()) << 32);
  DWORD code = ERROR_FILE_EXISTS;
  for (int attempt = 0; attempt < 100; ++attempt) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string unique;
    // Six characters out of 36 give about 2.2 billion names; the shifts run from 10 to 35.
    for (int k = 0; k < 6; ++k) unique += kLetters[(seed >> (10 + 5 * k)) % 36];
    std::string name = Join(directory, base + unique + safe_suffix);
    HANDLE h = CreateFileW(WideFromUtf8(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      CloseHandle(h);
      return name;
    }
    code = GetLastError();
    // Only a taken name is worth another try; a missing folder or a denied access would fail the
    // same way again.
    if (code != ERROR_FILE_EXISTS && code != ERROR_ALREADY_EXISTS) break;
  }
  if (error) *error = WindowsErrorText(code);
  return "";
}

}  // namespace quillon
