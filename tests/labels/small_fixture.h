/*
 * Fixture for the small-label tests: it sets the margins, column 1 and a 9000 by 1165 twip page on
 * a 203-dpi recording printer, and builds one SmallLabelContext from its fonts and coloured
 * pictures. Oculta, acessorio, tag and tag_zpl pass an Args bundle to the matching label routine.
 * Afterwards the recorded operations are read back through texts, pictures, barcodes, has_text and
 * text, and fresh empties the record and returns to column 1 between calls in one test.
 */
#pragma once
// Hidden, accessory and tag calls against the recording printer. Hidden and
// accessory margins 3 / 45 / 3; tag margins 10 / 30 / 5 / 45 / 25 / 70. Text
// widths are the recorder's half-em per character.
#include <gtest/gtest.h>

#include "box_front_fixture.h"
#include "labels/box_front/box_front_pictures.h"
#include "labels/small/small_labels.h"
#include "platform/picture_surface.h"
#include "support/doubles.h"

namespace small_testing {

using box_front_testing::expect_rows;
using box_front_testing::logo;
using box_front_testing::Row;
using box_front_testing::w;
using testing_support::PrintOp;

inline const QString FGM = "Franklin Gothic Medium";
inline const QString CAL = "Calibri";

// Default arguments for the label calls; tests change only the fields they check, and the
// space-padded colour, flag and week are passed as they stand.
struct Args {
  QString M_TIPO = "X";
  QString m_descricao = "TENIS CORRIDA";
  QString m_referencia = "123";
  QString m_codigo = "4001234";
  QString m_codbar = "7891234567895";
  QString m_tamanho = "5";
  QString m_preco = "12,90";
  std::int16_t m_qte = 1;
  QString m_cor = " PRETO ";
  QString m_bandeira = " B ";
  QString m_semana = " 23 ";
  QString m_promocao = "P";
};

class SmallLabelTest : public ::testing::Test {
 public:
  SmallLabelTest() {
    estado.margem_oculta_col1 = 3;
    estado.margem_oculta_col2 = 45;
    estado.margem_oculta_topo = 3;
    estado.margem_sup_tag = 10;
    estado.margem_sup_picto = 30;
    estado.margem_col1_tag = 5;
    estado.margem_col2_tag = 45;
    estado.margem_col1_picto = 25;
    estado.margem_col2_picto = 70;
    estado.coluna_atual = 1;
    // 1165 twips is 1165 / 1440 in, about 20.6 mm tall; 9000 twips is 158.75 mm wide.
    printer.set_page_size_twips(9000, 1165);
  }

  testing_support::RecordingPrinter printer{"recording", 203};
  labels::shared::PrintState estado;
  QString fonte_etiqueta = "Estrangelo Edessa";
  labels::box_front::BoxFrontSurfaces surfaces;
  QString txtbarra = "Text1";
  QImage pctlogo1 = logo({400, 80}, Qt::darkGray);  // 7.8 mm of its 22 mm box
  QImage pctlogo2 = logo({1200, 100}, Qt::gray);
  QImage pctbase = logo({113, 50}, Qt::black);  // 30 mm wide at 96 dpi
  QImage pctcouro = logo({40, 10}, Qt::red);
  QImage pcttecido = logo({41, 10}, Qt::green);
  QImage pctsintetico = logo({42, 10}, Qt::blue);
  // Declared after every member it names, so those are constructed before it; moving it above them
  // would build it from members not yet constructed.
  labels::small::SmallLabelContext ctx{printer,  estado,   fonte_etiqueta, 1.1f,
                                       surfaces.Picture1(), txtbarra, pctlogo1,
                                       pctlogo2, pctbase,  pctcouro,       pcttecido,
                                       pctsintetico, "Couro", "Tecido", "Sintético"};

  void oculta(const Args& a) {
    labels::small::Imprime_Oculta_40_20_2(ctx, a.M_TIPO, a.m_descricao, a.m_referencia,
                                          a.m_codigo, a.m_codbar, a.m_tamanho, a.m_qte, a.m_cor);
  }
  void acessorio(const Args& a) {
    labels::small::Imprime_Acessorio_40_20_2(ctx, a.M_TIPO, a.m_descricao, a.m_referencia,
                                             a.m_codigo, a.m_codbar, a.m_tamanho, a.m_preco,
                                             a.m_qte, a.m_bandeira, a.m_semana, a.m_promocao);
  }
  void tag(const Args& a) {
    labels::small::Imprime_Tag(ctx, a.m_descricao, a.m_referencia, a.m_codigo, a.m_codbar,
                               a.m_tamanho, a.m_qte, a.m_cor);
  }
  void tag_zpl(const Args& a) {
    labels::small::Imprime_TagZPL(ctx, a.m_descricao, a.m_referencia, a.m_codigo, a.m_codbar,
                                  a.m_tamanho, a.m_qte, a.m_cor);
  }

  // Empties the record and returns to column 1, the state the constructor leaves, so a second call
  // in one test starts afresh.
  void fresh() {
    printer.ops.clear();
    estado.coluna_atual = 1;
  }
  std::vector<PrintOp> texts() const { return printer.of_kind(PrintOp::Text); }
  std::vector<PrintOp> pictures() const { return printer.of_kind(PrintOp::Picture); }
  // The pasted EAN-13 pictures: the size of the canvas's picture.
  std::vector<PrintOp> barcodes() {
    std::vector<PrintOp> out;
    for (const PrintOp& op : pictures())
      if (op.picture.size() == surfaces.Picture1().picture().size()) out.push_back(op);
    return out;
  }
  bool has_text(const QString& t) const {
    for (const PrintOp& op : texts())
      if (op.text == t) return true;
    return false;
  }
  // A missing text adds a non-fatal failure and returns an empty Text op, so the test goes on and
  // compares against empty fields.
  PrintOp text(const QString& t) const {
    for (const PrintOp& op : texts())
      if (op.text == t) return op;
    ADD_FAILURE() << "no text " << t.toStdString();
    return PrintOp{PrintOp::Text};
  }
};

}  // namespace small_testing
