#include "platform/memory_advice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace quillon {
namespace {

// The warmer runs beside a thread appending to the same table: it must
// never change a byte, neither of the entries written nor of those written
// after it was asked, and a range freed before it got there is harmless.
TEST(PageWarmerTest, BacksPagesWithoutChangingThem) {
  std::vector<uint32_t> table;
  table.reserve(size_t{6} << 20);
  for (uint32_t i = 0; i < 1000; ++i) table.push_back(i * 7 + 1);
  {
    PageWarmer warmer;
    warmer.Warm(table.data(), table.capacity() * sizeof(uint32_t));
    for (uint32_t i = 1000; i < (uint32_t{6} << 20); ++i) table.push_back(i * 7 + 1);
    std::vector<char> freed(size_t{4} << 20, 'x');
    warmer.Warm(freed.data(), freed.size());
    freed = std::vector<char>();
    warmer.Warm(nullptr, 4096);
    warmer.Warm(table.data(), 0);
  }
  for (uint32_t i = 0; i < table.size(); ++i) ASSERT_EQ(table[i], i * 7 + 1) << i;
}

}  // namespace
}  // namespace quillon
