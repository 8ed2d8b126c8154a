// Case-insensitive path resolution with cached directory listings.
#include "platform/name_resolver.h"

#include <algorithm>

#include "platform/codepage.h"

namespace quillon {

namespace {

uint32_t FoldCodePoint(uint32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c < 0x80) return c;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c == 0x178) return 0xFF;
  if (c == 0x17F) return 's';
  if (c == 0x130) return 'i';
  if (c >= 0x100 && c <= 0x137) return c | 1;
  if (c >= 0x139 && c <= 0x148) return (c & 1) ? c + 1 : c;
  if (c >= 0x14A && c <= 0x177) return c | 1;
  if (c >= 0x179 && c <= 0x17E) return (c & 1) ? c + 1 : c;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

bool IsDriveName(std::string_view name) {
  return name.size() >= 2 && name[1] == ':' &&
         ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

// A DOS short name, folded: the first letters of the long name, "~", a
// number, and the extension; at most eight characters before the dot and
// three after it.
struct ShortName {
  std::string letters;
  std::string extension;
};

void SplitExtension(std::string_view name, std::string_view* base, std::string_view* extension) {
  const size_t dot = name.rfind('.');
  *base = dot == std::string_view::npos ? name : name.substr(0, dot);
  *extension = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

std::optional<ShortName> ParseShortName(std::string_view folded) {
  std::string_view base, extension;
  SplitExtension(folded, &base, &extension);
  const size_t tilde = base.rfind('~');
  if (tilde == std::string_view::npos || tilde == 0 || tilde + 1 == base.size() ||
      base.size() > 8 || extension.size() > 3) {
    return std::nullopt;
  }
  for (char c : base.substr(tilde + 1)) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  return ShortName{std::string(base.substr(0, tilde)), std::string(extension)};
}

bool IsShortNameInvalid(char c) {
  return c == '+' || c == ',' || c == ';' || c == '=' || c == '[' || c == ']';
}

// Names that fit 8.3 as they are never get a "~N" alias.
bool FitsEightDotThree(std::string_view base, std::string_view extension) {
  if (base.empty() || base.size() > 8 || extension.size() > 3) return false;
  for (std::string_view part : {base, extension}) {
    for (char c : part) {
      if (c == ' ' || c == '.' || IsShortNameInvalid(c) || static_cast<unsigned char>(c) >= 0x80) {
        return false;
      }
    }
  }
  return true;
}

// The letters a short name is made from: the long base name without blanks
// and dots, characters DOS names cannot hold as "_".
std::string ShortNameLetters(std::string_view base) {
  std::string out;
  for (char c : base) {
    if (c == ' ' || c == '.') continue;
    out += IsShortNameInvalid(c) ? '_' : c;
  }
  return out;
}

}  // namespace

std::string DiskName(std::string_view component) {
  return IsValidUtf8(component) ? std::string(component) : Utf8From1252(component);
}

std::string FoldName(std::string_view component) {
  // Nearly every name on a disk is ASCII (a listing of /usr/bin is folded
  // name by name): lowering its letters is the whole fold.
  if (std::all_of(component.begin(), component.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    std::string out(component);
    for (char& c : out) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return out;
  }
  std::string text = DiskName(component);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    uint32_t cp;
    size_t n = DecodeUtf8(text, i, &cp);
    if (n == 0) {  // cannot happen: DiskName gives UTF-8
      cp = static_cast<unsigned char>(text[i]);
      n = 1;
    }
    i += n;
    AppendUtf8(out, FoldCodePoint(cp));
  }
  return out;
}

std::string JoinPath(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  if (directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

std::string ParentPath(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return path;
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

void NameResolver::MapDrive(char letter, std::string directory) {
  drives_[static_cast<char>(Upper1252(static_cast<unsigned char>(letter)))] = std::move(directory);
}

void NameResolver::Forget(const std::string& path) { cache_.erase(ParentPath(path)); }

bool NameResolver::Split(std::string_view name, const std::string& current_dir,
                         std::string* start, std::vector<std::string>* components) {
  if (IsDriveName(name)) {
    auto it = drives_.find(static_cast<char>(Upper1252(static_cast<unsigned char>(name[0]))));
    if (it == drives_.end()) return false;
    *start = it->second;
    name.remove_prefix(2);
  } else if (!name.empty() && (name[0] == '/' || name[0] == '\\')) {
    start->assign(1, '/');
  } else {
    if (current_dir.empty()) start->assign(1, '/'); else *start = current_dir;
  }
  components->clear();
  size_t i = 0;
  while (i <= name.size()) {
    size_t j = name.find_first_of("/\\", i);
    if (j == std::string_view::npos) j = name.size();
    if (j > i) components->emplace_back(name.substr(i, j - i));
    i = j + 1;
  }
  return true;
}

const NameResolver::Listing& NameResolver::ListingOf(const std::string& directory) {
  auto [it, inserted] = cache_.try_emplace(directory);
  Listing& listing = it->second;
  if (inserted) {
    // Stamped before reading, so an entry added while listing shows as a change.
    listing.stamp = DirectoryStamp(directory);
    std::vector<std::string> names;
    listing.listed = ListExact(directory, &names);
    // Sorted, so that when several disk names fold alike the choice is stable.
    std::sort(names.begin(), names.end());
    for (auto& n : names) {
      listing.folded.try_emplace(FoldName(n), n);
      listing.exact.emplace(n, n);
    }
  }
  return listing;
}

// Projects saved under DOS name long files by their short aliases
// ("FMPROD~1.FRM" for "FmProdGall.frm"). The number in the alias depends on
// which other names existed when it was made, so it is not checked; the
// alias stands for a long name only when exactly one name of the directory
// could have given it.
std::optional<std::string> NameResolver::LongNameOfShortName(const Listing& listing,
                                                             const std::string& component) {
  if (component.find('~') == std::string::npos) return std::nullopt;
  const std::optional<ShortName> wanted = ParseShortName(FoldName(component));
  if (!wanted) return std::nullopt;
  const std::string* found = nullptr;
  for (const auto& [folded, name] : listing.folded) {
    std::string_view base, extension;
    SplitExtension(folded, &base, &extension);
    if (extension != wanted->extension || FitsEightDotThree(base, extension)) continue;
    if (ShortNameLetters(base).compare(0, wanted->letters.size(), wanted->letters) != 0) continue;
    if (found) return std::nullopt;  // two long names could have given it
    found = &name;
  }
  if (!found) return std::nullopt;
  return *found;
}

std::optional<std::string> NameResolver::Child(const std::string& directory,
                                               const std::string& component) {
  bool fresh = !cache_.count(directory);
  for (;;) {
    const Listing& listing = ListingOf(directory);
    if (listing.exact.count(component)) return JoinPath(directory, component);
    auto f = listing.folded.find(FoldName(component));
    if (f != listing.folded.end()) return JoinPath(directory, f->second);
    // The directory may not be listable but still searchable.
    std::string exact = JoinPath(directory, component);
    if (ExistsExact(exact)) {
      cache_.erase(directory);
      return exact;
    }
    if (auto alias = LongNameOfShortName(listing, component)) return JoinPath(directory, *alias);
    // A miss in an old listing may be a file written since: list once more,
    // unless the directory provably has not changed. Without that test every
    // miss (library names probed in the project, Windows and PATH
    // directories) would read the whole directory again.
    if (fresh) return std::nullopt;
    if (listing.stamp != kUnknownStamp && listing.stamp == DirectoryStamp(directory)) {
      return std::nullopt;
    }
    cache_.erase(directory);
    fresh = true;
  }
}

std::optional<std::string> NameResolver::Resolve(std::string_view name,
                                                 const std::string& current_dir) {
  std::string path;
  std::vector<std::string> components;
  if (name.empty() || !Split(name, current_dir, &path, &components)) return std::nullopt;
  // The name as written is the common case and costs one look-up.
  std::string lexical = path;
  for (const auto& c : components) {
    if (c == ".") continue;
    lexical = c == ".." ? ParentPath(lexical) : JoinPath(lexical, c);
  }
  if (ExistsExact(lexical)) return lexical;
  const std::string start = path;
  for (int attempt = 0; attempt < 2; ++attempt) {
    path = start;
    bool reused = false;
    bool walked = true;
    std::vector<std::string> visited;
    for (const auto& c : components) {
      if (c == ".") continue;
      if (c == "..") {
        path = ParentPath(path);
        continue;
      }
      if (cache_.count(path)) reused = true;
      visited.push_back(path);
      auto child = Child(path, c);
      if (!child) {
        walked = false;
        break;
      }
      path = *child;
    }
    if (walked && ExistsExact(path)) return path;
    // A listing kept from before may still name a file or directory renamed
    // or removed since ("module1.bas" now "Module1.BAS"): the walk then ends
    // at a path that is gone. Once more with those listings read afresh. A
    // plain miss in a directory that exists was already settled by Child.
    if (!reused || (!walked && ExistsExact(path))) return std::nullopt;
    for (const auto& directory : visited) cache_.erase(directory);
  }
  return std::nullopt;
}

std::optional<std::string> NameResolver::ResolveForWrite(std::string_view name,
                                                         const std::string& current_dir) {
  if (auto existing = Resolve(name, current_dir)) return existing;
  std::string start;
  std::vector<std::string> components;
  if (name.empty() || !Split(name, current_dir, &start, &components) || components.empty())
    return std::nullopt;
  std::string last = components.back();
  if (last == "." || last == "..") return std::nullopt;
  size_t cut = name.find_last_of("/\\");
  std::optional<std::string> directory;
  if (cut == std::string_view::npos) {
    // "C:NAME" or a bare name
    directory = IsDriveName(name) ? start : Resolve(".", start);
  } else {
    std::string_view dir_part = name.substr(0, cut + 1);
    directory = Resolve(dir_part, current_dir);
  }
  if (!directory || !IsDirectoryExact(*directory)) return std::nullopt;
  return JoinPath(*directory, DiskName(last));
}

}  // namespace quillon
