#pragma once
// The 40 x 45 mm box-front labels, two across: with price (`Imprime_40_45_2`)
// and without (`Imprime_40_45_2_fev2025`). They draw on the print surface and
// read everything else through BoxFrontContext, so the print run, the
// calibration test print and the tests call the same code.
#include <QImage>
#include <QString>
#include <cstdint>

#include "labels/shared/print_state.h"

namespace platform {
class PrintSurface;
class PictureSurface;
class Dialogs;
}  // namespace platform

namespace labels::box_front {

// Design sizes of the main window's hidden picture surfaces, twips.
inline constexpr double kPicture1WidthTwips = 4095, kPicture1HeightTwips = 1935;
inline constexpr double kPictureReferenciaWidthTwips = 1695, kPictureReferenciaHeightTwips = 855;
inline constexpr double kPictureNumeroWidthTwips = 2295, kPictureNumeroHeightTwips = 2175;

// What the layouts use of the window and the program-wide state. References
// are written through: `coluna_atual`, `fonte_etiqueta`, `txtbarra` and the
// picture surfaces hold what the last label left, as the next layout expects.
struct BoxFrontContext {
  platform::PrintSurface& printer;
  labels::shared::PrintState& estado;
  QString& fonte_etiqueta;
  float fator_correcao = 1.1f;
  platform::PictureSurface& Picture1;           // EAN-13 canvas
  platform::PictureSurface& pictureReferencia;  // reference, no-price label
  platform::PictureSurface& pictureNumero;      // size, no-price label
  const QImage& pctlogo1;                       // retail banner
  const QImage& pctlogo2;                       // brand
  QString& txtbarra;
  QString txtsubsegmento;
  QString txtcomplemento;
  platform::Dialogs& dialogs;  // the no-price label's own error message
};

// m_qte labels with a price. M_TIPO is `letra_bandeira`; m_descricao receives
// its cleaned text and m_promocao is emptied. A price reading "0,00" takes the
// no-price variant (large reference, complement and subsegment lines).
// Errors (barcodes::BarcodeError) end the call and reach the caller.
void Imprime_40_45_2(BoxFrontContext& ctx, const QString& M_TIPO, QString& m_descricao,
                     const QString& m_cor, const QString& m_referencia, const QString& m_codigo,
                     const QString& m_codbar, const QString& m_tamanho, const QString& m_preco,
                     std::int16_t m_qte, QString& m_promocao, const QString& m_semana,
                     const QString& m_bandeira);

// m_qte labels without price, the reference and the size pasted as pictures.
// Catches its own errors: a positive number is shown as "number-description",
// a negative one ends the call silently. Always returns normally.
void Imprime_40_45_2_fev2025(BoxFrontContext& ctx, const QString& M_TIPO, QString& m_descricao,
                             const QString& m_cor, const QString& m_referencia,
                             const QString& m_codigo, const QString& m_codbar,
                             const QString& m_tamanho, const QString& m_preco, std::int16_t m_qte,
                             QString& m_promocao, const QString& m_semana,
                             const QString& m_bandeira);

}  // namespace labels::box_front
