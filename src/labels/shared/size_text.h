#pragma once
// Where a size prints, on every label that prints one: by its length once
// trimmed of blanks. Sizes such as "33/34", "35/36" or "37,5" are ordinary
// data: one of four or more characters takes the three-character place,
// narrowed there to the room its neighbours leave.
#include <QString>
#include <algorithm>

#include "platform/text_codec.h"

namespace labels::shared {

struct SizeText {
  QString text;    // trimmed of blanks
  int place = 0;   // the place of 1, 2 or 3 characters; 0 for a blank size
};

inline SizeText size_text(const QString& m_tamanho) {
  const QString t = platform::trim_blanks(m_tamanho);
  return {t, static_cast<int>(std::min<qsizetype>(t.size(), 3))};
}

}  // namespace labels::shared
