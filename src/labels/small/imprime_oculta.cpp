/*
 * Prints m_qte hidden-price labels two across. The font is set and the description with its colour
 * is split once into lines of at most 23 mm. imprime_duas_colunas then hands out each label's
 * origin, starting from the column held in ctx.estado.coluna_atual, and every label gets the same
 * text block.
 */
#include "labels/small/small_labels.h"
#include "labels/small/small_steps.h"
#include "platform/print_surface.h"

namespace labels::small {

namespace {
constexpr double kLimiteDescricaoMm = 23;
}  // namespace

void Imprime_Oculta_40_20_2(SmallLabelContext& ctx, const QString& M_TIPO,
                            const QString& m_descricao, const QString& m_referencia,
                            const QString& m_codigo, const QString& m_codbar,
                            const QString& m_tamanho, std::int16_t m_qte, const QString& m_cor) {
  platform::PrintSurface& p = ctx.printer;
  ctx.fonte_etiqueta = steps::kFranklinMedium;
  p.set_font_name(ctx.fonte_etiqueta);
  p.set_font_size(7);
  // Measured in the boldness the previous drawing left.
  const DescricaoLinhas linhas = quebra_descricao(p, m_descricao, m_cor, kLimiteDescricaoMm);

  // Shared hidden-label margins shifted 2.3 mm right for the first column and 5 mm for the second;
  // the top margin is used unchanged.
  const labels::shared::TwoAcrossMargins margens{ctx.estado.margem_oculta_col1 + 2.3f,
                                            ctx.estado.margem_oculta_col2 + 5,
                                            ctx.estado.margem_oculta_topo};
  // The brand banner prints its description on every label.
  const steps::BlocoTexto bloco{m_referencia, m_codigo, m_codbar,
                                m_tamanho,    linhas,   M_TIPO == QLatin1String("S")};
  labels::shared::imprime_duas_colunas(m_qte, ctx.estado.coluna_atual, margens, p,
                                  [&](const labels::shared::LabelOrigin& o) {
                                    steps::imprime_bloco_texto(ctx, o.x_mm, o.y_mm, bloco);
                                  });
}

}  // namespace labels::small
