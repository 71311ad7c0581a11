// The main window's "&Calibrar Etiquetas" and "&Parâmetro de Impressão".
#include "calibration/cmd_calibra.h"

#include <array>

#include "calibration/frm_calibra_tag.h"
#include "calibration/frm_margens_cx_zpl45.h"
#include "calibration/frm_margens_oculta_zpl2.h"
#include "calibration/frm_margens_pack_zpl.h"
#include "calibration/frm_parametro_impressora.h"
#include "main_window/frm_padrao.h"
#include "platform/text_codec.h"

namespace calibration {

namespace {

using main_window::FrmPadrao;

template <typename Dialogo>
void abre(FrmPadrao& janela, const QString& nome) {
  mostra_dialogo<Dialogo>(janela, nome);
}

// One window serves the box front and the pack accessory, each with its own
// margins: brought forward for the other one, it follows the label type.
void abre_caixa(FrmPadrao& janela, const QString& nome) {
  if (auto* dialogo = mostra_dialogo<FrmMargensCxZPL45>(janela, nome)) dialogo->segue_tipo();
}

struct Calibracao {
  QStringView tipo;
  QStringView dialogo;
  void (*abre)(FrmPadrao&, const QString&);
};

// In the order the types are tested.
const std::array<Calibracao, 6> kCalibracoes = {{
    {u"Oculta", u"FrmMargensOcultaZPL2", &abre<FrmMargensOcultaZPL2>},
    {u"Acessório", u"FrmMargensOcultaZPL2", &abre<FrmMargensOcultaZPL2>},
    {u"Frente de Caixa", u"FrmMargensCxZPL45", &abre_caixa},
    {u"Pack Acessorio", u"FrmMargensCxZPL45", &abre_caixa},
    {u"Corrugado", u"FrmMargensPackZPL", &abre<FrmMargensPackZPL>},
    {u"Tag", u"FrmCalibraTag", &abre<FrmCalibraTag>},
}};

const Calibracao* calibracao_de(const QString& cmbtipo) {
  for (const Calibracao& c : kCalibracoes)
    if (cmbtipo == c.tipo) return &c;
  return nullptr;
}

}  // namespace

QString dialogo_de_calibracao(const QString& cmbtipo) {
  const Calibracao* c = calibracao_de(cmbtipo);
  return c ? c->dialogo.toString() : QString();
}

}  // namespace calibration

namespace main_window {

void FrmPadrao::cmd_calibra_Click() {
  using platform::trim_blanks;
  if (trim_blanks(cmb_referencia->currentText()).isEmpty() &&
      trim_blanks(cmb_referencia1->currentText()).isEmpty() &&
      trim_blanks(cmbprodutopack->currentText()).isEmpty()) {
    services_.dialogs->message(calibration::kSemPedidoParaCalibrar);
    return;
  }
  if (const auto* c = calibration::calibracao_de(cmbtipo->currentText()))
    c->abre(*this, c->dialogo.toString());
}

void FrmPadrao::cmd_parametro_Click() {
  calibration::mostra_dialogo<calibration::FrmParametroImpressora>(
      *this, QStringLiteral("FrmParametroImpressora"));
}

}  // namespace main_window
