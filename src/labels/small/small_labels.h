#pragma once
// The small labels of the two-across stocks: the 40 x 20 mm hidden label
// (`Imprime_Oculta_40_20_2`) and accessory label (`Imprime_Acessorio_40_20_2`),
// the tag (`Imprime_Tag`, `Imprime_TagZPL`) and the header of a tag run
// (`Imprime_CabecalhoTag`). They draw on the print surface and read everything
// else through SmallLabelContext, so the print runs, the calibration test
// prints and the tests call the same code. None of them catches errors: a bad
// code (barcodes::BarcodeError) ends the call and reaches the caller.
#include <QImage>
#include <QRectF>
#include <QString>
#include <cstdint>

#include "labels/shared/price_block.h"
#include "labels/shared/print_state.h"

namespace platform {
class PrintSurface;
class PictureSurface;
}  // namespace platform

namespace labels::small {

// What the layouts use of the window and the program-wide state. References
// are written through: `coluna_atual`, `fonte_etiqueta`, `txtbarra` and
// Picture1 hold what the last label left.
struct SmallLabelContext {
  platform::PrintSurface& printer;
  labels::shared::PrintState& estado;
  QString& fonte_etiqueta;
  float fator_correcao;
  platform::PictureSurface& Picture1;  // EAN-13 canvas
  QString& txtbarra;
  const QImage& pctlogo1;  // retail banner
  const QImage& pctlogo2;  // brand
  const QImage& pctbase;   // composition picture of the tag
  const QImage& pctcouro;
  const QImage& pcttecido;
  const QImage& pctsintetico;
  QString cmbcabedal, cmbforro, cmbsola;  // composition lists: upper, lining, sole
};

// The printed description lines of the hidden label and the tag.
struct DescricaoLinhas {
  QString linha1, linha2, cor;
};

// Line 1 runs until its text has grown wider than limite_mm and then stops at
// the first separator (" ", "-", "/", "." kept at its end) or before the first
// digit that follows a non-digit; line 2 is the rest. A description narrower
// than the limit, or with no such point, stays whole on line 1. An empty
// line 2 takes the colour. Measured in the printer's current font; of a long
// description only the start that can reach the two lines is split.
DescricaoLinhas quebra_descricao(platform::PrintSurface& printer, const QString& m_descricao,
                                 const QString& m_cor, double limite_mm);

struct LinhasAcessorio {
  QString linha1, linha2;
};

// The accessory label's split: a description no wider than limite_mm stays on
// line 1; otherwise the shortest prefix wider than the limit is cut after its
// last separator (line 1 trimmed, line 2 the rest). With no separator in that
// prefix the text is cut at the limit: line 1 as much as fits, line 2 the rest.
// Of a long description only the start that can reach the two lines is split.
LinhasAcessorio quebra_descricao_acessorio(platform::PrintSurface& printer,
                                           const QString& m_descricao, double limite_mm);

// Hidden label: m_qte labels two across, two per pair in a run.
void Imprime_Oculta_40_20_2(SmallLabelContext& ctx, const QString& M_TIPO,
                            const QString& m_descricao, const QString& m_referencia,
                            const QString& m_codigo, const QString& m_codbar,
                            const QString& m_tamanho, std::int16_t m_qte, const QString& m_cor);

// Accessory label: m_qte labels two across. A price reading "0,00" after
// trimming, or blank, prints no price block. The column offsets of this
// label apply to this call only; the shared margins are left as they are.
void Imprime_Acessorio_40_20_2(SmallLabelContext& ctx, const QString& M_TIPO,
                               const QString& m_descricao, const QString& m_referencia,
                               const QString& m_codigo, const QString& m_codbar,
                               const QString& m_tamanho, const QString& m_preco, std::int16_t m_qte,
                               const QString& m_bandeira, const QString& m_semana,
                               const QString& m_promocao);

// The price block (`imprime_preco`), right-aligned on x + 44.4 mm: whole
// part with its comma, cents, "R$" and "À VISTA", placed and not yet printed
// (labels::shared::print_price_block prints it). A whole part too long for
// the room left of it (the label's edge) is narrowed, its right end kept, so
// that "R$" and "À VISTA" stay on the label.
labels::shared::PriceBlock arma_preco(platform::PrintSurface& printer, double x_etiqueta,
                                      double y_etiqueta, const QString& m_preco);

// Tag: m_qte tags two across with the composition picture and pictograms.
void Imprime_Tag(SmallLabelContext& ctx, const QString& m_descricao, const QString& m_referencia,
                 const QString& m_codigo, const QString& m_codbar, const QString& m_tamanho,
                 std::int16_t m_qte, const QString& m_cor);

// Tag of the rotation option: the tag's text block and a taller pictogram
// block, two across like Imprime_Tag.
void Imprime_TagZPL(SmallLabelContext& ctx, const QString& m_descricao, const QString& m_referencia,
                    const QString& m_codigo, const QString& m_codbar, const QString& m_tamanho,
                    std::int16_t m_qte, const QString& m_cor);

// The page that opens a tag run: "Pedido: " and the order number, and the
// company below it, in both tag columns; then a new page.
void Imprime_CabecalhoTag(platform::PrintSurface& printer, const labels::shared::PrintState& estado,
                          const QString& txtarquivo, const QString& txtcliente);

// The material pictogram a composition list's text chooses.
const QImage& pictograma(const SmallLabelContext& ctx, const QString& texto_lista);

}  // namespace labels::small
