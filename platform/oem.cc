// The conversion table of the upper half, byte for byte.
#include "platform/oem.h"

namespace quillon {

namespace {

// OEM byte for each code page 1252 byte 0x80..0xFF.
constexpr unsigned char kUpper[128] = {
    // 0x80: euro, -, comma quote, f hook, low double quote, ellipsis, daggers
    '?', '?', ',', 0x9F, '"', '.', '+', '+',
    // 0x88: circumflex, per mille, S caron, <, OE, -, Z caron, -
    '^', '%', 'S', '<', 'O', '?', 'Z', '?',
    // 0x90: -, single quotes, double quotes, bullet, dashes
    '?', '\'', '\'', '"', '"', 0xF9, '-', '-',
    // 0x98: tilde, trade mark, s caron, >, oe, -, z caron, Y diaeresis
    '~', 'T', 's', '>', 'o', '?', 'z', 'Y',
    // 0xA0: no-break space, inverted !, cent, pound, currency, yen, broken bar, section
    0xFF, 0xAD, 0x9B, 0x9C, '?', 0x9D, '|', 0x15,
    // 0xA8: diaeresis, copyright, ordinal a, <<, not, soft hyphen, registered, macron
    '"', 'c', 0xA6, 0xAE, 0xAA, '-', 'R', '-',
    // 0xB0: degree, plus-minus, superscript 2, 3, acute, micro, pilcrow, middle dot
    0xF8, 0xF1, 0xFD, '3', '\'', 0xE6, 0x14, 0xFA,
    // 0xB8: cedilla, superscript 1, ordinal o, >>, 1/4, 1/2, 3/4, inverted ?
    ',', '1', 0xA7, 0xAF, 0xAC, 0xAB, '?', 0xA8,
    // 0xC0: A grave .. I diaeresis
    'A', 'A', 'A', 'A', 0x8E, 0x8F, 0x92, 0x80,
    'E', 0x90, 'E', 'E', 'I', 'I', 'I', 'I',
    // 0xD0: Eth .. sharp s
    'D', 0xA5, 'O', 'O', 'O', 'O', 0x99, 'x',
    'O', 'U', 'U', 'U', 0x9A, 'Y', '?', 0xE1,
    // 0xE0: a grave .. i diaeresis
    0x85, 0xA0, 0x83, 'a', 0x84, 0x86, 0x91, 0x87,
    0x8A, 0x82, 0x88, 0x89, 0x8D, 0xA1, 0x8C, 0x8B,
    // 0xF0: eth .. y diaeresis
    'd', 0xA4, 0x95, 0xA2, 0x93, 'o', 0x94, 0xF6,
    'o', 0x97, 0xA3, 0x96, 0x81, 'y', '?', 0x98,
};

}  // namespace

std::string AnsiToOem(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    auto b = static_cast<unsigned char>(c);
    if (b >= 0x80) c = static_cast<char>(kUpper[b - 0x80]);
  }
  return out;
}

}  // namespace quillon
