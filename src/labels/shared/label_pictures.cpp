#include "labels/shared/label_pictures.h"

#include <algorithm>
#include <cstdint>

#include "barcodes/ean13.h"
#include "platform/picture_surface.h"
#include "platform/pictures.h"
#include "platform/print_surface.h"

namespace labels::shared {

namespace {
// The symbol is drawn one bar-height unit tall; the paste stretches it.
constexpr std::int16_t kBarHeightUnits = 1;
}  // namespace

const QImage& ean13_picture(platform::PictureSurface& Picture1, const QString& txtbarra,
                            float fator_correcao) {
  barcodes::DrawEAN13(Picture1, kBarHeightUnits, txtbarra.left(12), false, fator_correcao);
  return Picture1.picture();
}

QRectF paste_logo(platform::PrintSurface& p, const QImage& picture, double x, double y, double w,
                  double h, double source_mm) {
  if (picture.isNull()) return {};
  const double source_px = source_mm * platform::picture_px_per_mm(picture);
  const double taken_px = std::min<double>(source_px, picture.width());
  const QRectF box(x, y, w * taken_px / source_px, h);
  p.paint_picture(picture, box.x(), box.y(), box.width(), box.height(),
                  QRectF(0, 0, taken_px, picture.height()));
  return box;
}

}  // namespace labels::shared
