#include "platform/qt_print_surface.h"

#include <cups/cups.h>
#include <malloc.h>

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainterPath>
#include <QPen>
#include <QPrinter>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdlib>

#include "platform/job_pdf.h"
#include "platform/job_resolution.h"
#include "platform/printers.h"

namespace platform {

namespace {

// Qt's PDF writer takes a 16 MiB buffer each time it compresses a stream,
// twice a page. Above glibc's default threshold that buffer is mapped and
// unmapped every time, its pages faulted in again: most of a long run's time
// went there. Kept on the heap it is reused, and only what is touched stays
// resident. Set once, before the first job.
void keep_page_buffers() {
  static const bool kept = [] {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    return true;
  }();
  (void)kept;
}

// A PDF printer for labels: the output file (none yet when empty) at dpi
// (Qt's own when 0). Label stock has no printable-area margins of its own:
// the layouts place everything from the page's corner.
std::unique_ptr<QPrinter> pdf_printer(const QString& path, int dpi) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  if (!path.isEmpty()) printer->setOutputFileName(path);
  if (dpi > 0) printer->setResolution(dpi);
  printer->setFullPage(true);
  return printer;
}

}  // namespace

QtPrintSurface::QtPrintSurface(std::unique_ptr<QPrinter> printer, QString queue_name)
    : printer_(std::move(printer)), queue_name_(std::move(queue_name)) {
  keep_page_buffers();
}

QtPrintSurface::~QtPrintSurface() {
  if (painter_) kill_doc();
}

std::unique_ptr<QtPrintSurface> QtPrintSurface::for_printer(const QString& printer_name) {
  // Written as a PDF here and handed to CUPS as Qt's own CUPS output would
  // hand it, so that its pages can first be given the stock's exact size.
  return std::unique_ptr<QtPrintSurface>(new QtPrintSurface(pdf_printer(QString(), 0), printer_name));
}

std::unique_ptr<QtPrintSurface> QtPrintSurface::for_pdf(const QString& path, int dpi) {
  return std::unique_ptr<QtPrintSurface>(new QtPrintSurface(pdf_printer(path, dpi), QString()));
}

void QtPrintSurface::settle_resolution() const {
  if (resolution_settled_) return;
  refused_resolution_.reset();
  // Drawn in the printer's own dots, barcode modules land on whole dots and
  // device-dot positions mean what they say.
  if (!queue_name_.isEmpty()) {
    const JobResolution job = job_resolution(read_queue_resolution(queue_name_));
    if (!job.dpi) {
      refused_resolution_ = job.refused;
      return;
    }
    printer_->setResolution(job.dpi);
  }
  resolution_settled_ = true;
}

int QtPrintSurface::resolution_dpi() const {
  settle_resolution();
  return printer_->resolution();
}

std::optional<QString> QtPrintSurface::refused_resolution() const {
  settle_resolution();
  return refused_resolution_;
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
  // Unhinted, as the printer fills the outlines: what is measured is what prints.
  f.setHintingPreference(QFont::PreferNoHinting);
  return QFont(f, printer_.get());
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

InkRows QtPrintSurface::text_ink_rows_mm(const QString& text) const {
  const QString key = QStringLiteral("%1|%2|%3|%4|")
                          .arg(font().name)
                          .arg(font().size_pt)
                          .arg(font().bold)
                          .arg(resolution_dpi()) +
                      text;
  if (const auto hit = ink_rows_cache_.constFind(key); hit != ink_rows_cache_.constEnd())
    return *hit;
  // A run of many items must not keep every text it measured.
  constexpr qsizetype kCachedTexts = 1024;
  if (ink_rows_cache_.size() >= kCachedTexts) ink_rows_cache_.clear();
  return ink_rows_cache_[key] = measure_ink_rows(text);
}

InkRows QtPrintSurface::measure_ink_rows(const QString& text) const {
  // The glyphs' outlines filled as the printer fills them, sampled four times
  // per dot each way so that a row's ends are known to a quarter dot.
  constexpr int kSamplesPerDot = 4;
  QFont f(qfont(), printer_.get());
  f.setHintingPreference(QFont::PreferNoHinting);
  const QFontMetricsF fm(f, printer_.get());
  QPainterPath path;
  path.addText(0, fm.ascent(), f, text);
  const QRectF bounds = path.boundingRect();
  if (bounds.isEmpty()) return {};
  const QRect area =
      QTransform::fromScale(kSamplesPerDot, kSamplesPerDot).mapRect(bounds).toAlignedRect();
  QImage samples(area.size(), QImage::Format_Grayscale8);
  samples.fill(255);
  {
    QPainter painter(&samples);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.translate(-area.topLeft());
    painter.scale(kSamplesPerDot, kSamplesPerDot);
    painter.fillPath(path, Qt::black);
  }
  const double mm = kMmPerInch / resolution_dpi() / kSamplesPerDot;
  return InkRows::of_pixels(samples, samples.rect(),
                            QRectF(area.x() * mm, area.y() * mm, area.width() * mm,
                                   area.height() * mm),
                            128);
}

QRectF QtPrintSurface::rotated_text_ink_px(const QString& text, const QString& font_name,
                                          int height_px) const {
  // The glyphs' outlines as the printer fills them, unhinted, with the cell's
  // top at the reference point: the baseline an ascent below.
  const QFont f = device_font(font_name, height_px);
  const QFontMetricsF fm(f, printer_.get());
  QPainterPath path;
  path.addText(0, fm.ascent(), f, text);
  const QRectF ink = path.boundingRect();
  return ink.isEmpty() ? QRectF() : ink;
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
  page_twips_.clear();
  settle_resolution();
}

void QtPrintSurface::do_begin_page(int width_twips, int height_twips, bool first) {
  apply_page_size(width_twips, height_twips);
  page_twips_.emplace_back(width_twips, height_twips);
  if (first) {
    if (!queue_name_.isEmpty()) {
      job_file_ = std::make_unique<QTemporaryFile>(QDir::tempPath() + "/etiquetas-XXXXXX.pdf");
      if (!job_file_->open()) {
        failed_ = true;
        return;
      }
      job_file_->close();
      printer_->setOutputFileName(job_file_->fileName());
    }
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
                                     int escapement_tenths, RotatedScale scale) {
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
  // Condensed about the reference point, which stays where it was put.
  painter_->scale(scale.run, scale.across);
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
  queue_paused_ = false;
  if (!painter_) {
    job_file_.reset();
    return !failed_;
  }
  const bool ended = painter_->end() && !failed_;
  painter_.reset();
  const bool finished = ended && finish_output();
  if (!finished) discard_output();
  job_file_.reset();
  return finished;
}

bool QtPrintSurface::finish_output() {
  QFile pdf(printer_->outputFileName());
  // Read and patched a chunk at a time: the job's PDF is never held whole.
  const bool whole = pdf.open(QIODevice::ReadWrite | QIODevice::Unbuffered) &&
                     fit_media_boxes(pdf, page_twips_) && pdf_is_whole(pdf);
  pdf.close();
  if (!whole || pdf.error() != QFileDevice::NoError) return false;
  return queue_name_.isEmpty() || submit_to_queue();
}

void QtPrintSurface::discard_output() {
  // A queue's job file goes with job_file_; a PDF output's own is removed here.
  if (queue_name_.isEmpty()) QFile::remove(printer_->outputFileName());
  // After one failed write Qt's PDF writer writes nothing more for the
  // printer's life, and still reports every document done.
  printer_ = pdf_printer(printer_->outputFileName(), printer_->resolution());
}

bool QtPrintSurface::submit_to_queue() {
  // A stopped queue holds the job: the operator must know to resume it.
  queue_paused_ = queue_stopped(queue_name_);
  // The options Qt's CUPS output gives a job: the page size's own key
  // ("Custom.450x58.25") and one side.
  const QByteArray media = printer_->pageLayout().pageSize().key().toUtf8();
  cups_option_t* options = nullptr;
  int count = cupsAddOption("media", media.constData(), 0, &options);
  count = cupsAddOption("sides", "one-sided", count, &options);
  const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, queue_name_.toLocal8Bit().constData(),
                                 QFile::encodeName(job_file_->fileName()).constData(), "", count,
                                 options);
  cupsFreeOptions(count, options);
  return job > 0;
}

void QtPrintSurface::do_abort_document() {
  resolution_settled_ = false;
  if (painter_) {
    printer_->abort();
    painter_->end();
    painter_.reset();
  }
  job_file_.reset();
}

}  // namespace platform
