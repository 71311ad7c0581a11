#pragma once
// The print surface over QPrinter: a CUPS queue by name, or a PDF file.
#include <QColor>
#include <QFont>
#include <QHash>
#include <QPainter>
#include <QSize>
#include <QString>
#include <memory>
#include <vector>

#include "platform/placed_text.h"
#include "platform/print_surface.h"

class QPrinter;
class QTemporaryFile;

namespace platform {

class QtPrintSurface : public PrintSurface {
 public:
  // Output to the installed printer of this name (the caller checks it exists),
  // drawn in the dots of the resolution each job will print at.
  static std::unique_ptr<QtPrintSurface> for_printer(const QString& printer_name);
  // Output to a PDF file drawn at its own resolution.
  static std::unique_ptr<QtPrintSurface> for_pdf(const QString& path, int dpi = 600);
  ~QtPrintSurface() override;

  double text_width_mm(const QString& text) const override;
  double text_height_mm() const override;
  double text_ink_width_mm(const QString& text) const override;
  QRectF text_ink_rect_mm(const QString& text) const override;
  InkRows text_ink_rows_at(double x_mm, double y_mm, const QString& text,
                           double x_scale = 1) const override;
  QRectF rotated_text_ink_px(const QString& text, const QString& font_name,
                             int height_px) const override;
  QRectF rotated_text_ink_at(const QString& text, const QString& font_name, int height_px,
                             RotatedScale scale) const override;
  int resolution_dpi() const override;
  std::optional<QString> refused_resolution() const override;

 protected:
  QtPrintSurface(std::unique_ptr<QPrinter> printer, QString queue_name);
  // A PDF printer for labels at dpi (Qt's own when 0), writing to path.
  static std::unique_ptr<QPrinter> pdf_printer(const QString& path, int dpi);
  // The colour texts are drawn in from now on: black on the stock; a check
  // of the page tells each text's dots apart by a colour of its own.
  void set_text_ink(const QColor& ink) { ink_ = ink; }

  void do_begin_document() override;
  void do_begin_page(int width_twips, int height_twips, bool first) override;
  void do_text(double x_mm, double y_mm, const QString& text, double x_scale) override;
  void do_rotated_text(int x_px, int y_px, const QString& text, const QString& font_name,
                       int height_px, int escapement_tenths, RotatedScale scale) override;
  void do_picture(const QImage& picture, const QRectF& box_mm, const QRectF& source_px) override;
  void do_line(double x1_mm, double y1_mm, double x2_mm, double y2_mm) override;
  void do_fill(const QRectF& box_mm) override;
  bool do_end_document() override;
  bool queue_paused() const override { return queue_paused_; }
  void do_abort_document() override;

 private:
  // Draws at the resolution the next job on the queue will print at.
  void settle_resolution() const;
  QFont qfont() const;
  QFont device_font(const QString& name, int height_px) const;
  double px(double mm) const;
  // The text laid out in a font for the printer, and a text in the current
  // font placed on the page's dots as do_text draws it.
  const GlyphLayout& glyph_layout(const QFont& device_font, const QString& text) const;
  PlacedText placed(double x_mm, double y_mm, const QString& text, double x_scale) const;
  // What the caches are keyed by: the font, the resolution and the text.
  QString measure_key(const QString& text) const;
  // A text's advance and tight box in device pixels, in the current font.
  double advance_px(const QString& text) const;
  QRectF tight_px(const QString& text) const;
  void apply_page_size(int width_twips, int height_twips);
  // Gives the written PDF's pages the stock's exact sizes, checks that it is
  // whole, then hands a queue's job to CUPS.
  bool finish_output();
  bool submit_to_queue();
  // A document that did not go out leaves no file, and a fresh printer.
  void discard_output();

  std::unique_ptr<QPrinter> printer_;
  // Each label of a run measures the same texts again: their glyphs, each
  // glyph's dots, their advance and their tight box, by font, resolution and
  // text.
  mutable QHash<QString, GlyphLayout> layout_cache_;
  mutable GlyphInk glyph_ink_;
  mutable QHash<QString, double> advance_cache_;
  mutable QHash<QString, QRectF> tight_cache_;
  // The CUPS queue; empty for PDF output, whose resolution is fixed.
  QString queue_name_;
  // Asked once per job: the queue's settings may change between jobs.
  mutable bool resolution_settled_ = false;
  // What the queue named when no label can be drawn at it; asked again each
  // time, so a queue put right prints without a restart.
  mutable std::optional<QString> refused_resolution_;
  std::unique_ptr<QPainter> painter_;
  bool failed_ = false;
  // Each page begun in this document, in twips.
  std::vector<QSize> page_twips_;
  // A queue's job as written, until CUPS has it.
  std::unique_ptr<QTemporaryFile> job_file_;
  // The queue was stopped when the last job was handed to it.
  bool queue_paused_ = false;
  QColor ink_ = Qt::black;
};

}  // namespace platform
