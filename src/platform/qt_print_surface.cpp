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

InkRows QtPrintSurface::text_ink_rows_mm(const QString& text) const {
  return kept(ink_rows_cache_, measure_key(text), [&] { return measure_ink_rows(text); });
}

InkRows QtPrintSurface::measure_ink_rows(const QString& text) const {
  // The glyphs' outlines filled as the printer fills them, sampled four times
  // per dot each way so that a row's ends are known to a quarter dot.
  constexpr int kSamplesPerDot = 4;
  // Filled a run of outlines at a time, about this many samples wide, each
  // in a picture of its own on the text's one grid of samples: Qt fills one
  // outline in time growing with the square of its width, and a long text
  // took minutes.
  constexpr int kRunSamples = 1024;
  QFont f(qfont(), printer_.get());
  f.setHintingPreference(QFont::PreferNoHinting);
  const QFontMetricsF fm(f, printer_.get());
  QPainterPath path;
  path.addText(0, fm.ascent(), f, text);
  const QRectF bounds = path.boundingRect();
  if (bounds.isEmpty()) return {};
  const QTransform to_samples = QTransform::fromScale(kSamplesPerDot, kSamplesPerDot);
  const QRect area = to_samples.mapRect(bounds).toAlignedRect();

  // Each row's first and last dark sample, counted from the area's left.
  struct Ends {
    int first = -1, last = -1;
  };
  std::vector<Ends> ends(static_cast<size_t>(area.height()));
  const auto fill_run = [&](const QPainterPath& run) {
    QRect part = to_samples.mapRect(run.boundingRect()).toAlignedRect();
    part.setTop(area.top());
    part.setBottom(area.bottom());
    if (part.isEmpty()) return;
    QImage samples(part.size(), QImage::Format_Grayscale8);
    samples.fill(255);
    {
      QPainter painter(&samples);
      painter.setRenderHint(QPainter::Antialiasing, false);
      painter.translate(-part.topLeft());
      painter.scale(kSamplesPerDot, kSamplesPerDot);
      painter.fillPath(run, Qt::black);
    }
    const int offset = part.left() - area.left();
    for (int y = 0; y < samples.height(); ++y) {
      const uchar* row = samples.constScanLine(y);
      int first = 0, last = samples.width() - 1;
      while (first <= last && row[first] >= 128) ++first;
      if (first > last) continue;
      while (row[last] >= 128) --last;
      Ends& e = ends[static_cast<size_t>(y)];
      if (e.first < 0 || offset + first < e.first) e.first = offset + first;
      e.last = std::max(e.last, offset + last);
    }
  };
  // The outlines in their order, a run ending at the start of a contour once
  // it is wide enough.
  QPainterPath run;
  run.setFillRule(path.fillRule());
  double run_left = 0;
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    if (e.isMoveTo()) {
      if (!run.isEmpty() && (e.x - run_left) * kSamplesPerDot > kRunSamples) {
        fill_run(run);
        run = QPainterPath();
        run.setFillRule(path.fillRule());
      }
      if (run.isEmpty()) run_left = e.x;
      run.moveTo(e);
    } else if (e.isLineTo()) {
      run.lineTo(e);
    } else {
      run.cubicTo(e, path.elementAt(i + 1), path.elementAt(i + 2));
      i += 2;
    }
  }
  fill_run(run);

  // In millimetres as InkRows::of_pixels gives the rows of the whole area.
  const double mm = kMmPerInch / resolution_dpi() / kSamplesPerDot;
  const QRectF box(area.x() * mm, area.y() * mm, area.width() * mm, area.height() * mm);
  const double sx = box.width() / area.width(), sy = box.height() / area.height();
  InkRows rows{box.top(), sy,
               std::vector<InkRows::Span>(ends.size(),
                                          InkRows::Span{std::numeric_limits<double>::infinity(),
                                                        -std::numeric_limits<double>::infinity()})};
  for (size_t y = 0; y < ends.size(); ++y)
    if (ends[y].first >= 0)
      rows.rows[y] = {box.left() + ends[y].first * sx, box.left() + (ends[y].last + 1) * sx};
  return rows;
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
