#include "calibration/frm_margens_oculta_zpl2.h"

#include "print_run/small_runs.h"

namespace calibration {

namespace {

const DesenhoDuasColunas kDesenho{
    QStringLiteral("Etiqueta 40x20x2 "),
    twips(240, 120, 6135, 3615),
    twips(480, 240, 5175, 255),
    twips(960, 480, 375, 255),
    twips(2880, 480, 375, 255),
    twips(360, 840, 1695, 615),
    twips(2160, 840, 1695, 615),
    twips(120, 1680, 735, 375),
    twips(840, 1680, 615, 285),
    twips(2760, 1680, 615, 285),
    twips(120, 2280, 1455, 255),
    twips(720, 2520, 735, 285),
    QStringLiteral("3"),
    QStringLiteral("45"),
    QStringLiteral("Margem Superior"),
    2880,
};

}  // namespace

FrmMargensOcultaZPL2::FrmMargensOcultaZPL2(main_window::FrmPadrao& janela)
    : DialogoDuasColunas(janela, QStringLiteral("FrmMargensOcultaZPL2"),
                         QStringLiteral("Calibrar Margens - Etiqueta Oculta - ZPL - 2 Colunas"),
                         kDesenho) {
  carrega();
}

std::vector<Margem> FrmMargensOcultaZPL2::margens() const {
  // The hidden label's page, the shorter of the two stocks these margins serve.
  const auto faixas = print_run::faixas_no_papel(
      print_run::kEtiquetaOculta,
      {print_run::kPaginaOcultaLarguraTwips, print_run::kPaginaOcultaAlturaTwips});
  return {{QStringLiteral("Margem_oculta1"), Label2->text(), faixas.coluna},
          {QStringLiteral("Margem_oculta11"), Label3->text(), faixas.coluna},
          {QStringLiteral("Margem_oculta2"), QStringLiteral("3"), faixas.topo}};
}

void FrmMargensOcultaZPL2::teste() {
  const auto m = margens_das_caixas();
  if (!m) return;
  // The hidden label's page serves the accessory test too.
  const print_run::Teste pagina{print_run::kPaginaOcultaLarguraTwips,
                                print_run::kPaginaOcultaAlturaTwips,
                                [m = *m](labels::shared::PrintState& e) {
                                  e.margem_oculta_col1 = m[0];
                                  e.margem_oculta_col2 = m[1];
                                  e.margem_oculta_topo = m[2];
                                  return QString();
                                }};
  // Hidden and accessory labels share their margins: the label type at the
  // moment of the test decides which one prints.
  sem_rastro([&] {
    if (janela_.cmbtipo->currentText() == u"Oculta")
      janela_.imprime_oculta_ou_tag(false, &pagina);
    else
      janela_.imprime_acessorio(&pagina);
  });
}

}  // namespace calibration
