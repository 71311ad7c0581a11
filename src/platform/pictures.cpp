#include "platform/pictures.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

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

QImage bilevel_picture(const QImage& picture, QSize max_size) {
  if (picture.isNull()) return {};
  QImage grey;
  if (picture.hasAlphaChannel()) {
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, picture);
    grey = flat.convertToFormat(QImage::Format_Grayscale8);
  } else {
    grey = picture.convertToFormat(QImage::Format_Grayscale8);
  }
  if (!max_size.isEmpty() && (grey.width() > max_size.width() || grey.height() > max_size.height()))
    grey = grey.scaled(grey.size().boundedTo(max_size), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

  QImage out(grey.size(), QImage::Format_Mono);
  if (out.isNull()) return {};
  // Index 0 black, 1 white: the order Qt's PDF engine takes as plain bilevel.
  out.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  // Scaled down, it still spans what the picture spanned.
  out.setDotsPerMeterX(qRound(double(picture.dotsPerMeterX()) * out.width() / picture.width()));
  out.setDotsPerMeterY(qRound(double(picture.dotsPerMeterY()) * out.height() / picture.height()));
  const int width = grey.width(), height = grey.height();
  for (int y = 0; y < height; ++y) {
    const uchar* in = grey.constScanLine(y);
    uchar* bits = out.scanLine(y);
    // Eight dots a byte, the first in the high bit; a grey of 128 or more
    // has its high bit set, and that bit is the dot (1: white).
    int x = 0;
    for (; x + 8 <= width; x += 8) {
      const uchar* g = in + x;
      bits[x >> 3] = static_cast<uchar>((g[0] & 0x80) | (g[1] & 0x80) >> 1 | (g[2] & 0x80) >> 2 |
                                        (g[3] & 0x80) >> 3 | (g[4] & 0x80) >> 4 |
                                        (g[5] & 0x80) >> 5 | (g[6] & 0x80) >> 6 | g[7] >> 7);
    }
    if (x < width) {
      unsigned byte = 0;
      for (int k = 0; k < 8; ++k) byte = (byte << 1) | (x + k < width ? in[x + k] >> 7 : 0u);
      bits[x >> 3] = static_cast<uchar>(byte);
    }
  }
  return out;
}

QImage ink_alone(const QImage& picture) {
  QImage out = bilevel_picture(picture, {}).convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x)
      if (qRed(row[x]) != 0) row[x] = qRgba(255, 255, 255, 0);
  }
  return out;
}

double picture_px_per_mm(const QImage& picture) {
  const int dpm = picture.dotsPerMeterX();
  if (dpm <= 0) return kUnstatedPictureDpi / kMmPerInch;
  // Dots per metre are whole: a whole number of dots per inch is taken exactly.
  const int dpi = qRound(dpm / kInchesPerMetre);
  return dots_per_metre(dpi) == dpm ? dpi / kMmPerInch : dpm / 1000.0;
}

}  // namespace platform
