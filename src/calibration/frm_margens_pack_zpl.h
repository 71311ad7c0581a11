#pragma once
// The two offsets of the shipping-box label: loaded, saved and test-printed
// as one page of the loaded box.
#include <QGroupBox>
#include <QLabel>

#include "calibration/dialogos.h"
#include "calibration/margens.h"

namespace calibration {

class FrmMargensPackZPL : public DialogoMargens {
  Q_OBJECT
 public:
  explicit FrmMargensPackZPL(main_window::FrmPadrao& janela);

  QGroupBox* Frame1;
  QLabel* Label2;
  CaixaMargem *txtmargem1, *txtmargemsuperior;

 protected:
  ResultadoGravacao grava() override;
  void teste() override;

 private:
  std::vector<Margem> margens() const;
};

}  // namespace calibration
