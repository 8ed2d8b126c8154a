// Form description blocks and header lines: see form_reader.h.
#include "project/form_reader.h"

#include "platform/codepage.h"
#include "project/line_reader.h"
#include "project/source_text.h"

namespace quillon {

namespace {

// Word n (from 1) of a line as the command-line word rule cuts it (a blank,
// line feed or hyphen ends a word), trimmed.
std::string_view WordAt(std::string_view line, int n) {
  std::string_view word;
  for (int i = 0; i < n; ++i) {
    if (line.empty()) return {};
    size_t k = line.find_first_of(" \n-");
    if (k == std::string_view::npos) {
      word = line;
      line = {};
    } else {
      word = line.substr(0, k + 1);
      line.remove_prefix(k + 1);
    }
  }
  return Trim(word);
}

std::string_view SkipBlanksAndTabs(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  return text.substr(i);
}

std::string_view FirstWord(std::string_view line) {
  size_t blank = line.find(' ');
  return blank == std::string_view::npos ? line : line.substr(0, blank);
}

bool IsEndLine(std::string_view line) { return EqualsNoCase(Trim(line), "end"); }

// Word n (from 1) of a 5.00 Begin line, where only blanks and tabs part the
// words: a designer's class is a GUID full of hyphens
// ("Begin {C0E45035-5775-11D0-B388-00A0C9055D8E} DataEnvironment1").
std::string_view BlankWordAt(std::string_view line, int n) {
  std::string_view word;
  for (int i = 0; i < n; ++i) {
    line = SkipBlanksAndTabs(line);
    if (line.empty()) return {};
    size_t k = line.find_first_of(" \t");
    word = line.substr(0, k);
    line = k == std::string_view::npos ? std::string_view() : line.substr(k);
  }
  return word;
}

// "BeginProperty Font {0BE35203-...}": a property group of a 5.00
// description, closed by "EndProperty"; groups nest.
bool IsBeginPropertyLine(std::string_view line) {
  return StartsWith("beginproperty", line) &&
         (line.size() == 13 || line[13] == ' ' || line[13] == '\t');
}

bool IsEndPropertyLine(std::string_view line) { return EqualsNoCase(Trim(line), "endproperty"); }

std::string_view ValueOf(std::string_view line) {
  std::string_view name, value;
  SplitAssignment(line, &name, &value);
  return value;
}

}  // namespace

int32_t AddControl(FileTable& files, ControlTable& controls, int32_t file, std::string_view type,
                   std::string_view name) {
  int32_t index = controls.ControlCount + 1;
  if (index > controls.ControlCapacity) controls.ControlCapacity += 100;
  controls.entries.emplace_back();
  controls.ControlCount = index;
  ControlRecord& c = controls.entries[index];
  c.TypeName = CutText(type, kNameWidth);
  c.Name = CutText(name, kNameWidth);
  c.DisplayName = CutText(name, kDisplayNameWidth);
  FileRecord& f = files[file];
  if (f.FirstControl == 0) f.FirstControl = index;
  f.LastControl = index;
  return index;
}

std::string ReadFormBlock(LineReader& reader, FileTable& files, ControlTable& controls,
                          int32_t file, const std::function<void()>& yield) {
  // 5.00 descriptions are read with the 4.00 rules, and in addition: their
  // property groups are passed over whole (an ImageList's pictures, a grid's
  // columns with their own Index lines belong to no control), Begin lines
  // are cut at blanks only, and the outermost object of a user control,
  // property page, user document or designer names the module as a form's
  // does.
  const bool v5 = files[file].FormatVersion == 5;
  const bool v4 = files[file].FormatVersion == 4 || v5;
  const bool designer = files[file].Designer != DesignerKind::kNone;
  std::string form_name;
  int depth = 0;
  int property_depth = 0;  // 5.00: open BeginProperty groups
  int32_t current = 0;  // the control whose properties follow
  std::string_view raw;
  while (reader.Next(&raw)) {
    std::string_view line = SkipBlanksAndTabs(raw);
    if (v5 && (property_depth > 0 || IsBeginPropertyLine(line))) {
      if (IsBeginPropertyLine(line)) {
        ++property_depth;
      } else if (IsEndPropertyLine(line)) {
        --property_depth;
      }
    } else if (StartsWith("begin ", line)) {
      ++depth;
      std::string_view type = v5 ? BlankWordAt(line, 2) : WordAt(line, 2);
      std::string_view name = v5 ? BlankWordAt(line, 3) : WordAt(line, 3);
      if (v4 && StartsWith("vb.", type)) type.remove_prefix(3);
      if (depth == 1 && (EqualsNoCase(type, "form") || EqualsNoCase(type, "mdiform"))) {
        form_name = std::string(name);
        if (EqualsNoCase(type, "mdiform")) files[file].IsMDIForm = true;
      } else if (depth == 1 && v5 && designer) {
        form_name = std::string(name);
      }
      current = AddControl(files, controls, file, type, name);
      controls[current].Level = depth - 1;
    } else if (depth >= 1 && current != 0 &&
               (StartsWith("icon", line) || StartsWith("picture", line) ||
                (v4 && StartsWith("mouseicon", line)))) {
      size_t eq = line.find('=');
      if (eq != std::string_view::npos) {
        ControlRecord& c = controls[current];
        c.PictureProperty = CutText(Trim(line.substr(0, eq)), kPicturePropertyWidth);
        std::string_view value = line.substr(eq + 1);
        size_t colon = value.find(':');
        std::string_view picture_file = TrimLeft(value.substr(0, colon));
        if (v4) picture_file = StripQuotes(Trim(picture_file));
        c.PictureFile = CutText(picture_file, kPictureFileWidth);
        c.PictureOffset = colon == std::string_view::npos ? 0 : HexNumber(value.substr(colon + 1));
      }
    } else if (depth >= 2 && current != 0 && StartsWith("index", line)) {
      std::string_view value = ValueOf(line);
      if (!value.empty()) {
        ControlRecord& c = controls[current];
        c.IsArray = true;
        c.Index = static_cast<int32_t>(ValNumber(value));
        std::string display(TrimRight(c.Name));
        display += '(';
        display += value;
        display += ')';
        c.DisplayName = CutText(display, kDisplayNameWidth);
      }
    } else if (depth == 1 && StartsWith("mdichild", line)) {
      if (ValNumber(ValueOf(line)) != 0) files[file].IsMDIChild = true;
    } else if (depth == 1 && StartsWith("minbutton", line)) {
      if (ValNumber(ValueOf(line)) != 0) files[file].MinButton = true;
    } else if (v4 ? IsEndLine(line) : StartsWith("end", line)) {
      // A stray End before any Begin closes nothing: the block is over.
      if (--depth <= 0) return form_name;
    }
    if (yield) yield();
  }
  return form_name;
}

void ReadAttributes(LineReader& reader, FileRecord* file) {
  std::string_view line;
  for (;;) {
    int64_t position = reader.Position();
    if (!reader.Next(&line)) return;
    if (!EqualsNoCase(FirstWord(line), "attribute")) {
      reader.Seek(position);
      return;
    }
    if (!file) continue;
    size_t blank = line.find(' ');
    std::string_view rest = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
    std::string_view key, value;
    SplitAssignment(rest, &key, &value);
    if (EqualsNoCase(key, "vb_name")) file->ModuleName = std::string(StripQuotes(value));
    if (EqualsNoCase(key, "vb_exposed")) {
      file->IsExposed = EqualsNoCase(value, "true") || ValNumber(value) != 0;
    }
  }
}

void SkipBlock(LineReader& reader) {
  int depth = 0;
  std::string_view line;
  while (reader.Next(&line)) {
    if (EqualsNoCase(FirstWord(SkipBlanksAndTabs(line)), "begin")) {
      ++depth;
    } else if (IsEndLine(line)) {
      if (--depth <= 0) return;
    }
  }
}

void SkipHeader(const FileRecord& file, LineReader& reader) {
  // Only a file that opened with its VERSION line has a header block; a
  // block search in any other file would pass over all of its code.
  const bool has_description = file.IsForm || file.Designer != DesignerKind::kNone;
  bool has_block =
      !file.IsBinary &&
      ((has_description &&
        (file.FormatVersion == 2 || file.FormatVersion == 4 || file.FormatVersion == 5)) ||
       (!has_description && file.FormatVersion == 1));
  if (has_block) SkipBlock(reader);
  ReadAttributes(reader, nullptr);
}

}  // namespace quillon
