#include "platform/qt_print_surface.h"

#include <cups/cups.h>

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainterPath>
#include <QPen>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdlib>

#include "platform/job_resolution.h"

namespace platform {

namespace {

// Qt 6.4 writes each page's MediaBox in whole points, whatever the unit of
// its page size: a 1165-twip stock (58.25 pt) becomes 58 pt while the job's
// media says 58.25. Each box is rewritten to the page's exact size, its top
// edge kept where Qt drew from, with the same number of bytes so the file's
// cross-reference offsets still hold. False, and the PDF untouched, when its
// boxes do not match the pages begun.
bool fit_media_boxes(QByteArray& pdf, const std::vector<QSize>& page_twips) {
  static const QRegularExpression box(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])");
  const QString text = QString::fromLatin1(pdf);
  std::vector<QRegularExpressionMatch> boxes;
  for (auto it = box.globalMatch(text); it.hasNext();) boxes.push_back(it.next());
  if (boxes.size() != page_twips.size()) return false;
  QByteArray fitted = pdf;
  for (size_t i = 0; i < boxes.size(); ++i) {
    const auto& m = boxes[i];
    // Qt's page matrix puts the page's top at the height it wrote.
    const double top = m.captured(2).toDouble();
    const double width = page_twips[i].width() / 20.0;
    const double height = page_twips[i].height() / 20.0;
    const QString exact = QStringLiteral("0 %1 %2 %3")
                              .arg(QString::number(top - height, 'f', 2),
                                   QString::number(width, 'f', 2), QString::number(top, 'f', 2));
    const qsizetype length = m.capturedEnd(2) - m.capturedStart(1) + 4;  // from the first 0
    if (exact.size() > length) return false;
    fitted.replace(m.capturedStart(1) - 4, length, exact.leftJustified(length).toLatin1());
  }
  pdf = fitted;
  return true;
}

}  // namespace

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
  // Written as a PDF here and handed to CUPS as Qt's own CUPS output would
  // hand it, so that its pages can first be given the stock's exact size.
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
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

InkRows QtPrintSurface::text_ink_rows_mm(const QString& text) const {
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
  const QFontMetricsF fm(device_font(font_name, height_px), printer_.get());
  // Drawn with its cell's top at the reference point: the baseline an ascent below.
  const QRectF ink = fm.tightBoundingRect(text).translated(0, fm.ascent());
  if (ink.isEmpty()) return {};
  const double run_end = std::max(fm.horizontalAdvance(text), ink.right());
  return {ink.left(), ink.top(), run_end - ink.left(), ink.height()};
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
                                     int escapement_tenths, double run_scale) {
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
  // Condensed about the reference point: the start stays where it was put.
  painter_->scale(run_scale, 1.0);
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
  if (!painter_) {
    job_file_.reset();
    return !failed_;
  }
  const bool ok = painter_->end() && !failed_;
  painter_.reset();
  const bool finished = ok && finish_output();
  job_file_.reset();
  return finished;
}

bool QtPrintSurface::finish_output() {
  QFile pdf(printer_->outputFileName());
  if (!pdf.open(QIODevice::ReadWrite)) return false;
  QByteArray bytes = pdf.readAll();
  if (fit_media_boxes(bytes, page_twips_)) {
    pdf.seek(0);
    if (pdf.write(bytes) != bytes.size()) return false;
  }
  pdf.close();
  return queue_name_.isEmpty() || submit_to_queue();
}

bool QtPrintSurface::submit_to_queue() {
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
