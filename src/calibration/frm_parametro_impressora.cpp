/*
 * Builds a fixed-size tool window of two read-only folder fields, a label list and two buttons,
 * placed in twips and centred over the main window. The first show loads every printer parameter
 * from the settings file into parametros_. The folder buttons are the only way to edit the fields,
 * and saving copies both fields into parametros_ and passes them, with the parameters kept out of
 * sight, to grava_parametros. A completed save copies the resulting mirror texts into the main
 * window's labels and closes the window, which then deletes itself.
 */
#include "calibration/frm_parametro_impressora.h"

#include <QGroupBox>

#include "calibration/dialogos.h"
#include "main_window/fields.h"
#include "main_window/frm_padrao.h"
#include "platform/files.h"
#include "settings/settings_file.h"

namespace calibration {

namespace {

const QString kDicaPasta =
    QStringLiteral("Clique aqui para Selecionar a Pasta que irá conter os arquivos...");

}  // namespace

FrmParametroImpressora::FrmParametroImpressora(main_window::FrmPadrao& janela)
    : QWidget(nullptr, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      janela_(janela) {
  // Each opening is a new instance, so carregou_parametros starts again at 0 and the parameters
  // are read afresh.
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("FrmParametroImpressora"));
  setWindowTitle(QStringLiteral("Parâmetro de Impressão"));
  fonte_de_dialogo(this);

  rotulo(this, QStringLiteral("Local de Armazenamento Padrão dos Arquivos..."),
         twips(120, 120, 3855, 255));
  CMD_GETPATH = new QPushButton(QStringLiteral("..."), this);
  CMD_GETPATH->setGeometry(twips(120, 480, 375, 255));
  CMD_GETPATH->setToolTip(kDicaPasta);
  TXTPATH = new QLineEdit(this);
  TXTPATH->setGeometry(twips(600, 480, 4575, 285));
  // Read-only, so the text changes only through escolhe_pasta, which accepts only an existing
  // folder.
  TXTPATH->setReadOnly(true);
  rotulo(this, QStringLiteral("Local do Arquivo Java.exe"), twips(120, 840, 3855, 255));
  cmdjava = new QPushButton(QStringLiteral("..."), this);
  cmdjava->setGeometry(twips(120, 1200, 375, 255));
  cmdjava->setToolTip(kDicaPasta);
  txtjava = new QLineEdit(this);
  txtjava->setGeometry(twips(600, 1200, 4575, 285));
  txtjava->setReadOnly(true);
  for (QLineEdit* pasta : {TXTPATH, txtjava}) main_window::mostra_inicio(pasta);

  auto* frame = new QGroupBox(QStringLiteral("Etiqueta Padrão"), this);
  frame->setGeometry(twips(120, 1680, 4935, 1935));
  // Created but hidden, so the box-front stock is not listed.
  rotulo(frame, QStringLiteral("Etiqueta Frente de Caixa: 100 x 40 x 1"), twips(360, 360, 4200, 255))
      ->hide();
  rotulo(frame, QStringLiteral("Etiqueta Acessório : 40 x 20 x 2"), twips(360, 720, 4200, 255));
  rotulo(frame, QStringLiteral("Etiqueta Oculta : 40 x 20 x 2 "), twips(360, 1080, 4200, 255));
  rotulo(frame, QStringLiteral("Etiqueta PACK  : 140 x 100 x 1 "), twips(360, 1560, 4200, 255));

  cmd_grava = new QPushButton(QStringLiteral("&Gravar Parâmetros"), this);
  cmd_grava->setGeometry(twips(360, 3720, 1815, 495));
  cmd_sair = new QPushButton(QStringLiteral("&Sair"), this);
  cmd_sair->setGeometry(twips(3480, 3720, 1455, 495));
  ajusta_aos_controles(this);
  // Centres over the main window, after the size has been fitted to the controls above.
  move(janela.geometry().center() - rect().center());

  connect(CMD_GETPATH, &QPushButton::clicked, this, [this] {
    escolhe_pasta(TXTPATH, QStringLiteral("Selecione o Local Padrão para Busca dos Arquivos"));
  });
  connect(cmdjava, &QPushButton::clicked, this, [this] {
    escolhe_pasta(txtjava, QStringLiteral("Selecione o Local do Arquivo Java.exe"));
  });
  connect(cmd_grava, &QPushButton::clicked, this, &FrmParametroImpressora::cmd_grava_Click);
  connect(cmd_sair, &QPushButton::clicked, this, &QWidget::close);
}

void FrmParametroImpressora::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Once per opening: picks made meanwhile stay when it comes to the front again.
  if (carregou_parametros != 0) return;
  carregou_parametros = 1;
  // Loads from the settings file in the program folder; when that file is missing, the fields show
  // the defaults of ParametrosImpressora.
  load_parametros();
}

void FrmParametroImpressora::load_parametros() {
  parametros_ = calibration::load_parametros(settings::caminho_ini(janela_.services().program_folder));
  txtjava->setText(parametros_.java);
  TXTPATH->setText(parametros_.path);
  // The tooltip repeats the full path.
  TXTPATH->setToolTip(TXTPATH->text());
}

void FrmParametroImpressora::escolhe_pasta(QLineEdit* campo, const QString& titulo) {
  platform::Dialogs& dialogs = *janela_.services().dialogs;
  // A cancelled pick comes back empty and is refused like a folder that does not exist: the
  // message is shown and the field keeps its text.
  const QString pasta = seleciona_pasta(dialogs, titulo, campo->text());
  if (pasta.isEmpty() || !platform::folder_exists(pasta)) {
    dialogs.message(kLocalSelecionadoInvalido);
    return;
  }
  campo->setText(pasta);
  campo->setToolTip(pasta);
}

void FrmParametroImpressora::cmd_grava_Click() {
  // Only these two values come from the fields; the other parameters travel as they were loaded.
  parametros_.path = TXTPATH->text();
  parametros_.java = txtjava->text();
  Espelhos espelhos;
  const ResultadoGravacao r =
      grava_parametros(parametros_, janela_.services().program_folder, *janela_.services().dialogs,
                       espelhos, janela_.espera_das_gravacoes());
  // grava_parametros may clear the path or the Java folder, even on a refusal, so the fields are
  // refreshed from what it left behind.
  TXTPATH->setText(parametros_.path);
  txtjava->setText(parametros_.java);
  // A write failure is reported through the main window; a refusal has already shown its own
  // message.
  if (r == ResultadoGravacao::FalhaEscrita) janela_.report_settings_write_failure();
  // Only a completed save updates the main window's labels and closes, so after a refusal or
  // failure the dialog stays open.
  if (r != ResultadoGravacao::Gravado) return;
  janela_.lbllinguagem->setText(espelhos.lbllinguagem);
  janela_.lblporta->setText(espelhos.lblporta);
  janela_.LBLPORTAPARELELA->setText(espelhos.LBLPORTAPARELELA);
  janela_.lblpath->setText(espelhos.lblpath);
  janela_.lbljava->setText(espelhos.lbljava);
  janela_.lbloculta->setText(espelhos.lbloculta);
  janela_.frentecaixa->setText(espelhos.frentecaixa);
  janela_.lblcompartilhamento->setText(espelhos.lblcompartilhamento);
  close();
}

}  // namespace calibration
