// The main window's side of printing: the print button gathers the item and
// the options from the fields, hands them to the print runs and puts back
// what the runs leave on the window.
#include "labels/box_front/box_front_pictures.h"
#include "main_window/frm_padrao.h"
#include "main_window/helpers.h"
#include "platform/text_codec.h"
#include "print_run/box_front_run.h"
#include "print_run/print_command.h"
#include "settings/settings_file.h"

namespace main_window {

namespace {

const char* const kDialogosDeCalibracao[] = {"FrmMargensOcultaZPL2", "FrmMargensCxZPL45",
                                             "FrmMargensPackZPL"};

}  // namespace

void FrmPadrao::cmd_printacessorio_Click() {
  // The calibration dialogs share the print state with the runs.
  for (const char* name : kDialogosDeCalibracao) dialogs_.close_if_open(QString::fromLatin1(name));
  txtbarra->clear();
  settings::GRAVATMPINI(settings::caminho_ini(services_.program_folder), pack_panel_options());

  platform::Dialogs& dialogs = *services_.dialogs;
  const bool frame1 = Frame1->isVisible();
  if (!print_run::verifica_codigo(frame1, txtcodigo->text(), dialogs)) return;
  const print_run::Familia familia = print_run::escolhe_familia(frame1, cmbtipo->currentText());

  const print_run::ItemVerificado item{txtcodigo->text(),     txtcor->text(),
                                       txtdescricao->text(),  TXTOCULTAS->text(),
                                       txtdescricaopack->text(), txtcor1->text(),
                                       txtdescricao1->text(), txtcodigo1->text()};
  const print_run::FigurasCarregadas figuras{achou_treviax,   achou_siravel, achou_composicao,
                                             achou_sintetico, achou_couro,   achou_tecido};
  if (!print_run::verifica_familia(familia, item, figuras, services_.program_folder, dialogs))
    return;

  switch (familia) {
    case print_run::Familia::Frente: imprime_frente(); break;
    default: break;
  }
}

void FrmPadrao::imprime_frente() {
  print_run::ItemFrenteJanela item;
  item.txtcodigo = txtcodigo->text();
  item.txtcor = txtcor->text();
  item.txtdescricao = txtdescricao->text();
  item.txtpreco = txtpreco->text();
  item.txtpromocao = txtpromocao->text();
  item.txtsemana = txtsemana->text();
  item.txtbandeira = txtbandeira->text();
  item.txtsubsegmento = txtsubsegmento->text();
  item.txtcomplemento = txtcomplemento->text();
  for (int j = 0; j < kGridColumns; ++j) {
    item.tamanhos[j] = Label7[j]->text();
    item.pares[j] = txtnumero[j]->text();
  }

  const print_run::PlanoFrente plano = print_run::planeja_frente(List1, item);
  if (plano.consultou) {
    lblbarra->setText(plano.lblbarra);
    lblmaster->setText(plano.lblmaster);
  }
  if (platform::trim_blanks(item.txtpreco).isEmpty() && plano.preco == u"0,00")
    txtpreco->setText(plano.preco);

  print_run::Execucao execucao{*services_.printers,
                               *services_.dialogs,
                               settings::caminho_ini(services_.program_folder),
                               CMBPRINTER->currentText(),
                               lblprinterdefault->text(),
                               Frame2->isVisible(),
                               txtarquivo->text(),
                               LBLTREVIAX->text()};
  if (!plano.erro.isEmpty()) {
    // Checked before the document starts: nothing was printed.
    services_.dialogs->message(plano.erro, platform::MessageButtons::Ok,
                               plano.erro == print_run::kCodigoMaster
                                   ? platform::MessageIcon::None
                                   : platform::MessageIcon::Exclamation);
    seleciona_impressora(execucao.printers, execucao.impressora_padrao);
    return;
  }

  QString barra;
  print_run::PecasFrente pecas{estado,  fonte_etiqueta, fator_correcao, *box_front_surfaces_,
                               pctlogo1, pctlogo2,      barra};
  print_run::imprime_frente(execucao, pecas, item, plano);
  txtbarra->setText(barra);
}

}  // namespace main_window
