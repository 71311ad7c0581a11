#include <algorithm>

#include "labels/shared/label_ink.h"
#include "labels/shared/label_pictures.h"
#include "labels/small/small_labels.h"
#include "labels/small/small_steps.h"
#include "platform/print_surface.h"
#include "platform/text_codec.h"
#include "labels/shared/barcode_paste.h"

namespace labels::small {

namespace {

using platform::trim_blanks;
using steps::kCalibri;
using steps::kFranklinMedium;

constexpr double kLimiteDescricaoMm = 52;
// Column offsets of this label from the shared hidden/accessory margins.
constexpr float kDeslocaCol1Mm = -4.8f, kDeslocaCol2Mm = -1.5f;
// The price block ends against this edge; the cents reach about 1 mm past it.
constexpr double kDireitaPrecoMm = 44.4;
// The label's ink runs between these: the symbol's bars start 7.35 mm in
// and the cents end about 45.5 mm in. Nothing reaches the next label.
constexpr double kDireitaEtiquetaMm = 45.5;
constexpr double kEsquerdaEtiquetaMm = 5.5;
constexpr double kLinhaX = 7;

// A blank price is no price, as "0,00" is.
bool com_preco(const QString& m_preco) {
  const QString p = trim_blanks(m_preco);
  return !p.isEmpty() && p != QLatin1String("0,00");
}

void fonte(platform::PrintSurface& p, double pt) { p.set_font(kFranklinMedium, pt, true); }

}  // namespace

labels::shared::PriceBlock arma_preco(platform::PrintSurface& p, double X, double Y,
                                      const QString& m_preco) {
  using labels::shared::text_ink;
  labels::shared::PriceBlock bloco = labels::shared::price_parts(m_preco);
  bloco.inteiro_pt = 24;
  bloco.centavos_pt = 12;
  const QString& inteiro = bloco.inteiro;

  // The cents are measured at 5 pt and printed at 12.
  p.set_font(kCalibri, 5, true);
  const double wc = p.text_width_mm(bloco.centavos);
  const double wr = labels::shared::rs_width_mm(p);
  const double wv = labels::shared::avista_width_mm(p);

  // "À VISTA" starts on this label.
  const double esquerda = X + kEsquerdaEtiquetaMm;
  bloco.at_centavos = {X + 43 - wc, Y + 0.3};
  p.set_font(kCalibri, bloco.centavos_pt, true);
  const QRectF tinta_centavos =
      text_ink(p, bloco.at_centavos.x(), bloco.at_centavos.y(), bloco.centavos);
  p.set_font(kCalibri, bloco.inteiro_pt, true);
  const double largura = p.text_width_mm(inteiro);
  const QRectF tinta_propria = text_ink(p, 0, Y - 1.1, inteiro);  // from the cell's left end
  // The whole part ends at `direita`; the block runs left from there.
  double direita = X + kDireitaPrecoMm - wc;
  double wi = 0, escala = 1;
  for (int passo = 0; passo < 2; ++passo) {
    const double wi_max = std::max(0.0, direita - wr - wv - 1 - esquerda);
    wi = std::min(largura, wi_max);
    const double x_inteiro = direita - wi - 0.3;
    escala = p.narrowing_within(x_inteiro, Y - 1.1, inteiro, wi);
    if (escala >= 1 || tinta_propria.isEmpty() || tinta_centavos.isEmpty()) break;
    // Narrowed about its left end, the comma's ink comes nearer its cell's
    // end, which already reaches over the cents: the block moves left just
    // enough to keep the comma clear of them.
    const double fim_tinta = x_inteiro + tinta_propria.right() * escala;
    const double excesso =
        fim_tinta - (tinta_centavos.left() - labels::shared::kInkClearanceMm);
    if (excesso <= 0) break;
    direita -= excesso;
  }
  bloco.largura_inteiro = wi;
  bloco.at_inteiro = {direita - wi - 0.3, Y - 1.1};
  bloco.at_rs = {direita - wi - wr - 0.35, Y + 3.9};
  bloco.at_avista = {direita - wi - wr - wv - 1, Y + 4.55};
  labels::shared::find_price_ink(p, bloco);
  return bloco;
}

void Imprime_Acessorio_40_20_2(SmallLabelContext& ctx, const QString& M_TIPO,
                               const QString& m_descricao, const QString& /*m_referencia*/,
                               const QString& m_codigo, const QString& m_codbar,
                               const QString& /*m_tamanho*/, const QString& m_preco,
                               std::int16_t m_qte, const QString& m_bandeira,
                               const QString& m_semana, const QString& m_promocao) {
  platform::PrintSurface& p = ctx.printer;
  ctx.txtbarra = m_codbar;
  ctx.fonte_etiqueta = kFranklinMedium;
  p.set_font_name(ctx.fonte_etiqueta);
  p.set_font_size(7);
  const LinhasAcessorio linhas = quebra_descricao_acessorio(p, m_descricao, kLimiteDescricaoMm);
  const bool duas_linhas = !trim_blanks(linhas.linha2).isEmpty();
  const bool preco = com_preco(m_preco);
  const QString referencia = m_codigo.right(3);

  const labels::shared::TwoAcrossMargins margens{ctx.estado.margem_oculta_col1 + kDeslocaCol1Mm,
                                            ctx.estado.margem_oculta_col2 + kDeslocaCol2Mm,
                                            ctx.estado.margem_oculta_topo};
  labels::shared::imprime_duas_colunas(
      m_qte, ctx.estado.coluna_atual, margens, p, [&](const labels::shared::LabelOrigin& o) {
        const double X = o.x_mm, Y = o.y_mm;
        // The price block beside the logo is placed first: the logo gives
        // way to it.
        const labels::shared::PriceBlock bloco =
            preco ? arma_preco(p, X, Y, m_preco) : labels::shared::PriceBlock{};
        const labels::shared::Neighbours bloco_tinta = {bloco.ink[0], bloco.ink[1], bloco.ink[2],
                                                        bloco.ink[3]};
        if (M_TIPO == QLatin1String("S"))
          shared::paste_logo_clear_of(p, ctx.pctlogo2, X + 9, Y + 0.5, 28, 6, shared::kSource300Mm,
                                      X + kDireitaEtiquetaMm, bloco_tinta);
        else
          shared::paste_logo_clear_of(p, ctx.pctlogo1, X + 7.7, Y - 0.4, 22, 5,
                                      shared::kSource300Mm, X + kDireitaEtiquetaMm, bloco_tinta);
        if (preco) labels::shared::print_price_block(p, bloco);

        const double direita = X + kDireitaEtiquetaMm;
        // The code row's texts each stop where the next one starts.
        const auto linha_codigos = [&](double y, double y_faixa) {
          p.print_text_within(X + kLinhaX, y, m_codigo,
                              18.7 - kLinhaX - labels::shared::kInkClearanceMm);
          p.print_text_within(X + 18.7, y_faixa, trim_blanks(m_bandeira),
                              23.2 - 18.7 - labels::shared::kInkClearanceMm);
          p.print_text_within(X + 23.2, y, trim_blanks(m_semana),
                              34 - 23.2 - labels::shared::kInkClearanceMm);
        };
        // The description lines stop short of the price and the promotion
        // that share their rows.
        fonte(p, 14);
        const double y_promocao = Y + (preco ? 9.1 : 8.1);
        // Where the promotion's ink lands as printed: narrowed about its
        // start, a long one starts a little further left.
        const double sala_promocao = steps::room_in_label(X + 37.5, direita);
        const labels::shared::InkRows promocao =
            labels::shared::text_ink_within(p, X + 37.5, y_promocao, m_promocao, sala_promocao);
        const auto linha = [&](double y, const QString& texto) {
          labels::shared::print_clear_of(p, X + kLinhaX, y, trim_blanks(texto), direita,
                                         {bloco.ink[0], bloco.ink[1], bloco.ink[2], bloco.ink[3],
                                          promocao});
        };
        fonte(p, 5);
        if (duas_linhas) {
          linha(Y + 7.1, linhas.linha1);
          linha(Y + 8.7, linhas.linha2);
          const QImage& simbolo =
              shared::ean13_picture(ctx.Picture1, ctx.txtbarra, ctx.fator_correcao);
          linha_codigos(Y + 10.5, Y + 10.5);
          labels::shared::paste_barcode(
              p, simbolo, labels::shared::dot_aligned_mm(X + 4.6, p.resolution_dpi()), Y + 12.7, 35, 10);
        } else {
          linha(Y + 7.2, linhas.linha1);
          steps::desenha_ean13(ctx, {X + 4.6, Y + 12, 35, 11});
          linha_codigos(Y + 9.3, Y + 9.4);
        }
        steps::imprime_digitos_ean(p, ctx.txtbarra, X + 9.8, X + 21.2, Y + 16.7);

        fonte(p, 14);
        p.print_text_within(X + 37.5, y_promocao, m_promocao, sala_promocao);
        fonte(p, preco ? 8 : 12);
        const double ref_x = X + (preco ? 35.4 : 34);
        p.print_text_within(ref_x, Y + (preco ? 14.5 : 13), referencia,
                            steps::room_in_label(ref_x, direita));
      });
}

}  // namespace labels::small
