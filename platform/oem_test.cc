/*
 * Runs a table of code page 1252 strings through AnsiToOem and prints the input beside any
 * mismatch. A literal is split after a hex escape, as in "\xF3" "dulo", because the escape would
 * otherwise take in the d.
 */
#include "platform/oem.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(OemTest, ConvertsToCodePage437) {
  struct Case {
    const char *ansi, *oem;
  } cases[] = {
      {"C:\\VB\\FORM1.FRM", "C:\\VB\\FORM1.FRM"},
      {"M\xF3" "dulo", "M\xA2" "dulo"},                 // o acute
      {"\xC4\xD6\xDC\xE4\xF6\xFC\xDF", "\x8E\x99\x9A\x84\x94\x81\xE1"},
      {"\xC7\xE9\xF1\xD1\xE5\xC5\xE6", "\x80\x82\xA4\xA5\x86\x8F\x91"},
      {"\xC3\xD5\xE3\xF5\xD8", "AOaoO"},                // no OEM form: the plain letter
      {"\x80\xBE\xDE", "???"},                          // nothing near
      {"\xB0\xB1\xB2\xA0", "\xF8\xF1\xFD\xFF"},
  };
  for (const auto& c : cases) EXPECT_EQ(AnsiToOem(c.ansi), c.oem) << c.ansi;
}

}  // namespace
}  // namespace quillon
