/*
 * Builds the shipping-box label's calibration dialog control by control, with the tab order first
 * box, top-margin box, save, test, exit. margens() names the two keys, their defaults and the
 * bands they may take on the run's page. grava hands both boxes to grava_caixas, and teste checks
 * them against a test page of its own height before printing one box label with them.
 */
#include "calibration/frm_margens_pack_zpl.h"

#include "print_run/shipping_run.h"

namespace calibration {

namespace {

// Height of the test page in twips: the test's bands are worked out on this height, while saves
// use the run page's height.
constexpr int kPaginaTesteAlturaTwips = 9000;

}  // namespace

FrmMargensPackZPL::FrmMargensPackZPL(main_window::FrmPadrao& janela)
    : DialogoMargens(janela, QStringLiteral("FrmMargensPackZPL"),
                     QStringLiteral("Calibrar Margens - Etiqueta Corrugada - ZPL")) {
  Frame1 = new QGroupBox(QStringLiteral("Etiqueta 100x140x1"), this);
  Frame1->setGeometry(twips(240, 120, 6495, 4815));
  rotulo(Frame1, QStringLiteral("Margem Padrão"), twips(480, 240, 4335, 255))
      ->setAlignment(Qt::AlignCenter);
  // Its "3" is the default that PackX takes when its value is blank.
  Label2 = rotulo(Frame1, QStringLiteral("3"), twips(2880, 480, 375, 255));
  area_branca(Frame1, twips(360, 720, 5655, 2415));
  txtmargem1 = new CaixaMargem(Frame1, twips(2640, 3360, 615, 285), 4);
  rotulo_da_caixa(Frame1, QStringLiteral("Novo Valor"), twips(1200, 3360, 1095, 255),
                  txtmargem1->geometry());
  txtmargemsuperior = new CaixaMargem(Frame1, twips(2640, 3720, 615, 285), 0);
  // Its place as drawn reaches into the box.
  rotulo_da_caixa(Frame1, QStringLiteral("Margem Superior"), twips(1200, 3720, 1455, 255),
                  txtmargemsuperior->geometry());
  cria_botoes(Frame1, 4200);
  setTabOrder(txtmargem1, txtmargemsuperior);
  setTabOrder(txtmargemsuperior, cmd_gravar);
  setTabOrder(cmd_gravar, cmd_teste);
  setTabOrder(cmd_teste, cmd_exit);
  ajusta_aos_controles(this);

  // Reads PackX and PackY in margens()' order, each falling back to its default when the file is
  // missing or the key is blank, so textos[0] fills the first box and textos[1] the top margin.
  const QStringList textos = le_margens(arquivo_ini(), kSecaoMargens, margens());
  txtmargem1->setText(textos[0]);
  txtmargemsuperior->setText(textos[1]);
  txtmargem1->setFocus();
}

std::vector<Margem> FrmMargensPackZPL::margens() const {
  // Saved, they serve the run's page.
  const auto faixas = print_run::faixas_no_papel(
      print_run::kEtiquetaCaixa,
      {print_run::kPaginaCaixaLarguraTwips, print_run::kPaginaCaixaAlturaTwips});
  // PackX defaults to whatever Label2 shows; PackY always defaults to "3".
  return {{QStringLiteral("PackX"), Label2->text(), faixas.coluna},
          {QStringLiteral("PackY"), QStringLiteral("3"), faixas.topo}};
}

ResultadoGravacao FrmMargensPackZPL::grava() {
  // The boxes go in the same order as margens(), and both get the same message.
  return grava_caixas(kSecaoMargens, margens(), {txtmargem1, txtmargemsuperior},
                      QStringList(2, kInformeMargem));
}

void FrmMargensPackZPL::teste() {
  // Bands for the test use kPaginaTesteAlturaTwips as the page height, so a margin is checked
  // against where the label may sit on the test page.
  const auto faixas = print_run::faixas_no_papel(
      print_run::kEtiquetaCaixa, {print_run::kPaginaCaixaLarguraTwips, kPaginaTesteAlturaTwips});
  const auto m = margens_digitadas({txtmargem1, txtmargemsuperior}, {faixas.coluna, faixas.topo},
                                   kInformeMargem);
  // Nothing prints when margens_digitadas yields no value.
  if (!m) return;
  // One page of the first volume chosen, on a square page of its own.
  const print_run::Teste pagina{print_run::kPaginaCaixaLarguraTwips, kPaginaTesteAlturaTwips,
                                [m = *m](labels::shared::PrintState& e) {
                                  // m[0] comes from the first box and m[1] from the top-margin
                                  // box, as passed above.
                                  e.margem_pack_x = m[0];
                                  e.margem_pack_y = m[1];
                                  return QString();
                                }};
  sem_rastro([&] { janela_.imprime_caixa(&pagina); });
}

}  // namespace calibration
