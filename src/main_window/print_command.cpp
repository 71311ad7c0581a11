// The main window's side of printing: the print button gathers the item and
// the options from the fields, hands them to the print runs and puts back
// what the runs leave on the window.
#include "labels/box_front/box_front_pictures.h"
#include "labels/box_front/pack_accessory.h"
#include "main_window/frm_padrao.h"
#include "main_window/helpers.h"
#include "platform/text_codec.h"
#include "print_run/box_front_run.h"
#include "print_run/pack_accessory_run.h"
#include "print_run/print_command.h"
#include "print_run/small_runs.h"
#include "print_run/shipping_run.h"
#include "settings/numbers.h"
#include "settings/settings_file.h"

namespace main_window {

namespace {

// Object names of the calibration dialogs. The print button closes each one that is open, matched
// by name, before it reads any field.
const char* const kDialogosDeCalibracao[] = {"FrmMargensOcultaZPL2", "FrmMargensCxZPL45",
                                             "FrmMargensPackZPL"};

}  // namespace

// Builds the run context from the services and the window: the printer and dialog services, the
// settings file path, the chosen and default printer names, whether Frame2 shows, the order file
// and the LBLTREVIAX text. The values are braced in Execucao's order, and the test slot starts
// empty for callers to fill.
print_run::Execucao FrmPadrao::execucao_da_janela() {
  return {*services_.printers,        *services_.dialogs,
          settings::caminho_ini(services_.program_folder),
          CMBPRINTER->currentText(),  lblprinterdefault->text(),
          Frame2->isVisible(),        txtarquivo->text(),
          LBLTREVIAX->text(),         std::nullopt};
}

void FrmPadrao::recusa_execucao(const QString& mensagem, platform::MessageIcon icon) {
  // Checked before the document starts: nothing was printed.
  services_.dialogs->message(mensagem, platform::MessageButtons::Ok, icon);
  // Selects the printer named in the hidden lblprinterdefault again through the printers service.
  seleciona_impressora(*services_.printers, lblprinterdefault->text());
}

// Steps run in order, and each check that fails ends the click. Calibration dialogs are closed,
// the barcode is cleared, the pack options are saved, then come the order, code and family checks,
// and last the one run for the family.
void FrmPadrao::cmd_printacessorio_Click() {
  // The calibration dialogs share the print state with the runs.
  for (const char* name : kDialogosDeCalibracao) dialogs_.close_if_open(QString::fromLatin1(name));
  // The small-label runs start from txtbarra's text, so clearing it here means each of them starts
  // from an empty barcode.
  txtbarra->clear();
  // Saved before any check, so the pack options are written even when the print is then refused.
  settings::GRAVATMPINI(settings::caminho_ini(services_.program_folder), pack_panel_options(),
                        espera_das_gravacoes());
  if (!pedido_sem_itens.isEmpty()) {
    mostra_pedido_sem_itens();
    return;
  }

  platform::Dialogs& dialogs = *services_.dialogs;
  const bool frame1 = Frame1->isVisible();
  // verifica_codigo shows its own message through dialogs, so the click only has to stop.
  if (!print_run::verifica_codigo(frame1, txtcodigo->text(), dialogs)) return;
  // The family depends on whether Frame1 shows and on the text of the type picker.
  const print_run::Familia familia = print_run::escolhe_familia(frame1, cmbtipo->currentText());

  const print_run::ItemVerificado item{txtcodigo->text(),     txtcor->text(),
                                       txtdescricao->text(),  TXTOCULTAS->text(),
                                       txtdescricaopack->text(), txtcor1->text(),
                                       txtdescricao1->text(), txtcodigo1->text()};
  if (!print_run::verifica_familia(familia, item, figuras_carregadas(), services_.program_folder,
                                   dialogs))
    return;

  switch (familia) {
    case print_run::Familia::Frente: imprime_frente(); break;
    case print_run::Familia::PackAcessorio: imprime_pack_acessorio(); break;
    case print_run::Familia::Oculta: imprime_oculta_ou_tag(false); break;
    case print_run::Familia::Tag: imprime_oculta_ou_tag(true); break;
    case print_run::Familia::Acessorio: imprime_acessorio(); break;
    case print_run::Familia::Caixa: imprime_caixa(); break;
    // A family with no case prints nothing.
    default: break;
  }
}

print_run::FigurasCarregadas FrmPadrao::figuras_carregadas() const {
  // The six picture flags, in the order FigurasCarregadas expects.
  return {achou_treviax, achou_siravel, achou_composicao,
          achou_sintetico, achou_couro, achou_tecido};
}

// Returns true when the plan has no error. Otherwise it refuses the run with no icon for
// kCodigoMaster and an exclamation for any other error, and returns false so the caller stops.
bool FrmPadrao::aceita_plano(const print_run::PlanoGrade& plano) {
  // The window shows the codes of the last size looked up.
  if (plano.consultou) {
    lblbarra->setText(plano.lblbarra);
    lblmaster->setText(plano.lblmaster);
  }
  if (plano.erro.isEmpty()) return true;
  recusa_execucao(plano.erro, plano.erro == print_run::kCodigoMaster
                                  ? platform::MessageIcon::None
                                  : platform::MessageIcon::Exclamation);
  return false;
}

void FrmPadrao::imprime_frente(const print_run::Teste* teste) {
  print_run::ItemFrenteJanela item;
  // Fills the grid part of the item through a base reference; the front-label fields are then set
  // one by one.
  static_cast<print_run::ItemGradeJanela&>(item) = item_grade();
  item.txtpreco = txtpreco->text();
  item.txtpromocao = txtpromocao->text();
  item.txtsemana = txtsemana->text();
  item.txtbandeira = txtbandeira->text();
  item.txtsubsegmento = txtsubsegmento->text();
  item.txtcomplemento = txtcomplemento->text();

  const print_run::PlanoFrente plano = print_run::planeja_frente(List1, item, teste != nullptr);
  // Example: a price box holding "  " trims to empty, and a plan price of "0,00" is put in the
  // box. This happens before aceita_plano, so the box is set even when the plan is refused.
  if (platform::trim_blanks(item.txtpreco).isEmpty() && plano.preco == u"0,00")
    txtpreco->setText(plano.preco);
  if (!aceita_plano(plano)) return;

  print_run::Execucao execucao = execucao_da_janela();
  if (teste) execucao.teste = *teste;
  // Starts empty; the front run writes the barcode here, and it then replaces txtbarra.
  QString barra;
  print_run::PecasFrente pecas{estado,  fonte_etiqueta, fator_correcao, *box_front_surfaces_,
                               pctlogo1, pctlogo2,      barra};
  print_run::imprime_frente(execucao, pecas, item, plano);
  txtbarra->setText(barra);
}

void FrmPadrao::imprime_pack_acessorio(const print_run::Teste* teste) {
  print_run::ItemPackJanela item{
      txtdescricaopack->text(), txtcodigomaterial->text(), txtuc->text(),
      txtqtdpack->text(),       txtqtepack->text(),        txtbandeira->text(),
      cmb_vol11->currentText(), cmb_vol22->currentText(),  cmb_vol11->count(),
      chkpdf->isChecked(),      chklog->isChecked()};
  print_run::Execucao execucao = execucao_da_janela();
  QString erro;
  if (teste) {
    // The test prints packs 1 and 2, two labels, whatever the pickers show.
    item.cmb_vol11 = QStringLiteral("1");
    item.cmb_vol22 = QStringLiteral("2");
    item.txtqtepack = QStringLiteral("2");
    execucao.teste = *teste;
  } else {
    // The pack quantity is checked only outside a test; the UC check below runs in both cases.
    erro = print_run::verifica_qtepack(List1, item);
  }
  if (erro.isEmpty()) erro = print_run::verifica_codigos_uc(execucao, List1, item);
  if (!erro.isEmpty()) {
    recusa_execucao(erro, platform::MessageIcon::Exclamation);
    return;
  }
  // The label writes these back: the last pack looked up and the option
  // boxes it fills with their defaults.
  QString uc = txtuc->text(), qte = lblqtepack->text();
  QString x1 = txtx1->text(), x2 = txtx2->text(), y1 = txty1->text();
  QString p190 = txt190->text(), p190a = txt190a->text(), max = txtmax->text();
  print_run::PecasPack pecas{estado, fonte_etiqueta, *pack_surfaces_, pctlogo1, pctlogo2, List1,
                             uc,     qte,            x1,              x2,       y1,       p190,
                             p190a,  max,            services_.program_folder};
  print_run::imprime_pack_acessorio(execucao, pecas, item);
  txtuc->setText(uc);
  lblqtepack->setText(qte);
  txtx1->setText(x1);
  txtx2->setText(x2);
  txty1->setText(y1);
  txt190->setText(p190);
  txt190a->setText(p190a);
  txtmax->setText(max);
}

void FrmPadrao::imprime_oculta_ou_tag(bool tag, const print_run::Teste* teste, bool rotacao) {
  // The grid item is converted into the hidden-label item.
  const print_run::ItemOcultaJanela item = item_grade();
  const print_run::PlanoOculta plano = print_run::planeja_oculta(List1, item, teste != nullptr);
  if (!aceita_plano(plano)) return;
  print_run::Execucao execucao = execucao_da_janela();
  if (teste) execucao.teste = *teste;
  // Starts from txtbarra, which the print button has just cleared; the run's barcode goes back
  // into it.
  QString barra = txtbarra->text();
  print_run::PecasPequenas pecas = pecas_pequenas(barra);
  // Only the tag run takes rotacao.
  if (tag)
    print_run::imprime_tag(execucao, pecas, item, plano, rotacao);
  else
    print_run::imprime_oculta(execucao, pecas, item, plano);
  txtbarra->setText(barra);
}

void FrmPadrao::imprime_acessorio(const print_run::Teste* teste) {
  const print_run::ItemAcessorioJanela item{
      txtcodigo->text(),   txtcor->text(),    txtdescricao->text(),
      lblbarra->text(),    TXTPARES->text(),  txtpreco->text(),
      txtbandeira->text(), txtsemana->text(), txtpromocao->text()};
  const QString erro = print_run::verifica_acessorio(item, teste != nullptr);
  if (!erro.isEmpty()) {
    recusa_execucao(erro, platform::MessageIcon::Exclamation);
    return;
  }
  // A blank price is printed as none, and the window shows it so.
  if (platform::trim_blanks(txtpreco->text()).isEmpty()) txtpreco->setText(QStringLiteral("0,00"));
  print_run::Execucao execucao = execucao_da_janela();
  if (teste) execucao.teste = *teste;
  QString barra = txtbarra->text();
  print_run::PecasPequenas pecas = pecas_pequenas(barra);
  print_run::imprime_acessorio(execucao, pecas, item);
  txtbarra->setText(barra);
}

print_run::ItemGradeJanela FrmPadrao::item_grade() const {
  // The two empty braces start the size and quantity arrays, which the loop fills column by
  // column.
  print_run::ItemGradeJanela item{txtcodigo->text(), txtcor->text(), txtdescricao->text(), {}, {}};
  for (int j = 0; j < kGridColumns; ++j) {
    // The size comes from the column caption and the quantity from the box under it.
    item.tamanhos[j] = Label7[j]->text();
    item.pares[j] = txtnumero[j]->text();
  }
  return item;
}

// barra is taken by reference and given to the pieces of the small runs, along with the box-front
// Picture1, the logos, the composition pictures and the three composition pickers.
print_run::PecasPequenas FrmPadrao::pecas_pequenas(QString& barra) {
  return {estado,       fonte_etiqueta,  fator_correcao,
          box_front_surfaces_->Picture1(), barra,
          pctlogo1,     pctlogo2,        pctbase,
          pctcouro,     pcttecido,       pctsintetico,
          cmbcabedal->currentText(),     cmbforro->currentText(),
          cmbsola->currentText(),        txtcliente->text()};
}

labels::shipping::ItemCaixa FrmPadrao::item_caixa() const {
  labels::shipping::ItemCaixa item;
  item.txtdestino1 = txtdestino1->text();
  item.txtarquivo = txtarquivo->text();
  item.txtsemana1 = txtsemana1->text();
  item.txtcampanha = txtcampanha->text();
  item.txtiniciopromocao = txtiniciopromocao->text();
  item.txtfornecedor1 = txtfornecedor1->text();
  item.txtcodigo1 = txtcodigo1->text();
  item.txtdescricao1 = txtdescricao1->text();
  item.txtgrade1 = txtgrade1->text();
  item.txtgrade2 = txtgrade2->text();
  item.lblmax = lblmax->text();
  // The item's whole range runs from the first volume the pickers list.
  if (cmb_vol1->count() > 0)
    item.volume_primeiro = settings::whole_number16(cmb_vol1->itemText(0)).value_or(1);
  item.tem_departamento = tem_departamento;
  item.lsteanpack = lsteanpack;
  return item;
}

void FrmPadrao::imprime_caixa(const print_run::Teste* teste) {
  print_run::ItemCaixaJanela janela;
  janela.item = item_caixa();
  janela.txtcor1 = txtcor1->text();
  janela.txtean = txtean->text();
  janela.txttotgrade = txttotgrade->text();
  janela.txtvolume = txtvolume->text();
  janela.cmb_vol1 = cmb_vol1->currentText();
  // A test prints the first volume chosen alone, whatever the last one shows.
  janela.cmb_vol2 = teste ? janela.cmb_vol1 : cmb_vol2->currentText();

  // Both start from the window and are written back after the run, which can change them.
  QString barra = txtbarra->text(), departamento = txtdepartamento->text();
  print_run::PecasCaixa pecas{estado,       fonte_etiqueta, barra,
                              departamento, pictqrcode,     imprime_qrcode,
                              lbljava->text(), services_.program_folder, tempo_gerador_qr_ms};
  print_run::Execucao execucao = execucao_da_janela();
  if (teste) execucao.teste = *teste;
  print_run::imprime_caixa(execucao, pecas, janela);
  txtbarra->setText(barra);
  txtdepartamento->setText(departamento);
}

}  // namespace main_window
