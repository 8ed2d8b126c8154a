// The text of one procedure as the hypertext viewer shows it, and its links:
// every call and every variable, constant or module name of the text, with
// the kind that colours it, its target and where it stands. The links are a
// plain list so that a test can compare them and a view can draw them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/hypertext_defaults.h"

namespace quillon {

struct Session;

// The kinds number the elements of the hypertext options.
enum class LinkKind : uint8_t {
  kNone = 0,
  kModuleCall = 1,      // a procedure of this same file
  kCrossFileCall = 2,   // a procedure of another file
  kDllCall = 3,         // a procedure declared from a library
  kPublicIdent = 4,     // a public or global variable or constant
  kModuleIdent = 5,     // a module-level variable or constant
  kLocalIdent = 6,      // a local variable, constant or parameter
  kHighlighted = 7,     // a highlighted word that is no link
  kModuleName = 8,      // a form, module or class
  kDeclaredHere = 9,    // a name of the declarations section shown
};

struct HyperLink {
  LinkKind kind = LinkKind::kNone;
  uint8_t declared_kind = 0;  // kDeclaredHere: 0 variable or constant, 1 procedure
  // Procedure, identifier, local identifier or file index by kind; -1 for
  // kHighlighted.
  int32_t target = 0;
  int32_t line = 0;    // within the text shown, from 1
  int32_t column = 0;  // from 1, after TABs were expanded
  int32_t length = 0;
  uint8_t color = 0;   // QBColor index
  bool underline = false;
  bool strike_out = false;
  std::string token;   // the word as written, without its periods
  bool operator==(const HyperLink&) const = default;
};

struct LinkBuild {
  std::vector<HyperLink> links;  // in text order
  int32_t line_count = 0;
  // Lines scrolled past so that the first highlighted word is drawn on the
  // eighth line; 0 = no scrolling.
  int32_t top_line = 0;
  std::string error;     // why reading stopped early; empty when it did not
};

// A TAB is eight blanks, for links, hit tests and drawing alike.
std::string ExpandTabs(std::string_view line);

// Calls visit with each line of proc's text (numbered from 1, without its
// line end) from its text position up to the next procedure of its file, or
// the end of the file; visit returns false to stop. The error text when the
// file could not be opened or read, else empty.
std::string ReadProcedureText(const Session& session, int32_t proc,
                              const std::function<bool(int32_t, std::string_view)>& visit);

// The links of proc's text. highlight (any letter case; also with a period
// appended) marks words; options give colours, underlines and strike-out.
LinkBuild BuildLinks(Session& session, int32_t proc, std::string_view highlight,
                     const HypertextOptions& options);

// What the viewer's status lines say of a link under the pointer: the
// target's kind and name or its declaration, and where it lives ("File: "
// and the file's name when that is not shown_file, "module-level",
// "local"). Empty for kinds the viewer does not describe.
std::string LinkDescription(const Session& session, const HyperLink& link);
std::string LinkPlace(const Session& session, const HyperLink& link, int32_t shown_file);

// The index of the clickable link covering line and column (both from 1),
// or -1.
int HitTest(const std::vector<HyperLink>& links, int32_t line, int32_t column);

}  // namespace quillon
