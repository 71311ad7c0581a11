#pragma once
// The printer-parameters dialog: the orders folder and the folder of
// "java.exe", picked with the folder picker and saved in the settings file
// together with the printer settings the dialog keeps out of sight.
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <cstdint>

#include "calibration/parametros_impressora.h"

namespace main_window {
class FrmPadrao;
}

namespace calibration {

class FrmParametroImpressora : public QWidget {
  Q_OBJECT
 public:
  explicit FrmParametroImpressora(main_window::FrmPadrao& janela);

  QPushButton *CMD_GETPATH, *cmdjava, *cmd_grava, *cmd_sair;
  QLineEdit *TXTPATH, *txtjava;

  // The values the dialog holds besides the two folder fields.
  const ParametrosImpressora& parametros() const { return parametros_; }
  std::int16_t carregou_parametros = 0;

  void load_parametros();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void escolhe_pasta(QLineEdit* campo, const QString& titulo);
  void cmd_grava_Click();

  main_window::FrmPadrao& janela_;
  ParametrosImpressora parametros_;
};

}  // namespace calibration
