#include <algorithm>
#include <cmath>
#include <new>

#include "barcodes/barcode_error.h"
#include "labels/box_front/box_front.h"
#include "labels/box_front/box_front_frame.h"
#include "labels/box_front/box_front_pictures.h"
#include "labels/shared/label_ink.h"
#include "labels/shared/size_text.h"
#include "platform/dialogs.h"
#include "platform/pictures.h"
#include "platform/print_surface.h"
#include "platform/text_codec.h"

namespace labels::box_front {

namespace {

// The part of a picture pasted into a box at x, w mm wide, left of `limit`.
double room_in_box(double x, double w, double limit) { return std::clamp((limit - x) / w, 0.0, 1.0); }

void reference_step(frame::Call& call, const QString& m_referencia) {
  constexpr double dx = 2.4, w = 11.5;
  const double x = call.X + dx;
  // Beside the bars: the reference stays short of the quiet zone, where it
  // may print.
  const double room = room_in_box(
      x, w,
      labels::shared::InkRows::pasted_within(x + frame::room_before_ean13(call, x),
                                             call.ctx.printer.dot_mm()));
  const QImage& picture = reference_picture(call.ctx.pictureReferencia, m_referencia, room);
  call.ctx.printer.paint_picture(picture, x, call.Y + 29.5, w, 10.5);
}

// Where the size picture goes: laid out before the logo, which gives way to
// its ink, and pasted after it.
struct SizePlace {
  const QImage* picture = nullptr;  // none: nothing pasted
  QRectF pasted, source;
};

SizePlace lay_out_size(frame::Call& call, const QString& m_tamanho, const QRectF& band) {
  // A blank size leaves pictureNumero as the last size drew it.
  const labels::shared::SizeText size = labels::shared::size_text(m_tamanho);
  if (size.place == 0) return {};
  struct Box {
    double dx, dy, w, h;
  };
  static constexpr Box kBoxes[] = {{23, -2.5, 18.5, 23.5}, {20, -2.5, 18.5, 23.5}, {20, -1, 21, 30}};
  const Box& box = kBoxes[size.place - 1];
  // The box may reach past the label's edge; the size stays inside it,
  // where it may print.
  const double x = call.X + box.dx;
  const double room = room_in_box(
      x, box.w,
      labels::shared::InkRows::pasted_within(x + frame::room_in_label(call, x),
                                             call.ctx.printer.dot_mm()));
  const QImage& picture = size_picture(call.ctx.pictureNumero, size.text, room);
  QRectF pasted(x, call.Y + box.dy, box.w, box.h);
  int rows = picture.height();
  // The band beside its foot keeps its place: a size whose tail reaches under
  // the band is cut short above the band's ink.
  if (!band.isEmpty() && rows > 0) {
    const double row_mm = box.h / rows;
    const int first = static_cast<int>(
        std::floor((band.top() - labels::shared::kInkClearanceMm - pasted.top()) / row_mm));
    const QRectF tail = labels::shared::picture_ink_rows(picture, pasted)
                            .in_rows(pasted.top() + std::max(0, first) * row_mm, pasted.bottom());
    if (first < rows && !tail.isEmpty() &&
        tail.right() > band.left() - labels::shared::kInkClearanceMm) {
      rows = std::max(0, first);
      pasted.setHeight(rows * row_mm);
    }
  }
  if (rows == 0) return {};
  const bool whole = rows == picture.height();
  const QRectF source = whole ? QRectF() : QRectF(0, 0, picture.width(), rows);
  call.size = labels::shared::picture_ink_rows(picture, pasted, source)
                  .as_pasted(call.ctx.printer.dot_mm());
  return {&picture, pasted, source};
}

// Its ink alone: its white ground would cover the logo under the box.
void paste_size(frame::Call& call, const SizePlace& size) {
  if (!size.picture) return;
  call.ctx.printer.paint_picture(platform::ink_alone(*size.picture), size.pasted.x(),
                                 size.pasted.y(), size.pasted.width(), size.pasted.height(),
                                 size.source);
}

}  // namespace

void Imprime_40_45_2_fev2025(BoxFrontContext& ctx, const QString& M_TIPO, QString& m_descricao,
                             const QString& m_cor, const QString& m_referencia,
                             const QString& m_codigo, const QString& m_codbar,
                             const QString& m_tamanho, const QString& /*m_preco*/,
                             std::int16_t m_qte, QString& m_promocao, const QString& m_semana,
                             const QString& m_bandeira) {
  frame::reporting_errors(ctx.dialogs, [&] {
    frame::Call call{ctx};
    frame::enter(call, m_promocao);
    frame::clean_description(m_descricao);
    frame::split_description(call, m_descricao);

    frame::for_each_label(call, m_qte, [&] {
      frame::hand_over_code(call, m_codbar);
      frame::week_line(call, true, m_semana);
      frame::rn_mark(call);
      frame::ean13_block(call);
      reference_step(call, m_referencia);
      // The lines under the logo and the size beside it are placed first: the
      // logo gives way to them.
      const frame::FittedLine complemento =
          frame::fit_line(call, ctx.txtcomplemento, 7, frame::Anchor::Left, 8);
      const frame::FittedLine subsegmento =
          frame::fit_line(call, ctx.txtsubsegmento, 7, frame::Anchor::Left, 12.5);
      const labels::shared::InkRows complemento_ink = frame::fitted_ink(call, complemento);
      const labels::shared::InkRows subsegmento_ink = frame::fitted_ink(call, subsegmento);
      const SizePlace size = lay_out_size(call, m_tamanho, frame::band_ink(call, true, m_bandeira));
      frame::logo(call, M_TIPO, {2, 2, 30, 6}, {complemento_ink, subsegmento_ink, call.size});
      paste_size(call, size);
      frame::print_fitted(call, complemento);
      frame::print_fitted(call, subsegmento);
      frame::band_line(call, true, m_bandeira);
      frame::detail_lines(call, true, m_codigo, m_cor);
      frame::barcode_digits(call, {{1, 1, 12.6}, {2, 6, 15.7}, {8, 6, 27.55}});
    });
  });
}

}  // namespace labels::box_front
