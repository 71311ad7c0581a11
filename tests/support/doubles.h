#pragma once
// Test doubles of the platform services: a printer that records every drawing
// operation with its page, millimetre position and font; a printer list;
// message boxes and a folder picker that answer from a script.
#include <QImage>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

#include "platform/dialogs.h"
#include "platform/printers.h"

namespace testing_support {

struct PrintOp {
  enum Kind { BeginDocument, BeginPage, Text, Picture, Line, EndDocument, AbortDocument, RotatedText, FilledBox };
  Kind kind;
  int page = 0;
  double x = 0, y = 0;  // mm; for a line its first point, for a picture or filled box its box
  double w = 0, h = 0;  // mm: picture box size, or the line's second point (w = x2, h = y2)
  QString text;
  double x_scale = 1;  // Text, RotatedText: below 1 when narrowed (along the run) to its room
  double across_scale = 1;  // RotatedText: below 1 when condensed across its run
  platform::PrintFont font;
  QImage picture;
  QRectF source;
  int page_w_twips = 0, page_h_twips = 0;
  // RotatedText: device-dot position and the font it was given (text above).
  int x_px = 0, y_px = 0;
  QString face;
  int height_px = 0, escapement_tenths = 0;
};

// Text is measured as if every character were half an em wide, so layouts
// that measure text can be tested exactly.
class RecordingPrinter : public platform::PrintSurface {
 public:
  explicit RecordingPrinter(QString device = QStringLiteral("recording"), int dpi = 203)
      : device_(std::move(device)), dpi_(dpi) {}

  double text_width_mm(const QString& text) const override;
  double text_height_mm() const override;
  // A turned text's cell is one character height across; its run half a
  // height per character, as for text_width_mm, its ink from the first
  // character that is not blank to the last.
  QRectF rotated_text_ink_px(const QString& text, const QString& font_name,
                             int height_px) const override;
  int resolution_dpi() const override { return dpi_; }
  std::optional<QString> refused_resolution() const override { return refused; }

  const QString& device() const { return device_; }
  // What the printer names for its next job when that is refused.
  std::optional<QString> refused;
  // What becomes of each document at its end.
  platform::DocumentEnd ends_as = platform::DocumentEnd::Sent;
  std::vector<PrintOp> ops;
  // Characters measured so far: how much of a long text was looked at.
  mutable qsizetype measured_characters = 0;
  // Operations of one kind, in order.
  std::vector<PrintOp> of_kind(PrintOp::Kind kind) const;
  std::vector<QString> texts() const;

 protected:
  void do_begin_document() override;
  void do_begin_page(int width_twips, int height_twips, bool first) override;
  void do_text(double x_mm, double y_mm, const QString& text, double x_scale) override;
  void do_rotated_text(int x_px, int y_px, const QString& text, const QString& font_name,
                       int height_px, int escapement_tenths, platform::RotatedScale scale) override;
  void do_picture(const QImage& picture, const QRectF& box_mm, const QRectF& source_px) override;
  void do_line(double x1_mm, double y1_mm, double x2_mm, double y2_mm) override;
  void do_fill(const QRectF& box_mm) override;
  bool do_end_document() override;
  bool queue_paused() const override { return ends_as == platform::DocumentEnd::WaitsInQueue; }
  void do_abort_document() override;

 private:
  PrintOp make(PrintOp::Kind kind) const;
  QString device_;
  int dpi_;
};

class FakePrinters : public platform::PrinterSystem {
 public:
  FakePrinters(QStringList names = {}, std::optional<QString> default_name = std::nullopt)
      : names(std::move(names)), default_name(std::move(default_name)) {}

  platform::PrinterList list_printers() const override {
    if (!answering) return {{}, std::nullopt, false};
    return {names, default_name};
  }
  QStringList installed_printers() const override { return list_printers().names; }
  std::optional<QString> default_printer() const override { return list_printers().default_name; }
  std::optional<QStringList> printer_fonts() const override { return fonts; }

  QStringList names;
  std::optional<QString> default_name;
  std::optional<QStringList> fonts = QStringList{};
  int dpi = 203;  // resolution of the surfaces opened from then on
  std::optional<QString> refused_resolution;  // refused by the surfaces opened from then on
  // How the documents of the surfaces opened from then on end.
  platform::DocumentEnd documents_end = platform::DocumentEnd::Sent;
  bool answering = true;  // false: the printing system is down
  // The recording surface of each device that was drawn on, by first use.
  std::vector<RecordingPrinter*> surfaces;
  RecordingPrinter* surface(const QString& device) const;

 protected:
  std::unique_ptr<platform::PrintSurface> open_surface(const QString& device_name) override;
};

struct ShownMessage {
  QString text;
  platform::MessageButtons buttons;
  platform::MessageIcon icon;
  QString title;
};

class ScriptedDialogs : public platform::Dialogs {
 public:
  platform::MessageAnswer message(const QString& text, platform::MessageButtons buttons,
                                  platform::MessageIcon icon, const QString& title) override;
  std::optional<QString> pick_folder(const QString& caption, const QString& start_folder) override;
  void set_busy(bool busy) override { busy_calls.push_back(busy); }

  std::vector<ShownMessage> shown;
  std::deque<platform::MessageAnswer> answers;      // Yes/No answers, in order; Yes when empty
  std::deque<std::optional<QString>> folders;       // picker answers; cancel when empty
  std::vector<QString> picker_captions;
  std::vector<bool> busy_calls;
  QStringList texts() const;
};

}  // namespace testing_support
