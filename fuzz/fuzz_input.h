#pragma once
// What the harnesses share: an input read as an order of one kind, and a
// scratch folder of the run's own.
#include <stdlib.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "orders/order_file.h"
#include "platform/text_codec.h"

namespace fuzz {

// The raw bytes of a fuzz input.
inline QByteArray bytes_of(const uint8_t* data, size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// An order file's text, read as the window reads one of that kind.
inline orders::OrderFile order_of(const uint8_t* data, size_t size, orders::TipoArquivo kind) {
  return orders::parse_order_bytes(bytes_of(data, size), kind);
}

// A folder under /dev/shm for this run: files written there cost no disk
// flush. Removed at the run's end.
inline const QString& scratch_folder() {
  static const QString folder = [] {
    char name[] = "/dev/shm/etiquetas-fuzz-XXXXXX";
    if (!::mkdtemp(name)) ::abort();
    static QString path = QString::fromLocal8Bit(name);
    ::atexit([] { QDir(path).removeRecursively(); });
    return path;
  }();
  return folder;
}

// Keeps a harness's work per input bounded: an order of thousands of items
// is read whole, but only its first items are loaded.
inline constexpr int kItemsLoaded = 8;

}  // namespace fuzz
