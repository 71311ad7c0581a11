#pragma once
// The six margins of the tag stock and the page height of its test print:
// loaded, saved and test-printed as one row of two tags of the loaded order.
#include <QCheckBox>
#include <QLineEdit>

#include "calibration/dialogos.h"

namespace calibration {

// The tag settings keys, section "MargemSuperiorTag", in the order of the boxes.
inline constexpr const char* kChavesTag[6] = {"msTag",     "msPictograma",   "mgColuna1",
                                              "mgColuna2", "mgColuna1Picto", "mgColuna2Picto"};

class FrmCalibraTag : public DialogoMargens {
  Q_OBJECT
 public:
  explicit FrmCalibraTag(main_window::FrmPadrao& janela);

  CaixaMargem *txtmargemsuperiorTag, *txtmargem1Coluna, *txtmargem2Coluna;
  CaixaMargem *txtmargemsuperiorPictograma, *txtmargem1ColunaPicto, *txtmargem2ColunaPicto;
  QLineEdit* Text1;     // page height of the test print, twips
  QLineEdit* TXTALTURA; // a fixed note of the tag's height
  QCheckBox* chkrotacao;  // never shown: set only by a settings file edited by hand

  // The six boxes in the order of kChavesTag.
  std::vector<QLineEdit*> caixas() const;

 protected:
  ResultadoGravacao grava() override;
  void teste() override;

 private:
  void Form_Load();
  // The message of each box, in the order of kChavesTag: one per pair.
  static QStringList mensagens_das_caixas();
  // False after the message refusing Text1's height, with the focus on it.
  bool altura_aceita();
  // Where each box, in the order of kChavesTag, may put its block on a page
  // of that width and of Text1's height.
  std::vector<print_run::FaixaMargem> faixas(int largura_pagina_twips) const;
};

}  // namespace calibration
