#include "platform/pictures.h"

#include <QImageReader>

namespace platform {

std::optional<QImage> load_picture(const QString& path) {
  QImageReader reader(path);
  QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  return image;
}

}  // namespace platform
