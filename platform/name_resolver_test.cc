// When the resolver reads a directory listing again: a miss re-reads it only
// when the directory may have changed since it was read.
#include "platform/name_resolver.h"

#include <gtest/gtest.h>

#include <set>

namespace quillon {
namespace {

class CountingResolver : public NameResolver {
 public:
  std::set<std::string> files{"/d/Form1.frm"};
  int64_t stamp = 7;
  int listings = 0;

 protected:
  bool ExistsExact(const std::string& path) override {
    return path == "/" || path == "/d" || files.count(path) > 0;
  }
  bool IsDirectoryExact(const std::string& path) override { return path == "/" || path == "/d"; }
  bool ListExact(const std::string& directory, std::vector<std::string>* names) override {
    ++listings;
    if (directory == "/") {
      names->push_back("d");
      return true;
    }
    for (const auto& f : files) names->push_back(f.substr(3));
    return true;
  }
  int64_t DirectoryStamp(const std::string&) override { return stamp; }
};

TEST(NameResolverTest, MissesReadAnUnchangedDirectoryOnce) {
  CountingResolver r;
  EXPECT_EQ(r.Resolve("FORM1.FRM", "/d"), "/d/Form1.frm");
  const int after_first = r.listings;
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(r.Resolve("USER.DLL", "/d"));
    EXPECT_FALSE(r.Resolve("user.exe", "/d"));
  }
  EXPECT_EQ(r.listings, after_first);

  // A file another program wrote moves the stamp: the next miss looks again.
  r.files.insert("/d/User.dll");
  r.stamp = 8;
  EXPECT_EQ(r.Resolve("USER.DLL", "/d"), "/d/User.dll");
  EXPECT_EQ(r.listings, after_first + 1);

  // A stamp that cannot be trusted re-reads on every miss, as before.
  r.stamp = NameResolver::kUnknownStamp;
  r.ForgetCache();
  EXPECT_FALSE(r.Resolve("GDI.DLL", "/d"));
  const int unknown = r.listings;
  EXPECT_FALSE(r.Resolve("GDI.DLL", "/d"));
  EXPECT_GT(r.listings, unknown);
}

}  // namespace
}  // namespace quillon
