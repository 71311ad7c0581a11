/*
 * Copies a picture's pixels to and from a PixelArray of blue-green-red records, packing each
 * supported format by hand. GetBitmapPixels checks the format, decodes row by row into a fresh
 * array and hands that array over only at the end. SetBitmapPixels checks bpp and size, picks the
 * target format, encodes into a new QImage and then replaces pic with it. At 8 bits both routines
 * go through palette_of: reading looks up by index, writing picks the nearest colour.
 */
#include "barcodes/bitmap_pixels.h"

#include "barcodes/barcode_error.h"

#include <cstring>
#include <limits>

namespace barcodes {

namespace {

const QString kGetSource = QStringLiteral("DDBHelper.GetBitmapPixels");
const QString kSetSource = QStringLiteral("DDBHelper.SetBitmapPixels");
const QString kPaletteSource = QStringLiteral("DDBHelper.MatchColorPalette");

// Get and Set both raise through this, so the source is always the Get routine's name.
[[noreturn]] void raise_bits_per_pixel(std::int16_t bpp) {
  throw BarcodeError(kErrBitsPerPixel, kGetSource,
                     QStringLiteral("Invalid number of bits per pixel: ") + QString::number(bpp));
}

[[noreturn]] void raise_palette(const QString& source) {
  throw BarcodeError(kErrPalette, source, QStringLiteral("Error matching bitmap palette"));
}

// 32-bit formats held as one native QRgb word per pixel.
bool is_qrgb32(QImage::Format f) {
  return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
}

// 32-bit formats held as the bytes red, green, blue, alpha.
bool is_rgba_bytes(QImage::Format f) {
  return f == QImage::Format_RGBX8888 || f == QImage::Format_RGBA8888 ||
         f == QImage::Format_RGBA8888_Premultiplied;
}

// The colours an 8-bit picture's bytes index: its colour table, or the grey
// ramp of a greyscale picture.
QList<QRgb> palette_of(const QImage& pic) {
  // Grayscale8 has no colour table, so index i is given the grey qRgb(i, i, i); an Indexed8 table
  // may hold fewer than 256 colours.
  if (pic.format() == QImage::Format_Grayscale8) {
    QList<QRgb> ramp(256);
    for (int i = 0; i < 256; ++i) ramp[i] = qRgb(i, i, i);
    return ramp;
  }
  return pic.colorTable();
}

// Distance is squared RGB distance, at most 3 x 255 x 255 = 195075. The strict < keeps the lowest
// index on a tie, and an empty palette gives 0. With black and white, grey 200 is 120000 from
// black and 9075 from white, so it gets index 1.
std::uint8_t nearest_index(const QList<QRgb>& palette, const PixelBGR& p) {
  int best = 0;
  long best_distance = std::numeric_limits<long>::max();
  for (int i = 0; i < palette.size() && i < 256; ++i) {
    const long dr = qRed(palette[i]) - p.Red;
    const long dg = qGreen(palette[i]) - p.Green;
    const long db = qBlue(palette[i]) - p.Blue;
    const long d = dr * dr + dg * dg + db * db;
    if (d < best_distance) {
      best_distance = d;
      best = i;
    }
  }
  return static_cast<std::uint8_t>(best);
}

std::uint16_t read_word(const uchar* line, int x) {
  // The low byte comes first: bytes 0x1F, 0x7C give 0x7C1F.
  return static_cast<std::uint16_t>(line[2 * x] | (line[2 * x + 1] << 8));
}

void write_word(uchar* line, int x, unsigned w) {
  line[2 * x] = static_cast<uchar>(w & 0xFF);
  line[2 * x + 1] = static_cast<uchar>((w >> 8) & 0xFF);
}

// The format a picture is written in at bpp: its own when that has bpp bits.
QImage::Format target_format(const QImage& pic, std::int16_t bpp) {
  // raise_palette and raise_bits_per_pixel never return, so no case falls into the next. An
  // Indexed8 picture with an empty colour table raises kErrPalette here.
  const QImage::Format f = pic.format();
  switch (bpp) {
    case 8:
      if (f == QImage::Format_Grayscale8 || (f == QImage::Format_Indexed8 && !pic.colorTable().isEmpty()))
        return f;
      raise_palette(kSetSource);
    case 15:
      return QImage::Format_RGB555;
    case 16:
      return QImage::Format_RGB16;
    case 24:
      return (f == QImage::Format_BGR888 || f == QImage::Format_RGB888) ? f : QImage::Format_BGR888;
    case 32:
      return (is_qrgb32(f) || is_rgba_bytes(f)) ? f : QImage::Format_RGB32;
    default:
      raise_bits_per_pixel(bpp);
  }
}

}  // namespace

// Qt gives both the 5-5-5 and the 5-6-5 format a depth of 16, so the format tells them apart;
// RGB888 gives 24 and ARGB32 gives 32.
std::int16_t bits_per_pixel(const QImage& pic) {
  switch (pic.format()) {
    case QImage::Format_RGB555:
      return 15;
    case QImage::Format_RGB16:
      return 16;
    default:
      return static_cast<std::int16_t>(pic.depth());
  }
}

void GetBitmapPixels(const QImage& pic, PixelArray& pixels, std::int16_t& bpp) {
  // bpp is set before the format is checked, so the caller has it even when the error is raised.
  bpp = bits_per_pixel(pic);
  const QImage::Format f = pic.format();
  const bool supported = (bpp == 8 && (f == QImage::Format_Indexed8 || f == QImage::Format_Grayscale8)) ||
                         bpp == 15 || bpp == 16 ||
                         (bpp == 24 && (f == QImage::Format_BGR888 || f == QImage::Format_RGB888)) ||
                         (bpp == 32 && (is_qrgb32(f) || is_rgba_bytes(f)));
  if (!supported) raise_bits_per_pixel(bpp);

  const int W = pic.width();
  const int H = pic.height();
  const QList<QRgb> palette = bpp == 8 ? palette_of(pic) : QList<QRgb>();
  PixelArray out(W, H);
  for (int y = 0; y < H; ++y) {
    const uchar* line = pic.constScanLine(y);
    if (f == QImage::Format_BGR888) {
      // The bytes already stand as blue, green, red: copy the row whole.
      if (W > 0) std::memcpy(&out(0, y), line, static_cast<size_t>(W) * sizeof(PixelBGR));
      continue;
    }
    for (int x = 0; x < W; ++x) {
      PixelBGR& p = out(x, y);
      switch (bpp) {
        case 8: {
          const int index = line[x];
          // Only an Indexed8 table shorter than 256 entries can fail here, because the grey ramp
          // covers every byte value.
          if (index >= palette.size()) raise_palette(kPaletteSource);
          p = {static_cast<std::uint8_t>(qBlue(palette[index])), static_cast<std::uint8_t>(qGreen(palette[index])),
               static_cast<std::uint8_t>(qRed(palette[index]))};
          break;
        }
        case 15: {
          // 0x7C1F gives blue 31, green 0, red 31: blue is the low five bits, green the next five,
          // and red whatever lies above them.
          const unsigned w = read_word(line, x);
          p = {static_cast<std::uint8_t>(w % 32), static_cast<std::uint8_t>((w / 32) % 32),
               static_cast<std::uint8_t>(w / 1024)};
          break;
        }
        case 16: {
          const unsigned w = read_word(line, x);
          p = {static_cast<std::uint8_t>(w % 32), static_cast<std::uint8_t>((w / 32) % 64),
               static_cast<std::uint8_t>(w / 2048)};
          break;
        }
        case 24:  // RGB888
          // RGB888 stores red first, so the bytes are reversed into blue, green, red.
          p = {line[3 * x + 2], line[3 * x + 1], line[3 * x]};
          break;
        default:  // 32
          if (is_qrgb32(f)) {
            const QRgb c = reinterpret_cast<const QRgb*>(line)[x];
            p = {static_cast<std::uint8_t>(qBlue(c)), static_cast<std::uint8_t>(qGreen(c)),
                 static_cast<std::uint8_t>(qRed(c))};
          } else {
            p = {line[4 * x + 2], line[4 * x + 1], line[4 * x]};
          }
          break;
      }
    }
  }
  // The array is replaced only after every row has been decoded, so a raised error leaves the
  // caller's pixels as they were.
  pixels = std::move(out);
}

void GetBitmapPixels(const platform::PictureSurface& pic, PixelArray& pixels, std::int16_t& bpp) {
  GetBitmapPixels(pic.image(), pixels, bpp);
}

void SetBitmapPixels(QImage& pic, std::int16_t bpp, PixelArray& pixels) {
  const int W = pixels.width();
  const int H = pixels.height();
  // Checks run in this order: bpp, then size, then the palette inside target_format. A null
  // picture passes them only with a 0 x 0 array, and is then left as it is.
  if (bpp != 8 && bpp != 15 && bpp != 16 && bpp != 24 && bpp != 32) raise_bits_per_pixel(bpp);
  // Rows only line up when the picture has the array's size.
  if (pic.width() != W || pic.height() != H)
    throw BarcodeError(kErrPixelArraySize, kSetSource,
                       QStringLiteral("Pixel array size differs from the bitmap size"));
  const QImage::Format f = target_format(pic, bpp);
  if (pic.isNull()) return;

  // A fresh image is filled and swapped into pic only at the end; pic's resolution is carried over
  // to it.
  QImage out(W, H, f);
  out.setDotsPerMeterX(pic.dotsPerMeterX());
  out.setDotsPerMeterY(pic.dotsPerMeterY());
  QList<QRgb> palette;
  if (bpp == 8) {
    palette = palette_of(pic);
    // Indexed8 output copies pic's table so that each index keeps its colour; Grayscale8 takes no
    // table.
    if (f == QImage::Format_Indexed8) out.setColorTable(palette);
  }
  for (int y = 0; y < H; ++y) {
    uchar* line = out.scanLine(y);
    // This also zeroes the padding at the end of each line: a 3-pixel row at 24 bits has 9 data
    // bytes in a 12-byte line.
    std::memset(line, 0, static_cast<size_t>(out.bytesPerLine()));
    if (f == QImage::Format_BGR888) {
      if (W > 0) std::memcpy(line, &pixels(0, y), static_cast<size_t>(W) * sizeof(PixelBGR));
      continue;
    }
    for (int x = 0; x < W; ++x) {
      PixelBGR& p = pixels(x, y);
      switch (bpp) {
        case 8:
          line[x] = nearest_index(palette, p);
          break;
        case 15:
          // Clamping writes back into pixels itself. Red 31, Green 0, Blue 31 packs to 31744 + 31
          // = 0x7C1F, which the reader splits the same way.
          if (p.Red > 31) p.Red = 31;
          if (p.Green > 31) p.Green = 31;
          if (p.Blue > 31) p.Blue = 31;
          write_word(line, x, p.Blue + 32u * p.Green + 1024u * p.Red);
          break;
        case 16:
          if (p.Red > 31) p.Red = 31;
          if (p.Green > 63) p.Green = 63;
          if (p.Blue > 31) p.Blue = 31;
          write_word(line, x, p.Blue + 32u * p.Green + 2048u * p.Red);
          break;
        case 24:  // RGB888
          line[3 * x] = p.Red;
          line[3 * x + 1] = p.Green;
          line[3 * x + 2] = p.Blue;
          break;
        default:  // 32; Qt reads a zero fourth byte as transparent
          if (is_qrgb32(f)) {
            reinterpret_cast<QRgb*>(line)[x] = qRgb(p.Red, p.Green, p.Blue);
          } else {
            line[4 * x] = p.Red;
            line[4 * x + 1] = p.Green;
            line[4 * x + 2] = p.Blue;
            line[4 * x + 3] = 0xFF;
          }
          break;
      }
    }
  }
  pic = out;
}

void SetBitmapPixels(platform::PictureSurface& pic, std::int16_t bpp, PixelArray& pixels) {
  QImage image = pic.image();
  SetBitmapPixels(image, bpp, pixels);
  // If SetBitmapPixels raises, set_image is never reached and the surface keeps its old picture.
  pic.set_image(image);
}

}  // namespace barcodes
