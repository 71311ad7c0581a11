#include "platform/qt_print_surface.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPen>
#include <QPrinter>
#include <algorithm>
#include <cstdlib>

#include "platform/job_resolution.h"

namespace platform {

QtPrintSurface::QtPrintSurface(std::unique_ptr<QPrinter> printer, QString queue_name)
    : printer_(std::move(printer)), queue_name_(std::move(queue_name)) {
  // Label stock has no printable-area margins of its own: the layouts place
  // everything from the page's corner.
  printer_->setFullPage(true);
}

QtPrintSurface::~QtPrintSurface() {
  if (painter_) kill_doc();
}

std::unique_ptr<QtPrintSurface> QtPrintSurface::for_printer(const QString& printer_name) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setPrinterName(printer_name);
  return std::unique_ptr<QtPrintSurface>(new QtPrintSurface(std::move(printer), printer_name));
}

std::unique_ptr<QtPrintSurface> QtPrintSurface::for_pdf(const QString& path, int dpi) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(path);
  printer->setResolution(dpi);
  return std::unique_ptr<QtPrintSurface>(new QtPrintSurface(std::move(printer), QString()));
}

void QtPrintSurface::settle_resolution() const {
  if (resolution_settled_) return;
  resolution_settled_ = true;
  // Drawn in the printer's own dots, barcode modules land on whole dots and
  // device-dot positions mean what they say.
  if (!queue_name_.isEmpty())
    printer_->setResolution(job_resolution_dpi(read_queue_resolution(queue_name_)));
}

int QtPrintSurface::resolution_dpi() const {
  settle_resolution();
  return printer_->resolution();
}

double QtPrintSurface::px(double mm) const { return mm * resolution_dpi() / kMmPerInch; }

QFont QtPrintSurface::qfont() const {
  QFont f(font().name);
  f.setPointSizeF(font().size_pt > 0 ? font().size_pt : 1.0);
  f.setBold(font().bold);
  return f;
}

QFont QtPrintSurface::device_font(const QString& name, int height_px) const {
  QFont f(name);
  if (height_px != 0) f.setPixelSize(std::abs(height_px));
  return f;
}

double QtPrintSurface::text_width_mm(const QString& text) const {
  const int dpi = resolution_dpi();
  QFontMetricsF fm(qfont(), printer_.get());
  return fm.horizontalAdvance(text) * kMmPerInch / dpi;
}

double QtPrintSurface::text_ink_width_mm(const QString& text) const {
  const int dpi = resolution_dpi();
  QFontMetricsF fm(qfont(), printer_.get());
  return std::max(fm.horizontalAdvance(text), fm.tightBoundingRect(text).right()) * kMmPerInch /
         dpi;
}

QRectF QtPrintSurface::text_ink_rect_mm(const QString& text) const {
  const double mm_per_px = kMmPerInch / resolution_dpi();
  QFontMetricsF fm(qfont(), printer_.get());
  // The tight box is about the baseline; the cell's top is an ascent above it.
  const QRectF ink = fm.tightBoundingRect(text).translated(0, fm.ascent());
  if (ink.isEmpty()) return {};
  return {ink.x() * mm_per_px, ink.y() * mm_per_px, ink.width() * mm_per_px,
          ink.height() * mm_per_px};
}

double QtPrintSurface::text_height_mm() const {
  const int dpi = resolution_dpi();
  QFontMetricsF fm(qfont(), printer_.get());
  return fm.height() * kMmPerInch / dpi;
}

void QtPrintSurface::apply_page_size(int width_twips, int height_twips) {
  // ExactMatch: a fuzzy match would snap a label stock to a nearby standard size.
  const QPageSize size(QSizeF(width_twips / 20.0, height_twips / 20.0), QPageSize::Point,
                       QString(), QPageSize::ExactMatch);
  // Portrait keeps the size as given; a landscape layout would swap the sides.
  QPageLayout layout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
  layout.setMode(QPageLayout::FullPageMode);
  printer_->setPageLayout(layout);
}

void QtPrintSurface::do_begin_document() {
  failed_ = false;
  settle_resolution();
}

void QtPrintSurface::do_begin_page(int width_twips, int height_twips, bool first) {
  apply_page_size(width_twips, height_twips);
  if (first) {
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_.get())) {
      failed_ = true;
      painter_.reset();
      return;
    }
  } else if (painter_) {
    printer_->newPage();
  }
  if (painter_) {
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Barcodes must reach the page without JPEG compression.
    painter_->setRenderHint(QPainter::LosslessImageRendering, true);
  }
}

void QtPrintSurface::do_text(double x_mm, double y_mm, const QString& text, double x_scale) {
  if (!painter_) return;
  const QFont f = qfont();
  QFontMetricsF fm(f, printer_.get());
  painter_->save();
  painter_->setFont(f);
  painter_->setPen(Qt::black);
  // Condensed about the text's left edge: the start stays where it was put.
  painter_->translate(px(x_mm), px(y_mm) + fm.ascent());
  painter_->scale(x_scale, 1.0);
  painter_->drawText(QPointF(0, 0), text);
  painter_->restore();
}

void QtPrintSurface::do_rotated_text(int x_px, int y_px, const QString& text,
                                     const QString& font_name, int height_px,
                                     int escapement_tenths) {
  if (!painter_) return;
  const QFont f = device_font(font_name, height_px);
  const QFontMetricsF fm(f, printer_.get());
  painter_->save();
  painter_->setFont(f);
  painter_->setPen(Qt::black);
  // The painter's unit is the device dot (see px()), so pixel positions go
  // straight through; a positive Qt angle turns clockwise on the y-down page.
  painter_->translate(x_px, y_px);
  painter_->rotate(-escapement_tenths / 10.0);
  painter_->drawText(QPointF(0, fm.ascent()), text);
  painter_->restore();
}

void QtPrintSurface::do_picture(const QImage& picture, const QRectF& box_mm,
                                const QRectF& source_px) {
  if (!painter_ || picture.isNull()) return;
  const QRectF target(px(box_mm.x()), px(box_mm.y()), px(box_mm.width()), px(box_mm.height()));
  painter_->drawImage(target, picture, source_px);
}

void QtPrintSurface::do_fill(const QRectF& box_mm) {
  if (!painter_) return;
  // A rule box as thin as a zero-height box still prints one printer dot.
  const int dpi = resolution_dpi() > 0 ? resolution_dpi() : printer_->resolution();
  const double dot_mm = kMmPerInch / dpi;
  QRectF box = box_mm;
  if (box.width() < dot_mm) box.setWidth(dot_mm);
  if (box.height() < dot_mm) box.setHeight(dot_mm);
  painter_->fillRect(QRectF(px(box.x()), px(box.y()), px(box.width()), px(box.height())),
                     Qt::black);
}

void QtPrintSurface::do_line(double x1_mm, double y1_mm, double x2_mm, double y2_mm) {
  if (!painter_) return;
  QPen pen(Qt::black);
  pen.setWidthF(1.0);  // one device dot, as a thin rule
  pen.setCosmetic(true);
  painter_->setPen(pen);
  painter_->drawLine(QPointF(px(x1_mm), px(y1_mm)), QPointF(px(x2_mm), px(y2_mm)));
}

bool QtPrintSurface::do_end_document() {
  resolution_settled_ = false;
  if (!painter_) return !failed_;
  const bool ok = painter_->end();
  painter_.reset();
  return ok && !failed_;
}

void QtPrintSurface::do_abort_document() {
  resolution_settled_ = false;
  if (!painter_) return;
  printer_->abort();
  painter_->end();
  painter_.reset();
}

}  // namespace platform
