// Leaving the program: "&Sair" and closing the window keep the settings.
#include <QCloseEvent>

#include "main_window/frm_padrao.h"
#include "platform/files.h"
#include "settings/settings_file.h"

namespace main_window {

// The values follow the order of PackPanelOptions' members; the texts go as the fields hold them.
settings::PackPanelOptions FrmPadrao::pack_panel_options() const {
  return {chkpdf->isChecked(), txtx1->text(),   txtx2->text(),  txty1->text(),
          chklog->isChecked(), txtmax->text(), txt190->text(), txt190a->text()};
}

// Both ways out write these keys: each composition list's index (-1 when nothing is chosen), then
// the pack panel's keys.
settings::ChavesIni FrmPadrao::chaves_composicao_e_painel() const {
  const QString secao = QStringLiteral("Composicao");
  settings::ChavesIni chaves = {{secao, "Cabedal", QString::number(cmbcabedal->currentIndex())},
                                {secao, "Forro", QString::number(cmbforro->currentIndex())},
                                {secao, "Sola", QString::number(cmbsola->currentIndex())}};
  for (platform::ProfileEntry& chave : settings::chaves_do_painel(pack_panel_options()))
    chaves.push_back(std::move(chave));
  return chaves;
}

void FrmPadrao::report_settings_write_failure() {
  services_.dialogs->message(
      QStringLiteral("Não foi possível gravar as configurações em ") +
          settings::caminho_ini(services_.program_folder),
      platform::MessageButtons::Ok, platform::MessageIcon::Exclamation);
}

// Sair also writes the Config keys, with Intensidade and Velocidade as empty values; a failed
// write is reported and the program still ends.
void FrmPadrao::cmd_sair_Click() {
  const QString path = settings::caminho_ini(services_.program_folder);
  const QString config = QStringLiteral("Config");
  settings::ChavesIni chaves = {{config, "Referencia", txtcliente->text()},
                                {config, "arquivo", txtarquivo->text()},
                                {config, "Lote", txtlote->text()},
                                {config, "Intensidade", QString()},
                                {config, "Velocidade", QString()},
                                {config, "Tipo", cmbtipo->currentText()}};
  for (platform::ProfileEntry& chave : chaves_composicao_e_painel()) chaves.push_back(std::move(chave));
  if (!settings::grava_ini(path, chaves, espera_das_gravacoes())) report_settings_write_failure();
  end_program();
}

// Closing the window writes only the composition and panel keys, and only when the settings file
// already exists, so a close never creates it; a failed write is reported and the close still goes
// ahead.
void FrmPadrao::closeEvent(QCloseEvent* e) {
  const QString path = settings::caminho_ini(services_.program_folder);
  if (platform::file_exists(path) &&
      !settings::grava_ini(path, chaves_composicao_e_painel(), espera_das_gravacoes()))
    report_settings_write_failure();
  // Every dialog reads this window: the program ends with it.
  dialogs_.close_all();
  // Accepted after every dialog was asked to close, so the window closes.
  e->accept();
}

}  // namespace main_window
