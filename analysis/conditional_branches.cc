// Conditional compilation blocks of the first pass.
#include "analysis/conditional_branches.h"

#include "platform/codepage.h"

namespace quillon {

namespace {

// A directive keyword ends where a blank, a tab, a comment or the line does.
bool IsDirective(std::string_view low, std::string_view word) {
  if (low.size() < word.size() || low.substr(0, word.size()) != word) return false;
  if (low.size() == word.size()) return true;
  const char next = low[word.size()];
  return next == ' ' || next == '\t' || next == '\'';
}

}  // namespace

void ConditionalBranches::Reset() {
  blocks_.clear();
  refused_ = 0;
}

bool ConditionalBranches::Directive(std::string_view low) {
  if (low.empty() || low.front() != '#') return false;
  if (IsDirective(low, "#if")) {
    blocks_.emplace_back();
  } else if (IsDirective(low, "#elseif") || IsDirective(low, "#else")) {
    if (!blocks_.empty()) {
      Block& b = blocks_.back();
      b.earlier.merge(b.current);
      b.current.clear();
    }
  } else if (IsDirective(low, "#end if") || IsDirective(low, "#endif")) {
    if (!blocks_.empty()) {
      Block closed = std::move(blocks_.back());
      blocks_.pop_back();
      // The whole block lies in the enclosing block's current branch.
      if (!blocks_.empty()) {
        blocks_.back().current.merge(closed.earlier);
        blocks_.back().current.merge(closed.current);
      }
    }
  } else {
    return false;
  }
  return true;
}

bool ConditionalBranches::Admit(Kind kind, int32_t scope, std::string_view name) {
  if (blocks_.empty()) return true;
  std::string key(1, static_cast<char>(kind));
  key += std::to_string(scope);
  key += '\0';
  key += ToLower1252(TrimRight(name));
  for (const Block& b : blocks_) {
    if (b.earlier.count(key) > 0) {
      ++refused_;
      return false;
    }
  }
  blocks_.back().current.insert(std::move(key));
  return true;
}

}  // namespace quillon
