#include "labels/shared/label_pictures.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "barcodes/ean13.h"
#include "labels/shared/barcode_paste.h"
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

namespace {

// The box a logo covers and the part of it taken: source_mm of it at natural
// size from its left edge, or all of it when it is narrower.
struct LogoPlace {
  QRectF box_mm, source_px;
};

LogoPlace logo_place(const QImage& picture, double x, double y, double w, double h,
                     double source_mm) {
  const double source_px = source_mm * platform::picture_px_per_mm(picture);
  const double taken_px = std::min<double>(source_px, picture.width());
  return {QRectF(x, y, w * taken_px / source_px, h), QRectF(0, 0, taken_px, picture.height())};
}

// Halvings of the scale searched for: well under a printer dot on a logo box.
constexpr int kScaleSteps = 12;

}  // namespace

QRectF paste_logo(platform::PrintSurface& p, const QImage& picture, double x, double y, double w,
                  double h, double source_mm) {
  if (picture.isNull()) return {};
  const LogoPlace at = logo_place(picture, x, y, w, h, source_mm);
  p.paint_picture(picture, at.box_mm.x(), at.box_mm.y(), at.box_mm.width(), at.box_mm.height(),
                  at.source_px);
  return at.box_mm;
}

InkRows paste_logo_clear_of(platform::PrintSurface& p, const QImage& picture, double x, double y,
                            double w, double h, double source_mm, double right_mm,
                            Neighbours neighbours) {
  if (picture.isNull()) return {};
  const LogoPlace at = logo_place(picture, x, y, w, h, source_mm);
  const InkRows ink = picture_ink_rows(picture, at.box_mm, at.source_px);
  const QPointF corner = at.box_mm.topLeft();
  // Both inks by the dots they may darken: a rasteriser may darken every dot
  // a picture's edge falls in, or put the logo a dot from its place, and the
  // gap must be white dots.
  const double dot_mm = p.dot_mm();
  std::vector<InkRows> others;
  for (const InkRows& n : neighbours) others.push_back(n.in_dots(dot_mm));
  const auto in_dots = [&](double scale) { return ink.scaled(corner, scale).as_pasted(dot_mm); };
  const auto clear = [&](double scale) {
    const InkRows scaled = in_dots(scale);
    if (!scaled.empty() && scaled.box().right() > right_mm - kInkClearanceMm) return false;
    for (const InkRows& n : others)
      if (scaled.meets(n, kInkClearanceMm)) return false;
    return true;
  };
  double scale = 1;
  if (!clear(1)) {
    double lo = 0, hi = 1;
    for (int i = 0; i < kScaleSteps; ++i) {
      const double mid = (lo + hi) / 2;
      (clear(mid) ? lo : hi) = mid;
    }
    scale = lo;
  }
  if (!(scale > 0)) return {};
  p.paint_picture(picture, corner.x(), corner.y(), at.box_mm.width() * scale,
                  at.box_mm.height() * scale, at.source_px);
  return in_dots(scale);
}

}  // namespace labels::shared
