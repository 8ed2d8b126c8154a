// The outline report: the call tree window's tree as it is currently
// expanded, one line per visible item.
#pragma once

#include <string>
#include <vector>

namespace quillon {

struct Session;
class OutputWriter;

struct OutlineItem {
  std::string text;
  int indent = 0;  // 0 for the top items
  bool has_subitems = false;
  bool expanded = false;
  bool visible = true;
};

void OutlineReport(Session& session, OutputWriter& out, const std::string& caption,
                   const std::vector<OutlineItem>& items);

}  // namespace quillon
