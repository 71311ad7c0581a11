// The type switch and the panels: which item panel shows, the totals' captions
// for the type, the hidden company panel, and the panels' own toggles.
#include "main_window/frm_padrao.h"
#include "orders/pack_loader.h"
#include "platform/text_codec.h"

namespace main_window {

void FrmPadrao::connect_panel_events() {
  connect(cmbtipo, &ListaSelecao::left, this, [this] {
    if (!cmbtipo_deixado_) sai_de_cmbtipo();
  });

  // The company panel stays hidden until the order frame's surface is double-clicked.
  connect(Frame4, &Painel::surface_double_clicked, this,
          [this] { Frame2->setVisible(!Frame2->isVisible()); });
  connect(chkpdf, &QCheckBox::stateChanged, this,
          [this] { framepdf->setVisible(chkpdf->isChecked()); });
  for (CampoTexto* g : {txtgrade1, txtgrade2, txttotgrade}) {
    connect(g, &CampoTexto::double_clicked, this, [this] {
      for (CampoTexto* each : {txtgrade1, txtgrade2, txttotgrade})
        each->setReadOnly(!each->isReadOnly());
    });
  }
  connect(cmb_vol11, &ListaSelecao::left, this, [this] { pack_range_rule(true); });
  connect(cmb_vol22, &ListaSelecao::left, this, [this] { pack_range_rule(false); });
}

// A new type reloads the order as that type, which shows that type's panel.
void FrmPadrao::sai_de_cmbtipo() {
  if (platform::trim_blanks(txtarquivo->text()).isEmpty()) return;
  cmb_referencia->clear();
  carrega_arquivo();
  relabel_totals();
  txtpromocao->clear();
}

QWidget* FrmPadrao::proximo_do_tipo() const {
  if (Frame2->isVisible()) return txtcliente;
  if (Frame3->isVisible()) return cmb_referencia1;
  if (frmPackAcessorio->isVisible()) return cmbprodutopack;
  return cmb_referencia;
}

void FrmPadrao::relabel_totals() {
  const bool acessorio = cmbtipo->currentText() == QStringLiteral("Acessório");
  Label71->setText(acessorio ? QStringLiteral("Total de Itens") : QStringLiteral("Total de Pares"));
  Label72->setVisible(!acessorio);
  TXTOCULTAS->setVisible(!acessorio);
}

void FrmPadrao::pack_range_rule(bool start_left) {
  if (cmb_vol11->currentIndex() < 0 || cmb_vol22->currentIndex() < 0) return;
  const orders::PosicoesFaixa p = orders::regra_faixa_pack(
      start_left ? orders::LadoFaixa::Inicio : orders::LadoFaixa::Fim, cmb_vol11->currentText(),
      cmb_vol11->currentIndex(), cmb_vol22->currentText(), cmb_vol22->currentIndex());
  cmb_vol11->setCurrentIndex(p.inicio);
  cmb_vol22->setCurrentIndex(p.fim);
}

// The panels share one place. A shipping-box panel is shown before the item
// panel is hidden, so a focus inside the item panel moves on into it.
void FrmPadrao::mostra_painel(orders::TipoArquivo kind) {
  switch (kind) {
    case orders::TipoArquivo::A:
    case orders::TipoArquivo::C:
      Frame3->hide();
      frmPackAcessorio->hide();
      Frame1->show();
      Frame1->setTitle(kind == orders::TipoArquivo::A ? QStringLiteral("Caixa / Oculta / Tag")
                                                      : QStringLiteral("Acessório"));
      break;
    case orders::TipoArquivo::B:
      frmPackAcessorio->hide();
      Frame3->show();
      Frame1->hide();
      break;
    case orders::TipoArquivo::PA:
      Frame3->hide();
      Frame1->hide();
      frmPackAcessorio->show();
      break;
  }
  LBLTREVIAX->hide();
}

}  // namespace main_window
