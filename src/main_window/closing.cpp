// Leaving the program: "&Sair" and closing the window keep the settings.
#include <QCloseEvent>

#include "main_window/frm_padrao.h"
#include "platform/files.h"
#include "settings/settings_file.h"

namespace main_window {

settings::PackPanelOptions FrmPadrao::pack_panel_options() const {
  return {chkpdf->isChecked(), txtx1->text(),   txtx2->text(),  txty1->text(),
          chklog->isChecked(), txtmax->text(), txt190->text(), txt190a->text()};
}

bool FrmPadrao::grava_composicao_e_painel(const QString& path) {
  bool ok = true;
  auto grava = [&](const char* key, int index) {
    ok &= settings::grava_ini(path, QStringLiteral("Composicao"), QString::fromLatin1(key),
                              QString::number(index));
  };
  grava("Cabedal", cmbcabedal->currentIndex());
  grava("Forro", cmbforro->currentIndex());
  grava("Sola", cmbsola->currentIndex());
  return settings::GRAVATMPINI(path, pack_panel_options()) && ok;
}

void FrmPadrao::report_settings_write_failure() {
  services_.dialogs->message(
      QStringLiteral("Não foi possível gravar as configurações em ") +
          settings::caminho_ini(services_.program_folder),
      platform::MessageButtons::Ok, platform::MessageIcon::Exclamation);
}

void FrmPadrao::cmd_sair_Click() {
  const QString path = settings::caminho_ini(services_.program_folder);
  bool ok = true;
  auto grava = [&](const char* key, const QString& value) {
    ok &= settings::grava_ini(path, QStringLiteral("Config"), QString::fromLatin1(key), value);
  };
  grava("Referencia", txtcliente->text());
  grava("arquivo", txtarquivo->text());
  grava("Lote", txtlote->text());
  grava("Intensidade", QString());
  grava("Velocidade", QString());
  grava("Tipo", cmbtipo->currentText());
  ok &= grava_composicao_e_painel(path);
  if (!ok) report_settings_write_failure();
  end_program();
}

void FrmPadrao::closeEvent(QCloseEvent* e) {
  const QString path = settings::caminho_ini(services_.program_folder);
  if (platform::file_exists(path) && !grava_composicao_e_painel(path))
    report_settings_write_failure();
  // Every dialog reads this window: the program ends with it.
  dialogs_.close_all();
  e->accept();
}

}  // namespace main_window
