// CreateProcessW; a program not waited for is let go at once (Windows keeps
// no zombie of it).
#include "platform/windows_program_starter.h"

#include <windows.h>

#include "platform/codepage.h"
#include "platform/windows_text.h"

namespace quillon {

namespace {

// The first call, with no buffer, returns the length with its terminator; the second returns it
// without, so resize drops the extra character. An unset variable and an empty one both come back
// as an empty string.
std::wstring EnvironmentVariable(const wchar_t* name) {
  DWORD n = GetEnvironmentVariableW(name, nullptr, 0);
  if (n == 0) return {};
  std::wstring value(n, L'\0');
  n = GetEnvironmentVariableW(name, value.data(), n);
  value.resize(n);
  return value;
}

bool IsFile(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The dot must come after the last separator: "C:\dir.d\tool" has no extension.
bool HasExtension(const std::wstring& name) {
  size_t dot = name.find_last_of(L'.');
  size_t slash = name.find_last_of(L"\\/");
  return dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash);
}

// The file the name denotes, trying the extensions of PATHEXT on a name
// without one.
std::wstring WithExtension(const std::wstring& name, const std::vector<std::wstring>& extensions) {
  // A name with an extension is taken as it stands or not at all: "tool.v2" is not tried as
  // "tool.v2.exe". Without one, the first extension in list order that names a file wins.
  if (HasExtension(name) && IsFile(name)) return name;
  if (!HasExtension(name)) {
    for (const auto& extension : extensions) {
      if (IsFile(name + extension)) return name + extension;
    }
  }
  return {};
}

std::wstring FindProgram(const std::wstring& program) {
  if (program.empty()) return {};
  std::wstring pathext = EnvironmentVariable(L"PATHEXT");
  std::vector<std::wstring> extensions = SplitSearchPath(pathext.empty() ? L".COM;.EXE" : pathext);
  // A separator or a colon marks a path, which is checked where it points and not looked for along
  // PATH.
  if (program.find_first_of(L"\\/:") != std::wstring::npos) return WithExtension(program, extensions);
  for (const auto& directory : SplitSearchPath(EnvironmentVariable(L"PATH"))) {
    std::wstring candidate = directory;
    // back() needs a non-empty string, which holds because SplitSearchPath leaves out empty
    // entries.
    if (candidate.back() != L'\\' && candidate.back() != L'/') candidate += L'\\';
    candidate = WithExtension(candidate + program, extensions);
    if (!candidate.empty()) return candidate;
  }
  return {};
}

bool IsBatchFile(const std::wstring& path) {
  if (path.size() < 4) return false;
  std::string extension = ToLower1252(Utf8FromWide(path.substr(path.size() - 4)));
  return extension == ".bat" || extension == ".cmd";
}

// One argument as the C runtime's command line parser gives it back:
// backslashes are literal unless a run of them is followed by a quote, where
// each is doubled (and the quote escaped), or ends the quoted argument.
void AppendArgument(std::wstring& out, const std::wstring& argument) {
  // An empty argument must go on to the quoted form, since without quotes it would vanish from the
  // command line.
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    out += argument;
    return;
  }
  out += L'"';
  // Backslashes are counted and held back until the next character shows how to write them. In
  // a\"b the one before the quote becomes 1 * 2 + 1 = 3, giving "a\\\"b"; in C:\a b it is written
  // once.
  size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') {
      out.append(backslashes * 2 + 1, L'\\');
    } else {
      out.append(backslashes, L'\\');
    }
    backslashes = 0;
    out += c;
  }
  // The closing quote follows, so a trailing run is doubled: "two words\" is written with two
  // backslashes before that quote, which the parser reads as one backslash and the end of the
  // argument.
  out.append(backslashes * 2, L'\\');
  out += L'"';
}

}  // namespace

bool QuoteCommandLine(const std::vector<std::string>& argv, std::wstring* command_line) {
  if (argv.empty() || argv[0].empty() || argv[0].find('"') != std::string::npos) return false;
  std::wstring out = L"\"" + WideFileName(argv[0]) + L"\"";
  for (size_t i = 1; i < argv.size(); ++i) {
    out += L' ';
    // An argument is judged as a whole, valid UTF-8 or else code page 1252, while WideFileName
    // above decides for each path component of argv[0].
    AppendArgument(out, WideFromUtf8(IsValidUtf8(argv[i]) ? argv[i] : Utf8From1252(argv[i])));
  }
  *command_line = std::move(out);
  return true;
}

bool WindowsProgramStarter::Start(const std::vector<std::string>& argv, std::string* error) {
  return Run(argv, RunOptions{}, nullptr, error);
}

// The result tells whether the program was started, not how it ended: a child that exits with 3
// still gives true. exit_status is written just when options.wait is set.
bool WindowsProgramStarter::Run(const std::vector<std::string>& argv, const RunOptions& options,
                                int* exit_status, std::string* error) {
  std::wstring command_line;
  if (!QuoteCommandLine(argv, &command_line)) {
    if (error) *error = WindowsErrorText(ERROR_FILE_NOT_FOUND);
    return false;
  }
  // The file is found here and passed to CreateProcessW as the application name, so the system
  // does no search of its own; the command line keeps argv[0] as the caller wrote it.
  std::wstring program = FindProgram(WideFileName(argv[0]));
  if (program.empty()) {
    if (error) *error = WindowsErrorText(ERROR_FILE_NOT_FOUND);
    return false;
  }
  // The check uses the found file, not argv[0], because PATHEXT can turn "run" into "run.bat".
  if (IsBatchFile(program)) {
    if (error) *error = "Batch files are not started: cmd.exe would read their arguments as commands";
    return false;
  }
  STARTUPINFOW startup;
  ZeroMemory(&startup, sizeof startup);
  startup.cb = sizeof startup;
  HANDLE input = INVALID_HANDLE_VALUE;
  HANDLE output = INVALID_HANDLE_VALUE, errors = INVALID_HANDLE_VALUE;
  BOOL inherit = FALSE;
  if (options.no_input) {
    // The child can use a handle just if it is inheritable, hence the TRUE. NUL gives end of file
    // at the first read, so a child that reads input does not hang.
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    input = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                        OPEN_EXISTING, 0, nullptr);
    // The child keeps this program's output and error streams.
    HANDLE self = GetCurrentProcess();
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE), err = GetStdHandle(STD_ERROR_HANDLE);
    // A program without a console may have no standard handles, and then the value stays invalid.
    // The others are duplicated because the originals need not be inheritable.
    if (out && out != INVALID_HANDLE_VALUE)
      DuplicateHandle(self, out, self, &output, 0, TRUE, DUPLICATE_SAME_ACCESS);
    if (err && err != INVALID_HANDLE_VALUE)
      DuplicateHandle(self, err, self, &errors, 0, TRUE, DUPLICATE_SAME_ACCESS);
    startup.dwFlags |= STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = output;
    startup.hStdError = errors;
    inherit = TRUE;
  }
  std::wstring directory = options.directory.empty() ? L"" : WideFileName(options.directory);
  PROCESS_INFORMATION process;
  ZeroMemory(&process, sizeof process);
  // CreateProcessW may write into the command line buffer, so it gets the string's own mutable
  // data and not a constant.
  BOOL ok = CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, inherit, 0,
                           nullptr, directory.empty() ? nullptr : directory.c_str(), &startup,
                           &process);
  // Saved before the handles are closed, as CloseHandle may change the last error. The child has
  // its own inherited copies by then, so these can go whether or not it started.
  const DWORD code = ok ? 0 : GetLastError();
  for (HANDLE h : {input, output, errors}) {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
  if (!ok) {
    if (error) *error = WindowsErrorText(code);
    return false;
  }
  CloseHandle(process.hThread);
  if (options.wait) {
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    // Exit codes are unsigned on Windows, so a crash code such as 0xC0000005 becomes the negative
    // number -1073741819.
    if (exit_status) *exit_status = static_cast<int>(status);
  }
  CloseHandle(process.hProcess);
  return true;
}

// Uses the same search as Run but without the batch file check, so a path found here may still be
// refused there.
std::string WindowsProgramStarter::FindOnPath(const std::string& program) {
  std::wstring found = FindProgram(WideFileName(program));
  return found.empty() ? "" : Utf8FromWide(found);
}

}  // namespace quillon
