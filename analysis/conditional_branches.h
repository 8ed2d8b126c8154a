// The #If blocks of conditional compilation open at the current line of a
// file, and the names their branches have declared. Visual Basic compiles
// one branch of a block, so a procedure header or a declaration that an
// earlier branch of an open block already gave is an alternative of it:
// the program has one such procedure or variable, not two.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace quillon {

class ConditionalBranches {
 public:
  // What a declaration declares; names of different kinds never clash.
  enum class Kind : char {
    kProcedure = 'P',    // Sub or Function
    kPropertyGet = 'G',
    kPropertyLet = 'L',
    kPropertySet = 'S',
    kDeclare = 'D',
    kModuleName = 'M',   // a variable or constant of the declarations section
    kLocal = 'V',        // a variable or constant of one procedure
  };

  // The file's first line comes next: no block is open.
  void Reset();

  // low: a code line without its leading blanks, folded to lower case at
  // least in its first bytes. #If, #ElseIf, #Else and #End If open, divide
  // and close blocks; true when the line is one of these. Unbalanced lines
  // are taken as they come: an #End If without a block closes nothing.
  bool Directive(std::string_view low);

  // False when an earlier branch of an open block declared this name of
  // this kind (scope: the procedure of a local, else 0); otherwise the
  // name is noted in the current branch and true returned. Outside every
  // block it is always true and nothing is noted.
  bool Admit(Kind kind, int32_t scope, std::string_view name);

  // Declarations refused by Admit since the last Reset.
  int32_t Refused() const { return refused_; }

 private:
  struct Block {
    std::unordered_set<std::string> earlier;  // names of the branches already closed
    std::unordered_set<std::string> current;  // names of the branch being read
  };
  std::vector<Block> blocks_;
  int32_t refused_ = 0;
};

}  // namespace quillon
