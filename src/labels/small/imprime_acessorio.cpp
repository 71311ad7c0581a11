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

const QString kRS = QStringLiteral("R$");
const QString kAVista = QStringLiteral("À VISTA");

// A blank price is no price, as "0,00" is.
bool com_preco(const QString& m_preco) {
  const QString p = trim_blanks(m_preco);
  return !p.isEmpty() && p != QLatin1String("0,00");
}

void fonte(platform::PrintSurface& p, double pt) { p.set_font(kFranklinMedium, pt, true); }

}  // namespace

BlocoPreco imprime_preco(platform::PrintSurface& p, double X, double Y, const QString& m_preco,
                         const QRectF& logo) {
  using labels::shared::text_ink;
  // Both parts come from the price as passed, blanks included.
  const QString inteiro = m_preco.left(m_preco.indexOf(QLatin1Char(',')) + 1);
  const QString centavos = m_preco.right(2);
  const QString malgun = QStringLiteral("Malgun Gothic Semilight");

  p.set_font(kCalibri, 5, true);
  const double wc = p.text_width_mm(centavos);
  p.set_font(malgun, 7, true);
  const double wr = p.text_width_mm(kRS);
  p.set_font(kFranklinMedium, 6, false);
  const double wv = p.text_width_mm(kAVista);

  // "À VISTA" starts on this label, and right of the logo: the block shares
  // the logo's rows.
  double esquerda = X + kEsquerdaEtiquetaMm;
  if (!logo.isEmpty()) esquerda = std::max(esquerda, logo.right() + labels::shared::kInkClearanceMm);
  p.set_font(kCalibri, 12, true);
  const QRectF tinta_centavos = text_ink(p, X + 43 - wc, Y + 0.3, centavos);
  p.set_font(kCalibri, 24, true);
  const double largura = p.text_width_mm(inteiro);
  const QRectF tinta_propria = text_ink(p, 0, Y - 1.1, inteiro);  // from the cell's left end
  // The whole part ends at `direita`; the block runs left from there.
  double direita = X + kDireitaPrecoMm - wc;
  double wi = 0, escala = 1;
  for (int passo = 0; passo < 2; ++passo) {
    const double wi_max = std::max(0.0, direita - wr - wv - 1 - esquerda);
    wi = std::min(largura, wi_max);
    escala = largura > 0 ? std::min(1.0, wi / largura) : 1.0;
    if (escala >= 1 || tinta_propria.isEmpty() || tinta_centavos.isEmpty()) break;
    // Narrowed about its left end, the comma's ink comes nearer its cell's
    // end, which already reaches over the cents: the block moves left just
    // enough to keep the comma clear of them.
    const double fim_tinta = direita - 0.3 - wi + tinta_propria.right() * escala;
    const double excesso =
        fim_tinta - (tinta_centavos.left() - labels::shared::kInkClearanceMm);
    if (excesso <= 0) break;
    direita -= excesso;
  }
  BlocoPreco bloco;
  const double x_inteiro = direita - wi - 0.3;
  const QRectF tinta = text_ink(p, x_inteiro, Y - 1.1, inteiro);
  p.print_text_within(x_inteiro, Y - 1.1, inteiro, wi);
  if (!tinta.isEmpty())
    bloco.inteiro = {x_inteiro + (tinta.left() - x_inteiro) * escala, tinta.top(),
                     tinta.width() * escala, tinta.height()};

  p.set_font(kCalibri, 12, true);
  bloco.centavos = tinta_centavos;
  p.print_text_at(X + 43 - wc, Y + 0.3, centavos);

  p.set_font(malgun, 7, true);
  const double x_rs = direita - wi - wr - 0.35;
  bloco.rs = text_ink(p, x_rs, Y + 3.9, kRS);
  p.print_text_at(x_rs, Y + 3.9, kRS);

  p.set_font(kFranklinMedium, 6, false);
  const double x_avista = direita - wi - wr - wv - 1;
  bloco.avista = text_ink(p, x_avista, Y + 4.55, kAVista);
  p.print_text_at(x_avista, Y + 4.55, kAVista);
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
        const QRectF logo =
            M_TIPO == QLatin1String("S")
                ? shared::paste_logo(p, ctx.pctlogo2, X + 9, Y + 0.5, 28, 6, shared::kSource300Mm)
                : shared::paste_logo(p, ctx.pctlogo1, X + 7.7, Y - 0.4, 22, 5,
                                     shared::kSource300Mm);
        const BlocoPreco bloco = preco ? imprime_preco(p, X, Y, m_preco, logo) : BlocoPreco{};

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
        const QRectF promocao = labels::shared::text_ink(p, X + 37.5, y_promocao, m_promocao);
        const auto linha = [&](double y, const QString& texto) {
          labels::shared::print_clear_of(
              p, X + kLinhaX, y, trim_blanks(texto), direita,
              {bloco.inteiro, bloco.centavos, bloco.rs, bloco.avista, promocao});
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
        p.print_text_within(X + 37.5, y_promocao, m_promocao,
                            steps::room_in_label(X + 37.5, direita));
        fonte(p, preco ? 8 : 12);
        const double ref_x = X + (preco ? 35.4 : 34);
        p.print_text_within(ref_x, Y + (preco ? 14.5 : 13), referencia,
                            steps::room_in_label(ref_x, direita));
      });
}

}  // namespace labels::small
