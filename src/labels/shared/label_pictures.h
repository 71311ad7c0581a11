#pragma once
// What every label family does with pictures: the EAN-13 symbol drawn on the
// window's hidden canvas, and logos and pictograms pasted from their left edge.
#include <QImage>
#include <QRectF>
#include <QString>

#include "labels/shared/label_ink.h"
#include "platform/units.h"

namespace platform {
class PictureSurface;
class PrintSurface;
}  // namespace platform

namespace labels::shared {

// The EAN-13 picture of the first 12 characters of txtbarra, without caption
// and one bar-height unit tall; raises barcodes::BarcodeError for a bad code.
const QImage& ean13_picture(platform::PictureSurface& Picture1, const QString& txtbarra,
                            float fator_correcao);

// Logos and pictograms are measured at their natural size, which follows from
// the resolution their file states (platform::load_picture); a label takes a
// fixed width of each from its left edge.
inline constexpr double kSource300Mm = 300;

// The picture from its left edge, source_mm of it at natural size stretched to
// the box. Where the source runs past the picture's right edge that part is
// blank: the picture keeps its scale and fills the box only partly. A null
// picture draws nothing.
// Returns the box the picture covers (empty for a null picture).
QRectF paste_logo(platform::PrintSurface& p, const QImage& picture, double x, double y, double w,
                  double h, double source_mm);

// Logos give way to every neighbour: the logo pasted as paste_logo does,
// made smaller about its top-left corner, its aspect kept, just as much as
// keeps its ink kInkClearanceMm clear of each neighbour given, as it will
// print (the ink of the texts and pictures beside and below it, the box and
// quiet zones of a symbol pasted after it) and short of right_mm, the
// label's edge. A logo whose ink meets none pastes as paste_logo pastes it.
// Returns where its ink landed, as the dots it may darken.
InkRows paste_logo_clear_of(platform::PrintSurface& p, const QImage& picture, double x, double y,
                            double w, double h, double source_mm, double right_mm,
                            Neighbours neighbours);

}  // namespace labels::shared
