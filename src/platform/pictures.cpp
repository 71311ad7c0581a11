#include "platform/pictures.h"

#include <QBuffer>
#include <QImageReader>

#include "platform/files.h"

namespace platform {

std::optional<QImage> load_picture(const QString& path) {
  // Read as bytes first: only a regular file, so a FIFO cannot hold start-up.
  auto bytes = read_regular_file(path);
  if (!bytes) return std::nullopt;
  QBuffer buffer(&*bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  return image;
}

}  // namespace platform
