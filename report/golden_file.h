// Comparing produced bytes with a golden file under testdata/. With
// QUILLON_UPDATE_GOLDEN=1 in the environment the file is written instead,
// to be read by hand before it is committed.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace quillon {

inline void ExpectGolden(const std::string& relative, const std::string& bytes) {
  const std::string path = std::string(QUILLON_SOURCE_DIR) + "/testdata/" + relative;
  const char* update = std::getenv("QUILLON_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << bytes;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "missing golden file " << path;
  std::stringstream golden;
  golden << in.rdbuf();
  EXPECT_EQ(bytes, golden.str()) << "differs from " << path;
}

}  // namespace quillon
