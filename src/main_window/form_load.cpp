// Start-up of the window: printer list, folders, pictures, settings and the
// font check, before the window is first shown.
#include <QFileInfo>
#include <array>

#include "main_window/frm_padrao.h"
#include "main_window/startup.h"
#include "platform/files.h"
#include "platform/pictures.h"
#include "platform/text_codec.h"
#include "settings/numbers.h"
#include "settings/settings_file.h"

namespace main_window {

namespace {

// The order gives cmbtipo's indices; Form_Load selects index 0, Frente de Caixa.
const QString kTiposEtiqueta[] = {"Frente de Caixa", "Corrugado", "Acessório",
                                  "Oculta",          "Tag",       "Pack Acessorio"};
// Each composition list gets these in this order, so a saved index of 0, 1 or 2 picks Couro,
// Sintético or Tecido.
const QString kMateriais[] = {"Couro", "Sintético", "Tecido"};

}  // namespace

// Order matters: the picture flags are reset before carrega_figuras sets them, the composition
// lists are filled before carrega_configuracoes restores their indices, and fator_correcao gets
// its default before the settings may replace it.
void FrmPadrao::Form_Load() {
  achou_composicao = achou_sintetico = achou_couro = achou_tecido = false;
  framepdf->hide();
  txtx1->clear();
  txtx2->clear();
  txty1->clear();
  frmtag->hide();
  frmPackAcessorio->hide();
  for (ListaSelecao* l : {cmbforro, cmbcabedal, cmbsola}) l->clear();
  for (ListaSelecao* l : {cmbcabedal, cmbforro, cmbsola}) {
    for (const QString& m : kMateriais) l->addItem(m);
    // Index -1 leaves no material chosen until a saved index is restored.
    l->setCurrentIndex(-1);
  }
  Label9->hide();
  txtpromocao->hide();
  // One listing of the printers serves the printer list and the font check.
  const platform::PrinterList& impressoras = startup_printers_->get();
  carrega_impressoras(impressoras);

  const QString& pasta = services_.program_folder;
  for (const char* folder : {"imagens", "tmp"}) {
    const QString path = platform::join_path(pasta, QString::fromLatin1(folder));
    // Only a missing folder is made; an existing one is left as it is.
    if (!QFileInfo::exists(path)) platform::make_folder(path);
  }
  fator_correcao = kFatorCorrecaoPadrao;
  OCULTA_ITENS();
  carrega_figuras();

  // Frame3 and the pack panel take Frame1's position on the window.
  Frame3->move(Frame1->pos());
  frmPackAcessorio->move(Frame1->pos());
  Frame3->hide();
  cmbtipo->clear();
  for (const QString& t : kTiposEtiqueta) cmbtipo->addItem(t);
  cmbtipo->setCurrentIndex(0);
  setFixedSize(kWindowWidth, kWindowHeight);

  lblpath->setText(pasta);
  // Set before the leftovers are removed and before carrega_configuracoes reads it.
  arquivo_ini = settings::caminho_ini(pasta);
  // A copy killed in the middle of a save left the new file beside the old:
  // of the settings file, or of the QR request.
  platform::remove_write_leftovers(arquivo_ini, platform::profile_lock_path(arquivo_ini));
  platform::remove_write_leftovers(labels::shipping::requisicao_qr(pasta),
                                   labels::shipping::trava_troca_qr(pasta));
  // A base file is generated only when none exists, so saved settings are not replaced at start.
  if (!platform::file_exists(arquivo_ini)) settings::gera_ini_base(pasta);
  carrega_configuracoes();

  setWindowTitle(titulo_com_versao(kTituloPrograma, QStringLiteral(ETIQUETAS_VERSION)));
  verifica_fontes(impressoras);
  fonte_etiqueta = kFonteInicial;
}

void FrmPadrao::carrega_impressoras(const platform::PrinterList& impressoras) {
  const PrinterChoice choice = escolhe_impressoras(impressoras.names, impressoras.default_name);
  CMBPRINTER->clear();
  CMBPRINTER->addItems(choice.names);
  CMBPRINTER->setCurrentIndex(choice.selected);
  // With no printer selected (-1), the default-printer label is left blank.
  lblprinterdefault->setText(choice.selected >= 0 ? choice.names[choice.selected] : QString());
}

// targets[i] receives entry i of kStartupPictures, so the two tables must list the pictures in the
// same order. A picture that fails to load leaves its QImage as it was and its flag false, and its
// entry name joins one message shown after the loop.
void FrmPadrao::carrega_figuras() {
  achou_treviax = achou_siravel = false;
  struct Target {
    QImage* picture;
    bool* flag;
  };
  const std::array<Target, 6> targets = {{{&pctlogo1, &achou_treviax},
                                          {&pctbase, &achou_composicao},
                                          {&pctcouro, &achou_couro},
                                          {&pctsintetico, &achou_sintetico},
                                          {&pcttecido, &achou_tecido},
                                          {&pctlogo2, &achou_siravel}}};
  QStringList missing;
  for (size_t i = 0; i < kStartupPictures.size(); ++i) {
    const QString path = platform::join_path(services_.program_folder,
                                             QString::fromLatin1(kStartupPictures[i].file));
    // A file that cannot be decoded is as good as missing: labels must not
    // print without their logo.
    const auto picture = platform::load_picture(path);
    if (picture) {
      *targets[i].picture = *picture;
      *targets[i].flag = true;
    } else {
      missing << QString::fromLatin1(kStartupPictures[i].entry);
    }
  }
  const QString message = mensagem_arquivos_faltando(missing);
  // No message box appears when nothing is missing.
  if (!message.isEmpty())
    services_.dialogs->message(message, platform::MessageButtons::Ok,
                               platform::MessageIcon::Critical);
}

void FrmPadrao::carrega_configuracoes() {
  // Read as missing, it would leave blank fields and default margins unsaid.
  if (const QString ilegivel = settings::mensagem_ini_ilegivel(arquivo_ini); !ilegivel.isEmpty()) {
    services_.dialogs->message(ilegivel, platform::MessageButtons::Ok,
                               platform::MessageIcon::Exclamation);
    return;
  }
  // A missing file reads nothing and shows no message.
  if (!platform::file_exists(arquivo_ini)) return;
  auto ler = [this](const char* section, const char* key) {
    return settings::pega_ini(arquivo_ini, QString::fromLatin1(section), QString::fromLatin1(key));
  };
  // Fills a field with its default only when it is empty or blank after its key was read: a blank
  // PdfCol1 gives txtx1 880.
  auto padrao = [](QLineEdit* f, const char* value) {
    if (platform::trim_blanks(f->text()).isEmpty()) f->setText(QString::fromLatin1(value));
  };
  txtcliente->setText(ler("Config", "Referencia"));
  txtlote->setText(ler("Config", "Lote"));
  txtarquivo->setText(ler("Config", "arquivo"));
  lblpath->setText(ler("Impressora", "Path"));
  lbljava->setText(ler("Impressora", "Java"));
  lblcompartilhamento->setText(ler("Impressora", "NomeCompartilhamento"));
  const QString oculta = ler("Impressora", "TipoOculta");
  // A blank TipoOculta shows as 3.
  lbloculta->setText(platform::trim_blanks(oculta).isEmpty() ? QStringLiteral("3") : oculta);
  const QString cabedal = ler("Composicao", "Cabedal");
  const QString forro = ler("Composicao", "Forro");
  const QString sola = ler("Composicao", "Sola");
  // Only the exact text "1" ticks the box, and the PDF frame shows or hides with it.
  chkpdf->setChecked(ler("BARRAVERTICAL", "PDF") == "1");
  framepdf->setVisible(chkpdf->isChecked());
  txtx1->setText(ler("BARRAVERTICAL", "PdfCol1"));
  txtx2->setText(ler("BARRAVERTICAL", "PdfCol2"));
  txty1->setText(ler("BARRAVERTICAL", "PdfPosy"));
  padrao(txtx1, "880");
  padrao(txtx2, "1850");
  padrao(txty1, "900");
  chklog->setChecked(ler("PACKACESSORIO", "SELECIONADO") == "1");
  txtmax->setText(ler("PACKACESSORIO", "STRINGMAX"));
  txt190->setText(ler("PACKACESSORIO", "P190"));
  txt190a->setText(ler("PACKACESSORIO", "P190A"));
  padrao(txtmax, "25");
  padrao(txt190, "290");
  padrao(txt190a, "620");
  const std::array<std::pair<ListaSelecao*, QString>, 3> composicao = {
      {{cmbcabedal, cabedal}, {cmbforro, forro}, {cmbsola, sola}}};
  for (const auto& [lista, valor] : composicao) {
    // A blank value keeps the list at -1; a value that is not a whole number or lies outside
    // -1..2, such as 5, is ignored and the list keeps its load state.
    if (platform::trim_blanks(valor).isEmpty()) continue;
    const auto index = settings::whole_number16(valor);
    if (index && *index >= -1 && *index <= 2) lista->setCurrentIndex(*index);
  }
  // Read last, replacing the default set in Form_Load.
  fator_correcao = le_fator_correcao(ler("Impressora", "Correcao"));
}

void FrmPadrao::verifica_fontes(const platform::PrinterList& impressoras) {
  // The busy state covers only the font check; its message is shown after busy is cleared, and
  // only when there is one.
  services_.dialogs->set_busy(true);
  const QString message =
      verifica_fontes_mensagem(services_.printers->printer_fonts_for(impressoras));
  services_.dialogs->set_busy(false);
  if (!message.isEmpty()) services_.dialogs->message(message);
}

}  // namespace main_window
