#include "labels/box_front/box_front_frame.h"

#include <algorithm>
#include <new>
#include <vector>

#include "barcodes/barcode_error.h"
#include "labels/box_front/box_front_pictures.h"
#include "labels/shared/label_ink.h"
#include "labels/shared/text_measure.h"
#include "platform/dialogs.h"
#include "platform/print_surface.h"
#include "platform/text_codec.h"
#include "platform/text_fit.h"
#include "labels/shared/barcode_paste.h"

namespace labels::box_front::frame {

namespace {

const QString kCalibri = QStringLiteral("Calibri");
const QString kFranklinMedium = QStringLiteral("Franklin Gothic Medium");
const QString kFranklinSemilight = QStringLiteral("Franklin Gothic Semilight");

constexpr double kSplitWidthMm = 32.0;
// The description's two lines, each at most the label's width.
constexpr double kDescriptionLinesMm = 2 * kLabelWidthMm;
constexpr double kFittedWidthMm = 30.0;
constexpr double kFittedStepPt = 0.05;
constexpr int kFittedMaxSteps = 250;
}  // namespace

void enter(Call& call, QString& m_promocao) {
  call.rn = platform::trim_blanks(call.ctx.txtsubsegmento).toUpper() == QLatin1String("RECEM NASCIDO");
  m_promocao.clear();
  call.ctx.fonte_etiqueta = kFranklinSemilight;
}

void clean_description(QString& m_descricao) {
  m_descricao.remove(QChar(13));
  m_descricao.remove(QChar(10));
}

void split_description(Call& call, const QString& m_descricao) {
  platform::PrintSurface& p = call.ctx.printer;
  p.set_font_name(call.ctx.fonte_etiqueta);
  p.set_font_size(7);
  // No more of it than can reach its two lines is split and printed.
  const QString descricao = p.reaching(m_descricao, kDescriptionLinesMm);
  const auto width = [&p](const QString& t) { return p.text_width_mm(t); };
  call.linha1 = descricao;
  call.linha2.clear();
  if (platform::prefix_within(descricao, kSplitWidthMm, width, descricao.size()) == descricao.size())
    return;
  const qsizetype n = shared::first_prefix_reaching(descricao, kSplitWidthMm, width);
  call.linha1 = descricao.left(n);
  call.linha2 = descricao.mid(n);
}

void hand_over_code(Call& call, const QString& m_codbar) {
  call.ctx.printer.set_font_bold(false);
  call.ctx.txtbarra = m_codbar;
}

double room_in_label(const Call& call, double x) {
  return call.X + kLabelWidthMm - labels::shared::kInkClearanceMm - x;
}

double room_before_ean13(const Call& call, double x) {
  const double quiet = call.ean.quiet_left_mm(labels::shared::kEan13QuietLeft);
  return std::min(quiet - labels::shared::kInkClearanceMm - x, room_in_label(call, x));
}

namespace {
const QString kRn = QStringLiteral("RN");
constexpr double kRnDx = 30, kRnDy = 28.6;
}  // namespace

void week_line(Call& call, bool bold, const QString& m_semana) {
  platform::PrintSurface& p = call.ctx.printer;
  // A long week stops short of the RN mark printed after it.
  labels::shared::InkRows rn;
  if (call.rn) {
    p.set_font(kCalibri, 12, true);
    rn = labels::shared::text_ink_rows(p, call.X + kRnDx, call.Y + kRnDy, kRn);
  }
  p.set_font(kCalibri, 8, bold);
  labels::shared::print_clear_of(p, call.X + 17, call.Y + 29.4, platform::trim_blanks(m_semana),
                                 call.X + kLabelWidthMm, {rn});
}

void rn_mark(Call& call) {
  if (!call.rn) return;
  platform::PrintSurface& p = call.ctx.printer;
  p.set_font(kCalibri, 12, true);
  p.print_text_at(call.X + kRnDx, call.Y + kRnDy, kRn);
}

void ean13_block(Call& call) {
  const QImage& picture =
      labels::shared::ean13_picture(call.ctx.Picture1, call.ctx.txtbarra, call.ctx.fator_correcao);
  call.ean = labels::shared::paste_barcode(call.ctx.printer, picture, call.X + 11.4, call.Y + 33, 35, 14);
}

void logo(Call& call, const QString& M_TIPO, const LogoBox& retail_box,
          labels::shared::Neighbours neighbours) {
  const bool brand = M_TIPO == QLatin1String("S");
  const QImage& picture = brand ? call.ctx.pctlogo2 : call.ctx.pctlogo1;
  const LogoBox box = brand ? LogoBox{2.5, 0, 38, 10} : retail_box;
  const double source_mm = brand ? kBrandSourceMm : kRetailSourceMm;
  labels::shared::paste_logo_clear_of(call.ctx.printer, picture, call.X + box.dx, call.Y + box.dy,
                                      box.w, box.h, source_mm, call.X + kLabelWidthMm, neighbours);
}

FittedLine fit_line(Call& call, const QString& field, double start_pt, Anchor anchor, double dy) {
  if (platform::trim_blanks(field).isEmpty()) return {};
  platform::PrintSurface& p = call.ctx.printer;
  // Each size is computed from the start so 250 steps do not drift; the size
  // never goes to zero or below.
  std::vector<double> sizes{start_pt};
  for (int steps = 0; steps < kFittedMaxSteps; ++steps) {
    const double next = start_pt - (steps + 1) * kFittedStepPt;
    if (next <= 0) break;
    sizes.push_back(next);
  }
  // No more of the field than can reach the line at its smallest size.
  p.set_font(kFranklinMedium, sizes.back(), true);
  const QString text = p.reaching(field, kFittedWidthMm);
  const int k = platform::first_fitting(static_cast<int>(sizes.size()), [&](int i) {
    p.set_font(kFranklinMedium, sizes[i], true);
    return p.text_width_mm(text) <= kFittedWidthMm;
  });
  p.set_font(kFranklinMedium, sizes[k], true);
  const double x = anchor == Anchor::Centred ? call.X + 19.5 - p.text_width_mm(text) / 2 : call.X + 2;
  return {text, x, call.Y + dy, sizes[k], true};
}

namespace {
// Fitted, the text's advance is 30 mm or less, and its ink may pass that by
// as far as its glyphs overhang their advance; a text too long for the
// smallest size is narrowed to that width instead.
double fitted_width(const platform::PrintSurface& p, const FittedLine& line) {
  return kFittedWidthMm + std::max(0.0, p.text_ink_width_mm(line.text) - p.text_width_mm(line.text));
}
}  // namespace

labels::shared::InkRows fitted_ink(Call& call, const FittedLine& line) {
  if (!line.shown) return {};
  platform::PrintSurface& p = call.ctx.printer;
  p.set_font(kFranklinMedium, line.pt, true);
  return labels::shared::text_ink_within(
      p, line.x, line.y, line.text,
      std::min(fitted_width(p, line), room_in_label(call, line.x)));
}

void print_fitted(Call& call, const FittedLine& line) {
  if (!line.shown) return;
  platform::PrintSurface& p = call.ctx.printer;
  p.set_font(kFranklinMedium, line.pt, true);
  // A long one stops short of the size picture beside it.
  labels::shared::print_clear_of(p, line.x, line.y, line.text, call.X + kLabelWidthMm, {call.size},
                                 fitted_width(p, line));
}

namespace {
constexpr double kBandDx = 35, kBandDy = 18.7;
}  // namespace

QRectF band_ink(Call& call, bool bold, const QString& m_bandeira) {
  platform::PrintSurface& p = call.ctx.printer;
  p.set_font(kFranklinMedium, 7, bold);
  // As much of it as band_line can print.
  const double x = call.X + kBandDx;
  return labels::shared::text_ink(p, x, call.Y + kBandDy,
                                  p.reaching(m_bandeira, call.X + kLabelWidthMm - x));
}

void band_line(Call& call, bool bold, const QString& m_bandeira) {
  platform::PrintSurface& p = call.ctx.printer;
  p.set_font(kFranklinMedium, 7, bold);
  call.band = labels::shared::print_clear_of(p, call.X + kBandDx, call.Y + kBandDy, m_bandeira,
                                             call.X + kLabelWidthMm);
  p.set_font_bold(false);
}

void detail_lines(Call& call, bool bold, const QString& m_codigo, const QString& m_cor) {
  platform::PrintSurface& p = call.ctx.printer;
  const double x = call.X + 2.3;
  const QString cor = platform::trim_blanks(m_cor);
  const bool one_line = platform::trim_blanks(call.linha2).isEmpty();
  // A long line stops short of the band and the price beside it.
  const auto line = [&](double dy, const QString& text) {
    labels::shared::print_clear_of(p, x, call.Y + dy, text, call.X + kLabelWidthMm,
                                   {call.band, call.price[0], call.price[1], call.price[2],
                                    call.price[3], call.size});
  };
  p.set_font(kFranklinMedium, 7, true);
  line(one_line ? 19 : 18, m_codigo);
  p.set_font_bold(bold);
  line(21, call.linha1);
  if (one_line) {
    line(24, cor);
  } else {
    line(24, call.linha2);
    line(27, cor);
  }
}

void barcode_digits(Call& call, std::initializer_list<DigitGroup> groups) {
  platform::PrintSurface& p = call.ctx.printer;
  p.set_font_bold(false);
  p.set_font_size(7);
  // Each group stays clear of the next guard bars (start, centre, end: 0, 45
  // and 92 modules from the first bar) and of the right quiet zone.
  const labels::shared::PastedBarcode& ean = call.ean;
  const double m = ean.module_mm, first_bar = ean.bars_mm.left();
  const double limits[] = {first_bar, first_bar + 45 * m, first_bar + 92 * m,
                           ean.bars_mm.right() + labels::shared::kEan13QuietRight * m};
  for (const DigitGroup& g : groups) {
    const double x = call.X + g.dx;
    double room = room_in_label(call, x);
    if (!ean.bars_mm.isEmpty()) {
      for (double limit : limits) {
        if (limit > x) {
          room = std::min(room, limit - labels::shared::kInkClearanceMm - x);
          break;
        }
      }
    }
    p.print_text_within(x, call.Y + 39.5, call.ctx.txtbarra.mid(g.first - 1, g.count), room);
  }
}

namespace {

// Runtime-style number for a failure that carries none of its own.
constexpr std::int32_t kErrOutOfMemory = 7;

void show_error(platform::Dialogs& dialogs, std::int32_t number, const QString& description) {
  if (number <= 0) return;
  dialogs.message(QString::number(number) + QLatin1Char('-') + description,
                  platform::MessageButtons::Ok, platform::MessageIcon::None);
}

}  // namespace

void reporting_errors(platform::Dialogs& dialogs, const std::function<void()>& body) {
  try {
    body();
  } catch (const barcodes::BarcodeError& e) {
    show_error(dialogs, e.number(), e.description());
  } catch (const std::bad_alloc&) {
    show_error(dialogs, kErrOutOfMemory, QStringLiteral("Out of memory"));
  } catch (const std::exception& e) {
    show_error(dialogs, barcodes::kErrInvalidCall, QString::fromLocal8Bit(e.what()));
  }
}

}  // namespace labels::box_front::frame
