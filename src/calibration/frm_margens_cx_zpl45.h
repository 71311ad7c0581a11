#pragma once
// The margins of the 40 x 45 mm two-across stock that the box-front and the
// pack-accessory labels share, each family under its own keys: loaded, saved
// and test-printed from the loaded order.
#include "calibration/dialogos.h"

namespace calibration {

class FrmMargensCxZPL45 : public DialogoDuasColunas {
  Q_OBJECT
 public:
  // Serves the family of the main window's label type as it opens: the pack
  // accessory for "Pack Acessorio", the box front otherwise.
  explicit FrmMargensCxZPL45(main_window::FrmPadrao& janela);

  bool pack_acessorio() const { return pack_; }

  // Brought forward by "&Calibrar Etiquetas": for the family it serves it
  // stays as it is; for the other one it takes that family, its caption and
  // its margins loaded as on opening.
  void segue_tipo();

 protected:
  std::vector<Margem> margens() const override;
  // The test of the family the dialog serves; nothing when the main window's
  // label type is neither of the two.
  void teste() override;

 private:
  static bool e_pack_acessorio(const QString& cmbtipo);
  void carrega_familia(bool pack);

  bool pack_ = false;
};

}  // namespace calibration
