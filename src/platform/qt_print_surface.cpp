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
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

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

}  // namespace

// Label stock has no printable-area margins of its own: the layouts place
// everything from the page's corner. No output file yet when path is empty.
std::unique_ptr<QPrinter> QtPrintSurface::pdf_printer(const QString& path, int dpi) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  if (!path.isEmpty()) printer->setOutputFileName(path);
  if (dpi > 0) printer->setResolution(dpi);
  printer->setFullPage(true);
  return printer;
}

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
  // Unhinted, as the outlines reach the page: the advances and boxes
  // measured are those of the glyphs placed.
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

QFont QtPrintSurface::device_font(const QString& name, int height_px) const {
  QFont f(name);
  if (height_px != 0) f.setPixelSize(std::abs(height_px));
  // Unhinted, as the printer fills the outlines: what is measured is what prints.
  f.setHintingPreference(QFont::PreferNoHinting);
  return QFont(f, printer_.get());
}

QString QtPrintSurface::measure_key(const QString& text) const {
  return QStringLiteral("%1|%2|%3|%4|")
             .arg(font().name)
             .arg(font().size_pt)
             .arg(font().bold)
             .arg(resolution_dpi()) +
         text;
}

namespace {

// A run of many items must not keep every text it measured.
constexpr qsizetype kCachedTexts = 1024;

// A turned text's measure before its turn is the same for every quarter turn.
constexpr int kMeasuredTurnTenths = 900;

// A text turned escapement_tenths tenths of a degree counter-clockwise on the
// page (y down) about its reference point, condensed about it. A quarter turn
// is exact: a cosine of 1e-17 would put a glyph a whole dot off once its
// origin is taken down to its dot.
Placement turned(int x_px, int y_px, int escapement_tenths, RotatedScale scale) {
  const double angle = escapement_tenths / 10.0 * M_PI / 180.0;
  const auto exact = [](double v) { return std::abs(v) < 1e-9 ? 0.0 : v; };
  const double c = exact(std::cos(angle)), s = exact(std::sin(angle));
  Placement at;
  at.origin = {double(x_px), double(y_px)};
  at.run_scale = scale.run;
  at.across_scale = scale.across;
  at.along = {c, -s};
  at.down = {s, c};
  return at;
}

template <typename Value, typename Measure>
const Value& kept(QHash<QString, Value>& cache, const QString& key, Measure&& measure) {
  if (const auto hit = cache.constFind(key); hit != cache.constEnd()) return *hit;
  if (cache.size() >= kCachedTexts) cache.clear();
  return *cache.insert(key, measure());
}

}  // namespace

double QtPrintSurface::advance_px(const QString& text) const {
  return kept(advance_cache_, measure_key(text), [&] {
    return QFontMetricsF(qfont(), printer_.get()).horizontalAdvance(text);
  });
}

QRectF QtPrintSurface::tight_px(const QString& text) const {
  return kept(tight_cache_, measure_key(text), [&] {
    return QFontMetricsF(qfont(), printer_.get()).tightBoundingRect(text);
  });
}

double QtPrintSurface::text_width_mm(const QString& text) const {
  return advance_px(text) * kMmPerInch / resolution_dpi();
}

double QtPrintSurface::text_ink_width_mm(const QString& text) const {
  return std::max(advance_px(text), tight_px(text).right()) * kMmPerInch / resolution_dpi();
}

QRectF QtPrintSurface::text_ink_rect_mm(const QString& text) const {
  const double mm_per_px = kMmPerInch / resolution_dpi();
  QFontMetricsF fm(qfont(), printer_.get());
  // The tight box is about the baseline; the cell's top is an ascent above it.
  const QRectF ink = tight_px(text).translated(0, fm.ascent());
  if (ink.isEmpty()) return {};
  return {ink.x() * mm_per_px, ink.y() * mm_per_px, ink.width() * mm_per_px,
          ink.height() * mm_per_px};
}

const GlyphLayout& QtPrintSurface::glyph_layout(const QFont& device_font,
                                                const QString& text) const {
  const QString key =
      device_font.key() + QLatin1Char('|') + QString::number(resolution_dpi()) + QLatin1Char('|') + text;
  return kept(layout_cache_, key, [&] { return lay_out(device_font, printer_.get(), text); });
}

PlacedText QtPrintSurface::placed(double x_mm, double y_mm, const QString& text,
                                  double x_scale) const {
  Placement at;
  at.origin = {px(x_mm), px(y_mm)};
  at.run_scale = x_scale;
  return place(glyph_layout(QFont(qfont(), printer_.get()), text), at);
}

InkRows QtPrintSurface::text_ink_rows_at(double x_mm, double y_mm, const QString& text,
                                         double x_scale) const {
  return glyph_ink_.rows(placed(x_mm, y_mm, text, x_scale), kMmPerInch / resolution_dpi());
}

QRectF QtPrintSurface::rotated_text_ink_px(const QString& text, const QString& font_name,
                                          int height_px) const {
  return rotated_text_ink_at(text, font_name, height_px, RotatedScale{});
}

QRectF QtPrintSurface::rotated_text_ink_at(const QString& text, const QString& font_name,
                                          int height_px, RotatedScale scale) const {
  // The dots its glyphs darken, placed as do_rotated_text places them about
  // a reference point on a whole dot, and taken back before the turn.
  const Placement at = turned(0, 0, kMeasuredTurnTenths, scale);
  const InkRows rows = glyph_ink_.rows(
      place(glyph_layout(device_font(font_name, height_px), text), at), 1.0);
  const QRectF page = rows.box();
  if (page.isEmpty()) return {};
  double run[2] = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  double across[2] = {run[0], run[1]};
  for (const QPointF& corner : {page.topLeft(), page.topRight(), page.bottomLeft(), page.bottomRight()}) {
    const double r = QPointF::dotProduct(corner, at.along), a = QPointF::dotProduct(corner, at.down);
    run[0] = std::min(run[0], r);
    run[1] = std::max(run[1], r);
    across[0] = std::min(across[0], a);
    across[1] = std::max(across[1], a);
  }
  return QRectF(QPointF(run[0], across[0]), QPointF(run[1], across[1]));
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
  painter_->save();
  painter_->setPen(ink_);
  // Condensed about the text's left edge: the start stays where it was put,
  // each glyph on the dot its ink was measured from.
  draw_placed(*painter_, placed(x_mm, y_mm, text, x_scale));
  painter_->restore();
}

void QtPrintSurface::do_rotated_text(int x_px, int y_px, const QString& text,
                                     const QString& font_name, int height_px,
                                     int escapement_tenths, RotatedScale scale) {
  if (!painter_) return;
  painter_->save();
  painter_->setPen(ink_);
  // Condensed about the reference point, which stays where it was put; the
  // painter's unit is the device dot (see px()), so the point goes straight
  // through.
  draw_placed(*painter_,
              place(glyph_layout(device_font(font_name, height_px), text),
                    turned(x_px, y_px, escapement_tenths, scale)));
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
