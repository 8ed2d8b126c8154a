// The INI reader and the in-place key writer.
#include "platform/profile_file.h"

#include <climits>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/codepage.h"
#include "platform/profile_io.h"

namespace quillon {

namespace {

std::string_view TrimBlanks(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

struct Line {
  size_t begin, end;  // the text without its line end
  size_t next;        // where the next line begins
};

std::vector<Line> SplitLines(const std::string& text) {
  std::vector<Line> lines;
  // A byte order mark left by an editor is not part of the first line.
  size_t i = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  while (i < text.size()) {
    size_t nl = text.find('\n', i);
    size_t end = nl == std::string::npos ? text.size() : nl;
    size_t next = nl == std::string::npos ? text.size() : nl + 1;
    if (end > i && text[end - 1] == '\r') --end;
    lines.push_back({i, end, next});
    i = next;
  }
  return lines;
}

// The section name of a "[name]" line.
std::optional<std::string_view> SectionOf(std::string_view line) {
  line = TrimBlanks(line);
  if (line.empty() || line[0] != '[') return std::nullopt;
  size_t close = line.find(']');
  std::string_view name = line.substr(1, close == std::string_view::npos ? line.size() - 1
                                                                          : close - 1);
  return TrimBlanks(name);
}

// The key of a "key=value" line; comment lines have none.
std::optional<std::string_view> KeyOf(std::string_view line, std::string_view* value) {
  std::string_view t = TrimBlanks(line);
  if (t.empty() || t[0] == ';') return std::nullopt;
  size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  if (value) *value = TrimBlanks(line.substr(eq + 1));
  return TrimBlanks(line.substr(0, eq));
}

// Where the key's value lies in the file, or nothing.
std::optional<std::string> Lookup(const std::string& file, const std::string& section,
                                  const std::string& key) {
  std::string text;
  if (!ReadProfileBytes(file, &text, nullptr)) return std::nullopt;
  bool in_section = false;
  for (const Line& l : SplitLines(text)) {
    std::string_view line(text.data() + l.begin, l.end - l.begin);
    if (auto s = SectionOf(line)) {
      in_section = EqualsNoCase(*s, TrimBlanks(section));
      continue;
    }
    if (!in_section) continue;
    std::string_view value;
    auto k = KeyOf(line, &value);
    if (k && EqualsNoCase(*k, TrimBlanks(key))) {
      if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') &&
          value.back() == value[0])
        value = value.substr(1, value.size() - 2);
      return std::string(value);
    }
  }
  return std::nullopt;
}

std::string OneLine(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return out;
}

// The text of a profile file with the key set: its value replaced in place,
// else a new key after the last non-blank line of the section, else a new
// section at the end. New lines end as the file's first line does.
std::string WithKey(const std::string& text, const std::string& section, const std::string& key,
                    const std::string& value) {
  std::string eol = "\r\n";
  if (size_t nl = text.find('\n'); nl != std::string::npos)
    eol = nl > 0 && text[nl - 1] == '\r' ? "\r\n" : "\n";
  const std::string sec = OneLine(TrimBlanks(section));
  const std::string k = OneLine(TrimBlanks(key));
  const std::string entry = k + "=" + OneLine(value);

  std::vector<Line> lines = SplitLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    auto s = SectionOf(std::string_view(text.data() + lines[i].begin,
                                        lines[i].end - lines[i].begin));
    if (!s || !EqualsNoCase(*s, sec)) continue;
    // The section's lines run to the next section; a new key goes after its
    // last non-blank line.
    size_t last = i;
    for (size_t j = i + 1; j < lines.size(); ++j) {
      std::string_view line(text.data() + lines[j].begin, lines[j].end - lines[j].begin);
      if (SectionOf(line)) break;
      if (!TrimBlanks(line).empty()) last = j;
      auto found = KeyOf(line, nullptr);
      if (found && EqualsNoCase(*found, k)) {
        size_t eq = text.find('=', lines[j].begin);
        return text.substr(0, eq + 1) + OneLine(value) + text.substr(lines[j].end);
      }
    }
    const Line& after = lines[last];
    std::string head = text.substr(0, after.next);
    if (after.next == after.end) head += eol;  // last line had no line end
    return head + entry + eol + text.substr(after.next);
  }
  std::string out = text;
  if (!out.empty() && out.back() != '\n') out += eol;
  return out + "[" + sec + "]" + eol + entry + eol;
}

}  // namespace

std::string GetProfileText(const std::string& file, const std::string& section,
                           const std::string& key, const std::string& default_value) {
  std::string value = Lookup(file, section, key).value_or(default_value);
  if (value.size() > kProfileTextLimit) value.resize(kProfileTextLimit);
  return value;
}

int32_t GetProfileInteger(const std::string& file, const std::string& section,
                          const std::string& key, int32_t default_value) {
  auto text = Lookup(file, section, key);
  if (!text) return default_value;
  std::string_view s = *text;
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  int64_t n = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    n = n * 10 + (s[i] - '0');
    if (n > INT32_MAX) n = static_cast<int64_t>(INT32_MAX) + 1;  // saturate, no overflow
  }
  if (negative) n = -n;
  if (n > INT32_MAX) n = INT32_MAX;
  if (n < INT32_MIN) n = INT32_MIN;
  return static_cast<int32_t>(n);
}

bool WriteProfileText(const std::string& file, const std::string& section,
                      const std::string& key, const std::string& value, std::string* error) {
  // Write through a symbolic link to the file it names, not over the link.
  std::string target = ProfileTarget(file);
  std::string text, read_error;
  bool existed = ReadProfileBytes(target, &text, &read_error);
  if (!existed && !read_error.empty()) {
    if (error) *error = read_error;
    return false;
  }
  return ReplaceProfileFile(target, WithKey(text, section, key, value), existed, error);
}

}  // namespace quillon
