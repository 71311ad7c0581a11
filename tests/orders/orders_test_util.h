#pragma once
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <ostream>
#include <utility>

#include "support/qt_print.h"

using namespace Qt::StringLiterals;

namespace orders_test {

inline QString fixture(const QString& name) { return QStringLiteral(FIXTURES_DIR "/orders/") + name; }

// A record of n fields, empty except the ones given.
inline QString record(int n, std::initializer_list<std::pair<int, QString>> values) {
  QStringList f;
  for (int i = 0; i < n; ++i) f.append(QString());
  for (const auto& [i, v] : values) f[i] = v;
  return f.join(u';');
}

}  // namespace orders_test
