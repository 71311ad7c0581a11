#pragma once
// Reads a PDF back the way a printer would: page sizes from pdfinfo and pages
// rasterised without smoothing by pdftoppm, or by Ghostscript, which CUPS's
// filters print with (it places pasted pictures where the layout put them;
// poppler at times a dot or two to the left).
#include <QImage>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <vector>

namespace testing_support {

// Page sizes in millimetres.
std::vector<QSizeF> pdf_page_sizes_mm(const QString& pdf_path);
enum class Rasteriser { Poppler, Ghostscript };
// Every page as a greyscale picture at the given resolution.
std::vector<QImage> rasterise_pdf(const QString& pdf_path, int dpi,
                                  Rasteriser by = Rasteriser::Poppler);
// The dark dots of a rasterised page inside rect, as a box (null when none).
QRect ink_box(const QImage& page, const QRect& rect);
// The dark dots inside rect split at every column that has none, as boxes
// from left to right.
std::vector<QRect> ink_runs_across(const QImage& page, const QRect& rect);

}  // namespace testing_support
