#pragma once
// The steps both box-front labels share. Each label runs them in its own
// order with its own values; positions are offsets from the label origin.
#include <QRectF>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "labels/box_front/box_front.h"
#include "labels/shared/barcode_paste.h"
#include "labels/shared/label_ink.h"
#include "labels/shared/label_pictures.h"
#include "labels/shared/print_state.h"
#include "platform/units.h"

namespace labels::box_front::frame {

// What one call keeps: the RN flag, the description lines, the label origin.
struct Call {
  explicit Call(BoxFrontContext& context) : ctx(context) {}
  BoxFrontContext& ctx;
  bool rn = false;
  QString linha1, linha2;
  float X = 0, Y = 0;
  labels::shared::PastedBarcode ean;  // the current label's EAN-13, once pasted
  // Where the current label's band and price texts landed, once printed: the
  // detail lines keep clear of their ink.
  labels::shared::InkRows band;
  std::array<labels::shared::InkRows, 4> price{};
  labels::shared::InkRows size;  // the size picture's ink, once pasted
};

// Width of one label of the stock; nothing of a label may reach the next.
inline constexpr double kLabelWidthMm = 40;

// Room for a text starting at x: up to the label's right edge.
double room_in_label(const Call& call, double x);
// Room for a text starting at x beside the bars: up to the EAN-13's left
// quiet zone (the symbol's own digits excepted).
double room_before_ean13(const Call& call, double x);

struct LogoBox {
  double dx, dy, w, h;  // mm from the origin
};

enum class Anchor { Centred, Left };

struct DigitGroup {
  int first;  // 1-based character of txtbarra
  int count;
  double dx;
};

// RN flag, no promotion, the label font.
void enter(Call& call, QString& m_promocao);
// Line breaks out of the description.
void clean_description(QString& m_descricao);
// Line 1 up to the first character that reaches 32 mm, line 2 the rest; of a
// long description only the start that can reach the two lines.
void split_description(Call& call, const QString& m_descricao);

// The labels of the call under the two-across protocol, the page advance
// after each; per_label draws at call.X, call.Y.
template <typename PerLabel>
void for_each_label(Call& call, std::int16_t m_qte, PerLabel&& per_label) {
  const labels::shared::TwoAcrossMargins margins{call.ctx.estado.margem_fc_col1,
                                            call.ctx.estado.margem_fc_col2,
                                            call.ctx.estado.margem_fc_topo};
  labels::shared::imprime_duas_colunas(m_qte, call.ctx.estado.coluna_atual, margins, call.ctx.printer,
                                  [&](const labels::shared::LabelOrigin& origin) {
                                    call.X = origin.x_mm;
                                    call.Y = origin.y_mm;
                                    call.band = {};
                                    call.price = {};
                                    call.size = {};
                                    per_label();
                                  });
}

void hand_over_code(Call& call, const QString& m_codbar);
void week_line(Call& call, bool bold, const QString& m_semana);
void rn_mark(Call& call);
void ean13_block(Call& call);
// The logo gives way to the texts and pictures beside and below it (their ink
// as they will print) and stays on the label: made smaller about its corner
// when its ink would meet theirs or pass the label's edge.
void logo(Call& call, const QString& M_TIPO, const LogoBox& retail_box,
          labels::shared::Neighbours neighbours);

// How much of each logo the labels take from its left edge.
inline constexpr double kBrandSourceMm = labels::shared::kSource300Mm;
inline constexpr double kRetailSourceMm = 355;
// A fitted text line: where the field's text goes and the size it takes,
// falling in 0.05 pt steps until the text measures 30 mm or less; not shown
// for a blank field. Of a long field, the text is the start that can reach
// the line at its smallest size. Leaves the printer's font at that size.
struct FittedLine {
  QString text;
  double x = 0, y = 0, pt = 0;
  bool shown = false;
};
FittedLine fit_line(Call& call, const QString& field, double start_pt, Anchor anchor, double dy);
// Where its ink lands: within the line's 30 mm and the label.
labels::shared::InkRows fitted_ink(Call& call, const FittedLine& line);
// Prints it; a long one stops short of the size picture's ink beside it.
void print_fitted(Call& call, const FittedLine& line);
// Where band_line will put the band's ink.
QRectF band_ink(Call& call, bool bold, const QString& m_bandeira);
void band_line(Call& call, bool bold, const QString& m_bandeira);
void detail_lines(Call& call, bool bold, const QString& m_codigo, const QString& m_cor);
void barcode_digits(Call& call, std::initializer_list<DigitGroup> groups);

// For the layouts that catch their own errors: runs body, and an error it
// raises ends it with "number-description" in a message box (none for the
// drawers' negative numbers).
void reporting_errors(platform::Dialogs& dialogs, const std::function<void()>& body);

}  // namespace labels::box_front::frame
