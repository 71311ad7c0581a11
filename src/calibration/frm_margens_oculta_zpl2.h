#pragma once
// The margins of the 40 x 20 mm two-across stock that the hidden and the
// accessory labels share: loaded, saved and test-printed from the loaded order.
#include "calibration/dialogos.h"

namespace calibration {

class FrmMargensOcultaZPL2 : public DialogoDuasColunas {
  Q_OBJECT
 public:
  explicit FrmMargensOcultaZPL2(main_window::FrmPadrao& janela);

 protected:
  std::vector<Margem> margens() const override;
  // The hidden labels' test for the label type "Oculta", the accessory
  // item's for any other.
  void teste() override;
};

}  // namespace calibration
