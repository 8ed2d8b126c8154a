// The lookup a source viewer makes: what one word of a procedure's code
// resolves to, with the same scopes and With blocks as the second pass.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/resolver.h"

namespace quillon {

struct Session;

// What one word of a procedure's code resolves to, for a viewer: the lines of
// the procedure are fed in order so that With blocks are followed as the
// reference pass follows them; nothing is recorded.
class NameLookup {
 public:
  NameLookup(Session& session, int32_t proc);
  // Follows a line of the procedure (not its header) without looking up.
  void Line(std::string_view line);
  // The resolution of the word that covers byte column of line (a line of
  // the procedure after those fed to Line); nothing for keywords, literals,
  // comments and unknown names. The state is left as it was.
  Resolution WordAt(std::string_view line, size_t column);

 private:
  Resolver resolver_;
  std::string lowered_;
  bool continues_ = false;  // the line fed last ends in " _"
};

}  // namespace quillon
