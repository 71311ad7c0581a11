#pragma once
// The printer object the label layouts draw on: page in twips, positions in
// millimetres, text at the top-left of its cell, pictures stretched into boxes.
// A page break is held back until something is drawn, so a new page followed
// by the end of the document prints no blank page.
#include <QImage>
#include <QRectF>
#include <QString>
#include <optional>

#include "platform/ink_rows.h"
#include "platform/units.h"

namespace platform {

// What became of a document at its end.
enum class DocumentEnd {
  Sent,          // the device has it
  WaitsInQueue,  // the queue took it but is paused: it prints once resumed
  NotSent,       // the output could not be produced; nothing went out
};

// How a turned text is condensed: along its run and across it (its cell's
// depth), each 1 as it stands and 0 when there is no room.
struct RotatedScale {
  double run = 1, across = 1;
  bool drawn() const { return run > 0 && across > 0; }
  bool operator==(const RotatedScale&) const = default;
};

struct PrintFont {
  QString name;
  double size_pt = 8.25;
  bool bold = false;
  bool operator==(const PrintFont&) const = default;
};

class PrintSurface {
 public:
  virtual ~PrintSurface() = default;

  // Custom stock; takes effect for the next page started.
  void set_page_size_twips(int width_twips, int height_twips);
  int page_width_twips() const { return page_w_twips_; }
  int page_height_twips() const { return page_h_twips_; }

  void set_font(const QString& name, double size_pt, bool bold) { font_ = {name, size_pt, bold}; }
  void set_font_name(const QString& name) { font_.name = name; }
  void set_font_size(double pt) { font_.size_pt = pt; }
  void set_font_bold(bool bold) { font_.bold = bold; }
  const PrintFont& font() const { return font_; }

  double current_x() const { return x_mm_; }
  double current_y() const { return y_mm_; }
  void set_current_x(double x_mm) { x_mm_ = x_mm; }
  void set_current_y(double y_mm) { y_mm_ = y_mm; }

  // Prints at the current position, then moves to the start of the next line.
  void print_text(const QString& text);
  // Prints with the top-left of the text cell at (x, y).
  void print_text_at(double x_mm, double y_mm, const QString& text);
  // As print_text_at, but a text whose ink would reach past max_width_mm is
  // narrowed (its characters condensed across, height and position kept) so
  // that its ink ends there: a substituted font must not run into a
  // barcode's quiet zone or the next label. Only the part of the text that
  // can reach that room prints (reaching). Returns the width printed.
  double print_text_within(double x_mm, double y_mm, const QString& text, double max_width_mm);
  // The factor by which print_text_within condenses that part of the text at
  // (x, y) for that room, in the current font: 1 when its ink fits, 0 when
  // there is no room.
  double narrowing_within(double x_mm, double y_mm, const QString& text,
                          double max_width_mm) const;
  // The start of a text that can print in a room room_mm wide in the current
  // font (platform::reaching_length): an ordinary text whole; of one that
  // would have to be condensed narrower than platform::kNarrowestScale, only
  // as much as fits at that. What lies past it is never measured or drawn.
  QString reaching(const QString& text, double room_mm) const;
  // Millimetres a device dot (the 96-dpi screen's for an unknown resolution).
  double dot_mm() const;
  virtual double text_width_mm(const QString& text) const = 0;
  virtual double text_height_mm() const = 0;
  // How far right of its start the text's ink reaches; a bold face at a
  // large size can pass its advance width. The advance width unless the
  // surface knows better.
  virtual double text_ink_width_mm(const QString& text) const { return text_width_mm(text); }
  // Where the text's ink lies, from the top-left of its cell, in the current
  // font and not narrowed; empty for a text that leaves no ink. The whole
  // cell unless the surface knows its glyphs.
  virtual QRectF text_ink_rect_mm(const QString& text) const;
  // Where the ink of the text printed at (x, y) and condensed across by
  // x_scale lands on the page, row by row, as the printer's dots take it;
  // one solid row, the box above, unless the surface knows its glyphs.
  virtual InkRows text_ink_rows_at(double x_mm, double y_mm, const QString& text,
                                   double x_scale = 1) const;

  // Text straight onto the device, placed in device dots from the page's
  // top-left corner: its reference point is the top-left of the first
  // character cell before the turn, and it runs escapement_tenths tenths of
  // a degree counter-clockwise from the page's x axis (900 or 4500: bottom to
  // top, the tops of the letters facing left). height_px is the character
  // height in dots, negative as a Windows font asks for it (the sign is not
  // read). Leaves the font and the print position alone.
  void print_rotated_text_px(int x_px, int y_px, const QString& text, const QString& font_name,
                             int height_px, int escapement_tenths);
  // As print_rotated_text_px, but a text whose ink would reach more than
  // max_run_px dots from its reference point along its run, or more than
  // max_across_px across it (the depth of its cell), is condensed that way
  // about its reference point to end there: the reference point never moves,
  // and the turned text of a long code, or one placed near its label's edge,
  // stays on its label. Only the start that can reach the run prints
  // (reaching_rotated). Nothing is drawn when either has no room.
  RotatedScale print_rotated_text_within(int x_px, int y_px, const QString& text,
                                         const QString& font_name, int height_px,
                                         int escapement_tenths, double max_run_px,
                                         double max_across_px);
  // How print_rotated_text_within condenses this text for that room.
  RotatedScale rotated_narrowing_within(const QString& text, const QString& font_name,
                                        int height_px, double max_run_px,
                                        double max_across_px) const;
  // The start of a turned text that can print in a run of run_px dots, as
  // reaching does for text across the page.
  QString reaching_rotated(const QString& text, const QString& font_name, int height_px,
                           double run_px) const;
  // Where a turned text's ink lies, before the turn and not condensed, in
  // dots from its reference point: x along its run, y across it from the top
  // of the cell. A side bearing or a trailing blank leaves no ink and takes no
  // room. Empty for a text that leaves no ink.
  virtual QRectF rotated_text_ink_px(const QString& text, const QString& font_name,
                                     int height_px) const = 0;
  // The same, condensed by scale as it prints: the box above condensed
  // about the reference point, unless the surface knows its glyphs.
  virtual QRectF rotated_text_ink_at(const QString& text, const QString& font_name, int height_px,
                                     RotatedScale scale) const;

  // The picture stretched into the box; source in the picture's pixels, or
  // the whole picture when null.
  void paint_picture(const QImage& picture, double x_mm, double y_mm, double w_mm, double h_mm,
                     const QRectF& source_px = {});
  void draw_line(double x1_mm, double y1_mm, double x2_mm, double y2_mm);
  void draw_box(double x1_mm, double y1_mm, double x2_mm, double y2_mm);
  // The box between two corners filled black; a box thinner than a device
  // dot still prints one dot.
  void fill_box(double x1_mm, double y1_mm, double x2_mm, double y2_mm);

  void new_page();
  // Ends the document; pages drawn so far go out, a pending break is dropped.
  DocumentEnd end_document();
  // As end_document; false when the output could not be produced.
  bool end_doc() { return end_document() != DocumentEnd::NotSent; }
  // Throws the document away.
  void kill_doc();

  // Device dots per inch of the job: the resolution it will print at, which
  // dot positions and whole-dot barcodes follow; 0 when not known.
  virtual int resolution_dpi() const = 0;
  // The resolution the device names for its next job when no label can be
  // drawn at it; nothing when the job can go on. A refused job must not start.
  virtual std::optional<QString> refused_resolution() const { return std::nullopt; }
  // Twips per device dot down the page; a device of unknown resolution is
  // taken as the 96-dpi screen.
  double twips_per_pixel_y() const;

  int pages_started() const { return pages_; }
  bool document_open() const { return open_; }

 protected:
  virtual void do_begin_document() = 0;
  virtual void do_begin_page(int width_twips, int height_twips, bool first) = 0;
  // x_scale: 1 for the font's own width, below 1 condensed.
  virtual void do_text(double x_mm, double y_mm, const QString& text, double x_scale) = 0;
  // scale: 1 each way for the font's own shape, below 1 condensed about the
  // reference point.
  virtual void do_rotated_text(int x_px, int y_px, const QString& text, const QString& font_name,
                               int height_px, int escapement_tenths, RotatedScale scale) = 0;
  virtual void do_picture(const QImage& picture, const QRectF& box_mm, const QRectF& source_px) = 0;
  virtual void do_line(double x1_mm, double y1_mm, double x2_mm, double y2_mm) = 0;
  virtual void do_fill(const QRectF& box_mm) = 0;
  virtual bool do_end_document() = 0;
  // Asked once do_end_document has sent a document: its queue is paused.
  virtual bool queue_paused() const { return false; }
  virtual void do_abort_document() = 0;

  int page_number() const { return pages_; }

 private:
  void ensure_page();
  // The narrowing of shown, the part of text that reaches the room, printed
  // at (x, y), by its ink.
  double shown_narrowing(double x_mm, double y_mm, const QString& text, const QString& shown,
                         double max_width_mm) const;
  // The same for a turned text: shown is the part that reaches its run.
  RotatedScale shown_rotated_narrowing(const QString& text, const QString& shown,
                                       const QString& font_name, int height_px, double max_run_px,
                                       double max_across_px) const;

  int page_w_twips_ = 9000;
  int page_h_twips_ = 2660;
  PrintFont font_;
  double x_mm_ = 0, y_mm_ = 0;
  bool open_ = false;
  bool break_pending_ = false;
  int pages_ = 0;
};

}  // namespace platform
