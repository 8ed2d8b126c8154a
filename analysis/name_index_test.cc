// The name index answers as the tables compare names: code page 1252 case
// folding, trailing blanks ignored, the first equal name winning.
#include "analysis/name_index.h"

#include <gtest/gtest.h>

#include <string>

#include "analysis/tables.h"

namespace quillon {
namespace {

TEST(NameIndexTest, FindsTheFirstEqualName) {
  NameIndex index;
  const char* names[] = {"Alpha", "alpha  ", "\xC4rger", "Beta", "\xE4RGER"};
  for (int i = 0; i < 5; ++i) index.Add(names[i], i + 1);
  // Enough names to make the table grow several times.
  for (int i = 0; i < 1000; ++i) index.Add("n" + std::to_string(i), 100 + i);
  const std::string long_name(40, 'q'), longer_name(50, 'Q'), other_long(35, 'q');
  index.Add(long_name, 2000);

  struct Case {
    const char* name;
    int32_t position;
  } cases[] = {
      {"ALPHA", 1},        {"alpha   ", 1}, {"\xE4rger", 3}, {"beta", 4}, {"n999", 1099},
      {"alph", 0},         {"", 0},         {" alpha", 0},   {"arger", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(index.Find(c.name), c.position) << c.name;
  // Names of 31 bytes and more share one length class of the prefilter.
  EXPECT_EQ(index.Find(std::string(40, 'Q')), 2000);
  EXPECT_EQ(index.Find(longer_name), 0);
  EXPECT_EQ(index.Find(other_long), 0);
  EXPECT_EQ(index.size(), 1004u);

  NameIndex with_empty;
  EXPECT_EQ(with_empty.Find(""), 0);
  with_empty.Add("  ", 9);
  EXPECT_EQ(with_empty.Find(""), 9);

  // FindOrAdd answers as Find where the name is known, else adds it.
  EXPECT_EQ(index.FindOrAdd("BETA ", 3000), 4);
  EXPECT_EQ(index.FindOrAdd("\xC4RGER", 3001), 3);
  EXPECT_EQ(index.FindOrAdd("Gamma", 3002), 3002);
  EXPECT_EQ(index.FindOrAdd("gamma", 3003), 3002);
  EXPECT_EQ(index.Find("GAMMA"), 3002);
  EXPECT_EQ(index.size(), 1005u);
}

// A table changed after its index was built is searched, not the stale index.
TEST(NameIndexTest, LookupsOfAChangedTableSearchIt) {
  AnalysisTables t;
  t.GlobalProcs.push_back({"Zeta", 7});
  t.GlobalProcs.push_back({"alpha", 5});
  t.GlobalProcCount = 2;
  SortGlobalProcs(t);
  EXPECT_EQ(FindGlobalProc(t, "ALPHA"), 5);
  EXPECT_EQ(FindGlobalProc(t, "zeta "), 7);
  t.GlobalProcs.push_back({"zz", 9});
  t.GlobalProcCount = 3;
  EXPECT_EQ(FindGlobalProc(t, "ZZ"), 9);
  EXPECT_EQ(FindGlobalProc(t, "alpha"), 5);
}

// A folded word's key finds what its name's key finds, with the same hash.
TEST(NameIndexTest, AFoldedKeyHashesAndFindsAsItsName) {
  NameIndex index;
  const std::string names[] = {"CustomerName", "\xC9T\xC9", "x", "Total  "};
  for (size_t k = 0; k < 4; ++k) index.Add(names[k], static_cast<int32_t>(k + 1));
  for (size_t k = 0; k < 4; ++k) {
    const std::string folded = ToLower1252(names[k]);
    const NameKey key(folded, AlreadyFolded{});
    EXPECT_EQ(key.hash(), FoldedNameHash(names[k])) << names[k];
    EXPECT_EQ(index.Find(key), static_cast<int32_t>(k + 1)) << names[k];
  }
  EXPECT_EQ(index.Find(NameKey("customer", AlreadyFolded{})), 0);
}

}  // namespace
}  // namespace quillon
