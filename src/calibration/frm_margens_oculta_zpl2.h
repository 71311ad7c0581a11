#pragma once
// The margins of the 40 x 20 mm two-across stock that the hidden and the
// accessory labels share: loaded, saved and test-printed from the loaded order.
#include "calibration/dialogos.h"

namespace calibration {

class FrmMargensOcultaZPL2 : public DialogoDuasColunas {
  Q_OBJECT
 public:
  // Serves the family of the main window's label type as it opens: hidden
  // labels for "Oculta", accessory labels otherwise.
  explicit FrmMargensOcultaZPL2(main_window::FrmPadrao& janela);

  bool oculta() const { return oculta_; }

 protected:
  std::vector<Margem> margens() const override;
  void teste() override;

 private:
  bool oculta_;
};

}  // namespace calibration
