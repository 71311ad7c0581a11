#include <new>

#include "barcodes/barcode_error.h"
#include "labels/box_front/box_front.h"
#include "labels/box_front/box_front_frame.h"
#include "labels/box_front/box_front_pictures.h"
#include "platform/dialogs.h"
#include "platform/print_surface.h"
#include "platform/text_codec.h"

namespace labels::box_front {

namespace {

void reference_step(frame::Call& call, const QString& m_referencia) {
  const QImage& picture = reference_picture(call.ctx.pictureReferencia, m_referencia);
  call.ctx.printer.paint_picture(picture, call.X + 2.4, call.Y + 29.5, 11.5, 10.5);
}

void size_step(frame::Call& call, const QString& m_tamanho) {
  // A blank size leaves pictureNumero as the last size drew it.
  if (platform::trim_blanks(m_tamanho).isEmpty()) return;
  const QImage& picture = size_picture(call.ctx.pictureNumero, m_tamanho);
  platform::PrintSurface& p = call.ctx.printer;
  // By the length as passed, blanks counted; four or more is not pasted.
  switch (m_tamanho.size()) {
    case 1:
      p.paint_picture(picture, call.X + 23, call.Y - 2.5, 18.5, 23.5);
      break;
    case 2:
      p.paint_picture(picture, call.X + 20, call.Y - 2.5, 18.5, 23.5);
      break;
    case 3:
      p.paint_picture(picture, call.X + 20, call.Y - 1, 21, 30);
      break;
    default:
      break;
  }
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
      frame::logo(call, M_TIPO, {2, 2, 30, 6});
      size_step(call, m_tamanho);
      frame::fitted_line(call, ctx.txtcomplemento, 7, frame::Anchor::Left, 8);
      frame::fitted_line(call, ctx.txtsubsegmento, 7, frame::Anchor::Left, 12.5);
      frame::band_line(call, true, m_bandeira);
      frame::detail_lines(call, true, m_codigo, m_cor);
      frame::barcode_digits(call, {{1, 1, 12.6}, {2, 6, 15.7}, {8, 6, 27.55}});
    });
  });
}

}  // namespace labels::box_front
