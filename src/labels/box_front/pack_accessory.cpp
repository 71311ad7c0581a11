#include "labels/box_front/pack_accessory.h"

#include <QFile>
#include <algorithm>
#include <new>

#include "barcodes/barcode_error.h"
#include "barcodes/code128.h"
#include "barcodes/rotate_picture.h"
#include "labels/box_front/box_front_frame.h"
#include "labels/box_front/pack_accessory_numbers.h"
#include "orders/pack_loader.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/picture_surface.h"
#include "platform/print_surface.h"
#include "platform/text_codec.h"
#include "labels/shared/barcode_paste.h"

namespace labels::box_front {

namespace {

const QString kSource = QStringLiteral("Imprime_40_45_2_PackAcessorio");
const QString kCalibri = QStringLiteral("Calibri");
const QString kDefaultWidthText = QStringLiteral("25");

// 1.2 bar-height units as the drawer's 16-bit whole number.
constexpr std::int16_t kBarHeightUnits = 1;
// A quarter turn counter-clockwise: the symbol's start at the bottom.
constexpr std::int16_t kStandingAngle = 270;

// The description's lines are measured and printed in this font.
void set_description_font(platform::PrintSurface& p, const QString& fonte_etiqueta) {
  p.set_font(fonte_etiqueta, 9, true);
}

// The description fitted to its rows in the printer's font: of a long one,
// no more than can reach all its rows is wrapped.
std::optional<FittedDescription> fit_in_rows(platform::PrintSurface& p, const QString& descricao,
                                             std::int16_t largura_mm) {
  const double largura = largura_mm > 0 ? largura_mm : kDefaultDescriptionWidthMm;
  return fit_description(p.reaching(descricao, kDescriptionRows * largura), largura_mm,
                         [&p](const QString& t) { return p.text_width_mm(t); });
}

void print_label(PackAccessoryContext& ctx, const QString& M_TIPO, const QString& m_descricao,
                 const QString& m_codigomaterial, const QString& m_codbar, int n,
                 const QString& N) {
  platform::PrintSurface& p = ctx.printer;
  const labels::shared::LabelOrigin origin = labels::shared::origem_da_etiqueta(
      ctx.estado.coluna_atual,
      {ctx.estado.margem_fc_col1, ctx.estado.margem_fc_col2, ctx.estado.margem_fc_topo});
  const float X = origin.x_mm, Y = origin.y_mm;

  barcodes::DrawCode128(ctx.pictacessorio, kBarHeightUnits, m_codbar, false);
  barcodes::RotatePicture(ctx.pictacessorio, ctx.pictacessorio2, kStandingAngle);
  const StandingBarcodeBox& box = kStandingBarcodeBoxMm;
  const labels::shared::PastedBarcode bars = labels::shared::place_barcode_vertical(
      p, ctx.pictacessorio2.picture(), X + box.dx, Y + box.dy, box.width, box.height);
  // The logo keeps clear of the bars' box and quiet zones, pasted after it;
  // its ink is what the turned code keeps clear of.
  const labels::shared::InkRows keep_clear = labels::shared::InkRows::solid(
      bars.keep_clear_mm(labels::shared::kCode128Quiet));
  const labels::shared::InkRows logo =
      M_TIPO == QLatin1String("S")
          ? labels::shared::paste_logo_clear_of(p, ctx.pctlogo2, X + 2.5, Y - 2, 38, 10,
                                                frame::kBrandSourceMm, X + frame::kLabelWidthMm,
                                                {keep_clear})
          : labels::shared::paste_logo_clear_of(p, ctx.pctlogo1, X + 2, Y, 30, 6,
                                                frame::kRetailSourceMm, X + frame::kLabelWidthMm,
                                                {keep_clear});
  labels::shared::paint_barcode(p, ctx.pictacessorio2.picture(), bars);
  printCodeUC(ctx, X, Y, ctx.estado.coluna_atual, {logo});

  // The texts left of the standing bars are narrowed short of them.
  const double x = X + 1;
  const double bars_left = bars.bars_mm.isEmpty() ? bars.box_mm.left() : bars.bars_mm.left();
  const double room = std::min(bars_left, X + frame::kLabelWidthMm) - labels::shared::kInkClearanceMm - x;

  p.set_font(kCalibri, ctx.chklog ? 10 : 12, true);
  p.print_text_within(x, Y + 8.5, platform::trim_blanks(m_codigomaterial), room);

  if (ctx.chklog && !settings::to_number(ctx.txtmax)) ctx.txtmax = kDefaultWidthText;
  const std::int16_t largura = description_width(ctx.chklog, ctx.txtmax);
  set_description_font(p, ctx.fonte_etiqueta);
  const std::optional<FittedDescription> description = fit_in_rows(p, m_descricao, largura);
  // No room for every word: the label stops here, as one with no slot left.
  if (!description)
    throw barcodes::BarcodeError(barcodes::kErrSubscriptOutOfRange, kSource,
                                 QStringLiteral("Subscript out of range"));
  p.set_font(kCalibri, 9, true);
  for (int i = 0; i < kDescriptionRows; ++i) {
    const QString line =
        i < description->lines.size() ? platform::trim_blanks(description->lines[i]) : QString();
    // Condensed by the description's factor, and short of the bars.
    const double natural = std::max(p.text_width_mm(line), p.text_ink_width_mm(line));
    p.print_text_within(x, Y + 14 + 4 * i, line, std::min(room, description->scale * natural));
  }

  p.set_font(kCalibri, 12, true);
  p.print_text_within(x, Y + 30, QStringLiteral("PACK: ") + ctx.lblqtepack, room);

  p.set_font(kCalibri, 9, true);
  p.print_text_within(x, Y + 35, volume_text(n, N), room);
}

}  // namespace

QString pack_sem_codigo_uc(int n) { return QStringLiteral("Pack %1 sem código UC").arg(n); }

QString volume_text(int n, const QString& N) {
  const qsizetype digits = N.size();
  if (digits >= 2 && digits <= 4) {
    const QString padded = QStringLiteral("%1").arg(std::abs(n), static_cast<int>(digits), 10,
                                                     QLatin1Char('0'));
    return (n < 0 ? QStringLiteral("-") : QString()) + padded + QLatin1Char('/') + N;
  }
  // The sign place: a blank before a number that is not negative.
  return (n < 0 ? QString() : QStringLiteral(" ")) + QString::number(n) + QLatin1Char('/') + N;
}

namespace {

struct Wrapped {
  QStringList lines;
  bool word_too_wide = false;  // a word that alone measures more than the line
};

Wrapped wrap(const QString& descricao, double largura_mm, const shared::TextWidthMm& width_mm) {
  Wrapped wrapped;
  QStringList& lines = wrapped.lines;
  if (descricao.isEmpty()) return wrapped;
  // Each word is measured once and the line's width summed; only near the
  // limit is the line itself measured, where kerning could tip the choice.
  constexpr double kMeasureLineWithinMm = 0.5;
  // Two blanks in a row give an empty word, which adds one blank to the line.
  const QStringList words = descricao.split(QLatin1Char(' '));
  qsizetype k = 0;  // next word
  QString c;        // the line being built
  double c_width = 0;
  while (k < words.size()) {
    const QString piece = words[k] + QLatin1Char(' ');
    double width = c_width + width_mm(piece);
    if (width > largura_mm - kMeasureLineWithinMm) width = width_mm(c + piece);
    if (width <= largura_mm) {
      c += piece;
      c_width = width;
      ++k;
      continue;
    }
    // Too wide even alone: it takes a line of its own.
    if (c.isEmpty()) {
      ++k;
      wrapped.word_too_wide = true;
    }
    lines << (c.isEmpty() ? piece : c);
    c.clear();
    c_width = 0;
  }
  if (!c.isEmpty()) lines << c;
  return wrapped;
}

}  // namespace

QStringList wrap_description(const QString& descricao, double largura_mm,
                             const shared::TextWidthMm& width_mm) {
  return wrap(descricao, largura_mm, width_mm).lines;
}

std::optional<FittedDescription> fit_description(const QString& descricao, std::int16_t largura_mm,
                                                 const shared::TextWidthMm& width_mm) {
  const double largura = largura_mm > 0 ? largura_mm : kDefaultDescriptionWidthMm;
  // Wrapped at the width the factor brings back to the line's: every line,
  // the one of a word wider than the line too, within it and in the rows.
  const auto fitting = [&](double scale) -> std::optional<FittedDescription> {
    Wrapped w = wrap(descricao, largura / scale, width_mm);
    if (w.word_too_wide || w.lines.size() > kDescriptionRows) return std::nullopt;
    return FittedDescription{std::move(w.lines), scale};
  };
  if (auto as_it_stands = fitting(1)) return as_it_stands;
  std::optional<FittedDescription> fitted = fitting(kDescriptionFloor);
  if (!fitted) return std::nullopt;
  // The wider the lines, the fewer, and the fewer words too wide for them:
  // the largest factor that fits lies between the floor and 1. Twenty
  // halvings leave under a millionth.
  double too_wide = 1;
  for (int i = 0; i < 20; ++i) {
    const double scale = (fitted->scale + too_wide) / 2;
    if (auto f = fitting(scale))
      fitted = std::move(f);
    else
      too_wide = scale;
  }
  return fitted;
}

std::int16_t description_width(bool chklog, const QString& txtmax) {
  if (!chklog || !settings::to_number(txtmax)) return kDefaultDescriptionWidthMm;
  return pack_numbers::whole<std::int16_t>(txtmax, kSource);
}

bool description_fits(platform::PrintSurface& printer, QString m_descricao, bool chklog,
                      const QString& txtmax) {
  std::int16_t largura = 0;
  try {
    largura = description_width(chklog, txtmax);
  } catch (const barcodes::BarcodeError&) {
    return true;
  }
  frame::clean_description(m_descricao);
  const platform::PrintFont font = printer.font();
  set_description_font(printer, kCalibri);
  const bool fits = fit_in_rows(printer, m_descricao, largura).has_value();
  printer.set_font(font.name, font.size_pt, font.bold);
  return fits;
}

void Imprime_40_45_2_PackAcessorio(PackAccessoryContext& ctx, const QString& M_TIPO,
                                   QString& m_descricao, const QString& m_codigomaterial,
                                   QString& m_codbar, const QString& /*m_qtd*/,
                                   std::int16_t /*m_qtepack*/, const QString& /*m_bandeira*/,
                                   const QString& volInicial, const QString& volFinal) {
  platform::EmptyLogFile log;
  frame::reporting_errors(ctx.dialogs, [&] {
    if (ctx.chklog) log.open(platform::join_path(ctx.program_folder, QStringLiteral("Erro.log")));
    ctx.fonte_etiqueta = kCalibri;
    ctx.printer.set_font_name(ctx.fonte_etiqueta);
    frame::clean_description(m_descricao);
    const QString N = QString::number(ctx.cmb_vol11_count);
    const int primeiro = pack_numbers::whole<std::int16_t>(volInicial, kSource);
    const int ultimo = pack_numbers::whole<std::int16_t>(volFinal, kSource);

    for (int n = primeiro; n <= ultimo; ++n) {
      const orders::CodigosPack codigos = orders::ret_codPackAcessorio(
          ctx.List1, QString::number(n), ctx.txtcodigomaterial, ctx.txtdescricaopack);
      ctx.txtuc = codigos.txtuc;
      ctx.lblqtepack = codigos.lblqtepack;
      m_codbar = platform::trim_blanks(ctx.txtuc);
      // Not a volume of this material: nothing printed, the column unmoved.
      if (platform::trim_blanks(ctx.lblqtepack).isEmpty()) continue;
      if (m_codbar.isEmpty()) {
        ctx.dialogs.message(pack_sem_codigo_uc(n),
                            platform::MessageButtons::Ok, platform::MessageIcon::None);
        continue;
      }
      print_label(ctx, M_TIPO, m_descricao, m_codigomaterial, m_codbar, n, N);
      // After the label, unlike the box-front layouts.
      labels::shared::avanca_coluna(ctx.estado.coluna_atual);
      labels::shared::fecha_etiqueta(ctx.estado.coluna_atual, ctx.printer);
    }
  });
}

PackAccessorySurfaces::PackAccessorySurfaces()
    : pictacessorio_(std::make_unique<platform::PictureSurface>(kPictacessorioWidthTwips,
                                                                kPictacessorioHeightTwips)),
      pictacessorio2_(std::make_unique<platform::PictureSurface>(kPictacessorio2WidthTwips,
                                                                 kPictacessorio2HeightTwips)) {}

PackAccessorySurfaces::~PackAccessorySurfaces() = default;

}  // namespace labels::box_front
