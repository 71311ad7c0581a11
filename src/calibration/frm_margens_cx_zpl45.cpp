/*
 * Runs one two-column margin dialog for two label families that share a stock. The constructor
 * picks the family from the main window's label type, and carrega_familia stores it in pack_, sets
 * the caption and reloads. margens() then names that family's keys over the same page and bands.
 * segue_tipo switches family only when the label type has moved to the other one. teste takes the
 * typed margins, checks logos and item against the family's description, and prints one test page
 * that carries those margins in the print state.
 */
#include "calibration/frm_margens_cx_zpl45.h"

#include "print_run/pack_accessory_run.h"
#include "print_run/print_command.h"
#include "print_run/run_frame.h"

namespace calibration {

namespace {

const DesenhoDuasColunas kDesenho{
    QStringLiteral("Etiqueta 45X40X2"),
    twips(240, 120, 6495, 4815),
    twips(480, 240, 4335, 255),
    twips(1320, 480, 375, 255),
    twips(3720, 480, 375, 255),
    twips(360, 840, 2175, 1695),
    twips(2760, 840, 2175, 1695),
    twips(120, 2760, 735, 375),
    twips(1080, 2880, 615, 285),
    twips(3480, 2880, 615, 285),
    twips(120, 3240, 1455, 255),
    twips(1080, 3480, 615, 285),
    QStringLiteral("0"),
    QStringLiteral("40"),
    // It holds the top margin of both columns, whatever its caption says.
    QStringLiteral("Margem Esquerda"),
    3960,
};

}  // namespace

FrmMargensCxZPL45::FrmMargensCxZPL45(main_window::FrmPadrao& janela)
    : DialogoDuasColunas(janela, QStringLiteral("FrmMargensCxZPL45"),
                         QStringLiteral("Calibrar Margens - Etiqueta Frente de Caixa - ZPL"),
                         kDesenho) {
  // The family is chosen here from the label type at opening; later changes of the type reach the
  // dialog only through segue_tipo.
  carrega_familia(e_pack_acessorio(janela.cmbtipo->currentText()));
}

bool FrmMargensCxZPL45::e_pack_acessorio(const QString& cmbtipo) {
  // Exact, case-sensitive match: every other text, the box-front type included, counts as box
  // front.
  return cmbtipo == u"Pack Acessorio";
}

void FrmMargensCxZPL45::carrega_familia(bool pack) {
  // Set before carrega() runs, so margens() already answers with the new family's keys by the time
  // anything is loaded.
  pack_ = pack;
  setWindowTitle(pack ? QStringLiteral("Calibrar Margens - Etiqueta Pack Acessorio - ZPL")
                      : QStringLiteral("Calibrar Margens - Etiqueta Frente de Caixa - ZPL"));
  carrega();
}

void FrmMargensCxZPL45::segue_tipo() {
  // What was typed belongs to the family it was typed for: the other family's
  // own margins replace it, so a save never crosses the two families' keys.
  if (const bool pack = e_pack_acessorio(janela_.cmbtipo->currentText()); pack != pack_)
    carrega_familia(pack);
}

std::vector<Margem> FrmMargensCxZPL45::margens() const {
  // Both families use the same label and page, hence the same bands; only the three keys differ.
  const print_run::ChavesMargem& chaves =
      pack_ ? print_run::kChavesPackAcessorio : print_run::kChavesFrente;
  const auto faixas = print_run::faixas_no_papel(print_run::kEtiqueta4045, print_run::kPagina4045);
  // The column margins default to what Label2 and Label3 show, and the top margin always defaults
  // to "3". Both columns are checked against the same column band.
  return {{chaves.col1.toString(), Label2->text(), faixas.coluna},
          {chaves.col2.toString(), Label3->text(), faixas.coluna},
          {chaves.topo.toString(), QStringLiteral("3"), faixas.topo}};
}

void FrmMargensCxZPL45::teste() {
  const auto m = margens_das_caixas();
  // No test page is printed when the boxes' margins are not accepted.
  if (!m) return;
  // The dialog serves these two label types: for any other one chosen on the
  // main window meanwhile, the test prints nothing.
  const QString tipo = janela_.cmbtipo->currentText();
  if (tipo != u"Frente de Caixa" && !e_pack_acessorio(tipo)) return;
  // The pack family takes its description from the pack description field through
  // descricao_do_pack, and the box front takes the plain description field.
  const QString descricao = pack_ ? print_run::descricao_do_pack(janela_.txtdescricaopack->text())
                                  : janela_.txtdescricao->text();
  if (!print_run::verifica_logos_e_item(janela_.figuras_carregadas(), descricao,
                                        *janela_.services().dialogs))
    return;
  // The lambda holds its own copy of the three margins, in the order margens() gives: column 1,
  // column 2, top.
  const print_run::Teste pagina{print_run::kPagina4045.largura, print_run::kPagina4045.altura,
                                [m = *m](labels::shared::PrintState& e) {
                                  e.margem_fc_col1 = m[0];
                                  e.margem_fc_col2 = m[1];
                                  e.margem_fc_topo = m[2];
                                  return QString();
                                }};
  sem_rastro([&] {
    // The family the dialog serves, not the type checked above, chooses which print routine runs.
    if (pack_)
      janela_.imprime_pack_acessorio(&pagina);
    else
      janela_.imprime_frente(&pagina);
  });
}

}  // namespace calibration
