/*
 * Implements the recording printer, the fake printer system and the scripted dialogs. Every
 * drawing call on RecordingPrinter appends a PrintOp stamped by make with the current page, font
 * and page size, so tests read the calls back in order through ops, of_kind or texts. FakePrinters
 * gives each surface it opens the dpi, refused resolution and document end it holds at that
 * moment, and keeps a raw pointer to the surface while the caller owns it. ScriptedDialogs logs
 * each message and folder request and answers from its queues.
 */
#include "support/doubles.h"

#include <QRegularExpression>
#include <cstdlib>

namespace testing_support {

double RecordingPrinter::text_width_mm(const QString& text) const {
  // The counter is mutable so this const measurement can still record how much text was looked at.
  measured_characters += text.size();
  // Half an em per character: 4 characters at an em of E mm measure 2E mm, whatever the characters
  // are.
  return text.size() * platform::points_to_mm(font().size_pt) * 0.5;
}

double RecordingPrinter::text_height_mm() const {
  // Line height is a fixed 1.2 em, independent of the text.
  return platform::points_to_mm(font().size_pt) * 1.2;
}

QRectF RecordingPrinter::rotated_text_ink_px(const QString& text, const QString&,
                                            int height_px) const {
  // A text of blanks only has no ink and gives an empty rectangle.
  if (text.trimmed().isEmpty()) return {};
  // The height may be negative, so its magnitude is the em.
  const int em = std::abs(height_px);
  // Blanks before and after leave no ink.
  const qsizetype first = text.indexOf(QRegularExpression("\\S"));
  const qsizetype last = text.lastIndexOf(QRegularExpression("\\S"));
  // Example: "  ab " with height 20 gives first 2 and last 3, so x = 20, width = (3 + 1 - 2) × 10
  // = 20, and height = 20.
  return {first * em * 0.5, 0, (last + 1 - first) * em * 0.5, static_cast<double>(em)};
}

PrintOp RecordingPrinter::make(PrintOp::Kind kind) const {
  // The page, font and page size are captured at the call, so later font or page changes don't
  // alter ops already recorded.
  PrintOp op{kind};
  op.page = page_number();
  op.font = font();
  op.page_w_twips = page_width_twips();
  op.page_h_twips = page_height_twips();
  return op;
}

std::vector<PrintOp> RecordingPrinter::of_kind(PrintOp::Kind kind) const {
  std::vector<PrintOp> out;
  for (const PrintOp& op : ops)
    if (op.kind == kind) out.push_back(op);
  return out;
}

std::vector<QString> RecordingPrinter::texts() const {
  std::vector<QString> out;
  for (const PrintOp& op : ops)
    if (op.kind == PrintOp::Text) out.push_back(op.text);
  return out;
}

void RecordingPrinter::do_begin_document() { ops.push_back(make(PrintOp::BeginDocument)); }

void RecordingPrinter::do_begin_page(int, int, bool) { ops.push_back(make(PrintOp::BeginPage)); }

void RecordingPrinter::do_text(double x_mm, double y_mm, const QString& text, double x_scale) {
  PrintOp op = make(PrintOp::Text);
  op.x = x_mm;
  op.y = y_mm;
  op.text = text;
  op.x_scale = x_scale;
  ops.push_back(op);
}

void RecordingPrinter::do_rotated_text(int x_px, int y_px, const QString& text,
                                       const QString& font_name, int height_px,
                                       int escapement_tenths, platform::RotatedScale scale) {
  PrintOp op = make(PrintOp::RotatedText);
  op.x_px = x_px;
  op.y_px = y_px;
  op.text = text;
  op.face = font_name;
  op.height_px = height_px;
  op.escapement_tenths = escapement_tenths;
  op.x_scale = scale.run;
  op.across_scale = scale.across;
  ops.push_back(op);
}

void RecordingPrinter::do_picture(const QImage& picture, const QRectF& box_mm,
                                  const QRectF& source_px) {
  PrintOp op = make(PrintOp::Picture);
  op.x = box_mm.x();
  op.y = box_mm.y();
  op.w = box_mm.width();
  op.h = box_mm.height();
  op.picture = picture;
  op.source = source_px;
  ops.push_back(op);
}

void RecordingPrinter::do_line(double x1_mm, double y1_mm, double x2_mm, double y2_mm) {
  PrintOp op = make(PrintOp::Line);
  op.x = x1_mm;
  op.y = y1_mm;
  // A line reuses w and h for its second point, not for a size.
  op.w = x2_mm;
  op.h = y2_mm;
  ops.push_back(op);
}

void RecordingPrinter::do_fill(const QRectF& box_mm) {
  PrintOp op = make(PrintOp::FilledBox);
  op.x = box_mm.x();
  op.y = box_mm.y();
  op.w = box_mm.width();
  op.h = box_mm.height();
  ops.push_back(op);
}

bool RecordingPrinter::do_end_document() {
  ops.push_back(make(PrintOp::EndDocument));
  // Only NotSent reports failure; WaitsInQueue still counts as handed over.
  return ends_as != platform::DocumentEnd::NotSent;
}

void RecordingPrinter::do_abort_document() { ops.push_back(make(PrintOp::AbortDocument)); }

// The settings are copied at open time, so changing them afterwards affects only surfaces opened
// later.
std::unique_ptr<platform::PrintSurface> FakePrinters::open_surface(const QString& device_name) {
  auto surface = std::make_unique<RecordingPrinter>(device_name, dpi);
  surface->refused = refused_resolution;
  surface->ends_as = documents_end;
  surfaces.push_back(surface.get());
  return surface;
}

RecordingPrinter* FakePrinters::surface(const QString& device) const {
  for (RecordingPrinter* s : surfaces)
    if (s->device() == device) return s;
  return nullptr;
}

platform::MessageAnswer ScriptedDialogs::message(const QString& text,
                                                 platform::MessageButtons buttons,
                                                 platform::MessageIcon icon, const QString& title) {
  shown.push_back({text, buttons, icon, title});
  // An Ok-only box takes no scripted answer, so the answers queue lines up with the Yes/No
  // questions alone.
  if (buttons == platform::MessageButtons::Ok) return platform::MessageAnswer::Ok;
  // With no scripted answers left, every question is answered Yes.
  if (answers.empty()) return platform::MessageAnswer::Yes;
  const auto a = answers.front();
  answers.pop_front();
  return a;
}

std::optional<QString> ScriptedDialogs::pick_folder(const QString& caption, const QString&) {
  picker_captions.push_back(caption);
  // An empty queue means cancel; a queued std::nullopt also cancels, but only once.
  if (folders.empty()) return std::nullopt;
  auto f = folders.front();
  folders.pop_front();
  return f;
}

QStringList ScriptedDialogs::texts() const {
  QStringList out;
  for (const auto& m : shown) out << m.text;
  return out;
}

}  // namespace testing_support
