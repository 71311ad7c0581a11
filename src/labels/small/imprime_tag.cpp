/*
 * Prints shoe tags in two layouts that differ only in where the pictograms go; Imprime_Tag and
 * Imprime_TagZPL both run imprime_tags with their own box table. The description is split once,
 * and the upper, lining and sole pictures are chosen once by material name. Each of the m_qte tags
 * then gets the text block at the tag margins and four pictures at the pictogram margins of the
 * same column. Imprime_CabecalhoTag prints an order header in both columns and then ends the page.
 */
#include "labels/shared/label_pictures.h"
#include "labels/small/small_labels.h"
#include "labels/small/small_steps.h"
#include "platform/print_surface.h"
#include "platform/text_codec.h"

namespace labels::small {

namespace {

constexpr double kLimiteDescricaoMm = 23;

// A picture's offset from the pictogram origin and the width and height it is pasted into, all in
// millimetres.
struct CaixaPicto {
  double dx, dy, w, h;
};

// Composition picture, then upper, lining and sole pictograms.
struct BlocoPicto {
  CaixaPicto composicao, cabedal, forro, sola;
};
constexpr BlocoPicto kPictoTag{
    {0, 0, 58, 13.5}, {12, -0.5, 70, 4}, {12, 4.5, 70, 4}, {12, 9.2, 70, 4}};
// Same offsets across as the plain layout, but the composition box is 15 mm high instead of 13.5.
// Each pictogram is 5 mm high instead of 4, with its rows at -1, 4.5 and 9.8 mm.
constexpr BlocoPicto kPictoTagZPL{
    {0, 0, 58, 15}, {12, -1, 70, 5}, {12, 4.5, 70, 5}, {12, 9.8, 70, 5}};

// Adds the box's offset to the given origin and pastes the picture into the box's size.
void cola(platform::PrintSurface& p, const QImage& picture, double x, double y,
          const CaixaPicto& c) {
  shared::paste_logo(p, picture, x + c.dx, y + c.dy, c.w, c.h, shared::kSource300Mm);
}

// Both tag layouts: the description split once per call, then m_qte tags
// two across, each the text block and the pictogram block.
void imprime_tags(SmallLabelContext& ctx, const QString& m_descricao, const QString& m_referencia,
                  const QString& m_codigo, const QString& m_codbar, const QString& m_tamanho,
                  std::int16_t m_qte, const QString& m_cor, const BlocoPicto& picto) {
  platform::PrintSurface& p = ctx.printer;
  ctx.fonte_etiqueta = steps::kFranklinMedium;
  p.set_font_name(ctx.fonte_etiqueta);
  p.set_font_size(7);
  const DescricaoLinhas linhas = quebra_descricao(p, m_descricao, m_cor, kLimiteDescricaoMm);
  const steps::BlocoTexto bloco{m_referencia, m_codigo, m_codbar, m_tamanho, linhas, false};

  const labels::shared::PrintState& e = ctx.estado;
  const labels::shared::TwoAcrossMargins texto{e.margem_col1_tag, e.margem_col2_tag, e.margem_sup_tag};
  const labels::shared::TwoAcrossMargins pictos{e.margem_col1_picto, e.margem_col2_picto,
                                           e.margem_sup_picto};
  // Looked up once per call, so every tag of the call carries the same three pictures.
  const QImage& cabedal = pictograma(ctx, ctx.cmbcabedal);
  const QImage& forro = pictograma(ctx, ctx.cmbforro);
  const QImage& sola = pictograma(ctx, ctx.cmbsola);
  labels::shared::imprime_duas_colunas(
      m_qte, ctx.estado.coluna_atual, texto, p, [&](const labels::shared::LabelOrigin& o) {
        // The column was taken before the counter moved on.
        const std::int16_t coluna = ctx.estado.coluna_atual - 1;
        // The same column as the text block, measured against the pictogram margins, so both
        // blocks land on one tag.
        const labels::shared::LabelOrigin op = labels::shared::origem_da_etiqueta(coluna, pictos);
        steps::imprime_bloco_texto(ctx, o.x_mm, o.y_mm, bloco);
        cola(p, ctx.pctbase, op.x_mm, op.y_mm, picto.composicao);
        cola(p, cabedal, op.x_mm, op.y_mm, picto.cabedal);
        cola(p, forro, op.x_mm, op.y_mm, picto.forro);
        cola(p, sola, op.x_mm, op.y_mm, picto.sola);
      });
}

}  // namespace

// Trimmed and upper-cased, so " couro " picks the leather picture. Any other text, blank included,
// falls to the synthetic one.
const QImage& pictograma(const SmallLabelContext& ctx, const QString& texto_lista) {
  const QString material = platform::trim_blanks(texto_lista).toUpper();
  if (material == QLatin1String("COURO")) return ctx.pctcouro;
  if (material == QLatin1String("TECIDO")) return ctx.pcttecido;
  return ctx.pctsintetico;
}

void Imprime_Tag(SmallLabelContext& ctx, const QString& m_descricao, const QString& m_referencia,
                 const QString& m_codigo, const QString& m_codbar, const QString& m_tamanho,
                 std::int16_t m_qte, const QString& m_cor) {
  imprime_tags(ctx, m_descricao, m_referencia, m_codigo, m_codbar, m_tamanho, m_qte, m_cor,
               kPictoTag);
}

void Imprime_TagZPL(SmallLabelContext& ctx, const QString& m_descricao, const QString& m_referencia,
                    const QString& m_codigo, const QString& m_codbar, const QString& m_tamanho,
                    std::int16_t m_qte, const QString& m_cor) {
  imprime_tags(ctx, m_descricao, m_referencia, m_codigo, m_codbar, m_tamanho, m_qte, m_cor,
               kPictoTagZPL);
}

// Both columns get "Pedido: " plus the order at the tag top margin and the client 6 mm below, in 8
// pt bold. The page then ends, so the tags start on a new one.
void Imprime_CabecalhoTag(platform::PrintSurface& printer, const labels::shared::PrintState& estado,
                          const QString& txtarquivo, const QString& txtcliente) {
  const QString pedido = QStringLiteral("Pedido: ") + txtarquivo;
  printer.set_font(steps::kFranklinMedium, 8, true);
  printer.print_text_at(estado.margem_col1_tag, estado.margem_sup_tag, pedido);
  printer.print_text_at(estado.margem_col1_tag, estado.margem_sup_tag + 6, txtcliente);
  printer.print_text_at(estado.margem_col2_tag, estado.margem_sup_tag, pedido);
  printer.print_text_at(estado.margem_col2_tag, estado.margem_sup_tag + 6, txtcliente);
  printer.new_page();
}

}  // namespace labels::small
