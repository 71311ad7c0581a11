#include "platform/pictures.h"

#include <QBuffer>
#include <QImageReader>

#include "platform/files.h"
#include "platform/units.h"

namespace platform {

namespace {

constexpr double kInchesPerMetre = 1000 / kMmPerInch;

int dots_per_metre(double dpi) { return qRound(dpi * kInchesPerMetre); }

// Whether a JPEG's JFIF header states a resolution (units 1: per inch, 2: per
// cm, with a density above zero); units 0 give only the pixels' aspect.
bool jfif_states_resolution(const QByteArray& bytes) {
  if (bytes.size() < 18 || static_cast<unsigned char>(bytes[2]) != 0xFF ||
      static_cast<unsigned char>(bytes[3]) != 0xE0 || bytes.mid(6, 5) != QByteArray("JFIF\0", 5))
    return false;
  const int units = static_cast<unsigned char>(bytes[13]);
  const int x_density = (static_cast<unsigned char>(bytes[14]) << 8) |
                        static_cast<unsigned char>(bytes[15]);
  return (units == 1 || units == 2) && x_density > 0;
}

}  // namespace

std::optional<QImage> load_picture(const QString& path) {
  // Read as bytes first: only a regular file, so a FIFO cannot hold start-up.
  auto bytes = read_regular_file(path);
  if (!bytes) return std::nullopt;
  QBuffer buffer(&*bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QByteArray format = reader.format();
  QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  // Without a stated resolution the reader leaves a new image's default,
  // which follows the screen; the pictures are sized as on a 96-dpi screen.
  const bool stated = format == "jpeg" || format == "jpg"
                          ? jfif_states_resolution(*bytes)
                          : image.dotsPerMeterX() != QImage(1, 1, image.format()).dotsPerMeterX();
  if (!stated || image.dotsPerMeterX() <= 0 || image.dotsPerMeterY() <= 0) {
    image.setDotsPerMeterX(dots_per_metre(kUnstatedPictureDpi));
    image.setDotsPerMeterY(dots_per_metre(kUnstatedPictureDpi));
  }
  return image;
}

double picture_px_per_mm(const QImage& picture) {
  const int dpm = picture.dotsPerMeterX();
  if (dpm <= 0) return kUnstatedPictureDpi / kMmPerInch;
  // Dots per metre are whole: a whole number of dots per inch is taken exactly.
  const int dpi = qRound(dpm / kInchesPerMetre);
  return dots_per_metre(dpi) == dpm ? dpi / kMmPerInch : dpm / 1000.0;
}

}  // namespace platform
