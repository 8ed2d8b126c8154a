// Engine text is code page 1252 bytes; widgets speak Unicode. Every string
// crosses here.
#pragma once

#include <QColor>
#include <QString>
#include <string>
#include <string_view>

#include "platform/codepage.h"

namespace quillon::gui {

inline QString Q(std::string_view text_1252) {
  return QString::fromStdString(Utf8From1252(text_1252));
}

inline std::string From(const QString& text) { return Utf8To1252(text.toStdString()); }

// A colour as the engine writes it, &HBBGGRR.
inline QColor VbColor(uint32_t bgr) {
  return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

}  // namespace quillon::gui
