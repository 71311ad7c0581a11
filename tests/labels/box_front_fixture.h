/*
 * Shared fixture for the box-front layout tests. BoxFrontTest wires a recording printer, a print
 * state, a font name, label surfaces, two solid logos and scripted dialogs into one
 * BoxFrontContext. com_preco and sem_preco pass an Args to the priced and unpriced layouts, and
 * the helpers read the recorded print operations back. fresh() empties the record and returns to
 * column 1, but leaves the other members, such as fonte_etiqueta and txtbarra, as earlier calls
 * left them.
 */
#pragma once
// A box-front call against the recording printer: margins 2 / 44.5 / 3, so
// the first label's origin is (2, 3). Text widths are the recorder's
// half-em per character.
#include <gtest/gtest.h>

#include <QPainter>

#include "labels/box_front/box_front.h"
#include "labels/box_front/box_front_pictures.h"
#include "support/doubles.h"

namespace box_front_testing {

using testing_support::PrintOp;

// Width of n characters at size pt on the recorder.
inline double w(int n, double pt) { return n * pt * 25.4 / 72 * 0.5; }

// Defaults for one priced label with quantity 1. The layouts take these fields by reference, so a
// call may change them; for example, the description loses its line breaks.
struct Args {
  QString M_TIPO = "X";
  QString m_descricao = "TENIS CORRIDA";
  QString m_cor = " PRETO ";
  QString m_referencia = "123";
  QString m_codigo = "4001234";
  QString m_codbar = "7891234567895";
  QString m_tamanho = "36";
  QString m_preco = "12,90";
  std::int16_t m_qte = 1;
  QString m_promocao = "PROMO";
  QString m_semana = " 23 ";
  QString m_bandeira = "B";
};

inline QImage logo(QSize size, QColor colour) {
  QImage img(size, QImage::Format_RGB32);
  img.fill(colour);
  return img;
}

class BoxFrontTest : public ::testing::Test {
 protected:
  // Starts every test in column 1 with banner letter "X".
  BoxFrontTest() {
    estado.margem_fc_col1 = 2;
    estado.margem_fc_col2 = 44.5f;
    estado.margem_fc_topo = 3;
    estado.coluna_atual = 1;
    estado.letra_bandeira = "X";
  }

  // At 203 dpi one dot is 25.4 / 203, about 0.125 mm, which is the dot_mm() allowance the room
  // tests use.
  testing_support::RecordingPrinter printer{"recording", 203};
  labels::shared::PrintState estado;
  QString fonte_etiqueta = "Estrangelo Edessa";
  labels::box_front::BoxFrontSurfaces surfaces;
  // Retail logo narrower than its 355 mm source, brand logo wider than 300 mm.
  QImage pctlogo1 = logo({600, 80}, Qt::darkGray);
  QImage pctlogo2 = logo({1200, 100}, Qt::gray);
  QString txtbarra = "Text1";
  testing_support::ScriptedDialogs dialogs;
  // Declared after every member it names, because members initialise in declaration order and this
  // initialiser calls the surfaces' accessors.
  labels::box_front::BoxFrontContext ctx{printer, estado, fonte_etiqueta, 1.1f,
                                         surfaces.Picture1(), surfaces.pictureReferencia(),
                                         surfaces.pictureNumero(), pctlogo1, pctlogo2, txtbarra,
                                         QString(), QString(), dialogs};

  void com_preco(Args& a) {
    labels::box_front::Imprime_40_45_2(ctx, a.M_TIPO, a.m_descricao, a.m_cor, a.m_referencia,
                                       a.m_codigo, a.m_codbar, a.m_tamanho, a.m_preco, a.m_qte,
                                       a.m_promocao, a.m_semana, a.m_bandeira);
  }
  void sem_preco(Args& a) {
    labels::box_front::Imprime_40_45_2_fev2025(ctx, a.M_TIPO, a.m_descricao, a.m_cor,
                                               a.m_referencia, a.m_codigo, a.m_codbar, a.m_tamanho,
                                               a.m_preco, a.m_qte, a.m_promocao, a.m_semana,
                                               a.m_bandeira);
  }
  void call(bool priced, Args& a) { priced ? com_preco(a) : sem_preco(a); }
  // Lets a case pass a temporary Args; the lvalue overload serves cases that inspect the fields
  // the layout changed.
  void call(bool priced, Args&& a) { call(priced, a); }

  // A new case: nothing recorded, next label in column 1.
  void fresh() {
    printer.ops.clear();
    estado.coluna_atual = 1;
  }

  std::vector<PrintOp> texts() const { return printer.of_kind(PrintOp::Text); }
  std::vector<PrintOp> pictures() const { return printer.of_kind(PrintOp::Picture); }
  // The text op with this text; fails when there is none.
  PrintOp text(const QString& t) const {
    for (const PrintOp& op : printer.ops)
      if (op.kind == PrintOp::Text && op.text == t) return op;
    ADD_FAILURE() << "no text " << t.toStdString();
    // After the non-fatal failure, an empty text op lets the case go on and report its further
    // expectations.
    return PrintOp{PrintOp::Text};
  }
  bool has_text(const QString& t) const {
    for (const PrintOp& op : printer.ops)
      if (op.kind == PrintOp::Text && op.text == t) return true;
    return false;
  }
  // The pasted EAN-13 pictures: 14 mm tall boxes.
  std::vector<PrintOp> barcodes() const {
    // Picks pictures by their exact 14 mm height, so any other picture that tall would also be
    // counted.
    std::vector<PrintOp> out;
    for (const PrintOp& op : pictures())
      if (op.h == 14) out.push_back(op);
    return out;
  }
};

struct Row {
  QString text;
  double x, y;
  QString font;
  double size_pt;
  bool bold;
};

inline void expect_rows(const std::vector<PrintOp>& texts, const std::vector<Row>& rows) {
  // An ASSERT inside a helper returns only from the helper; the calling test keeps running.
  ASSERT_EQ(texts.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "row " << i << " " << rows[i].text.toStdString());
    EXPECT_EQ(texts[i].text, rows[i].text);
    EXPECT_NEAR(texts[i].x, rows[i].x, 1e-4);
    EXPECT_NEAR(texts[i].y, rows[i].y, 1e-4);
    EXPECT_EQ(texts[i].font.name, rows[i].font);
    EXPECT_NEAR(texts[i].font.size_pt, rows[i].size_pt, 1e-4);
    EXPECT_EQ(texts[i].font.bold, rows[i].bold);
  }
}

// Any pixel darker than mid-grey (below 128 after grey conversion) counts as ink; an empty image
// has none.
inline bool has_dark_pixel(const QImage& img) {
  const QImage g = img.convertToFormat(QImage::Format_Grayscale8);
  for (int y = 0; y < g.height(); ++y)
    for (int x = 0; x < g.width(); ++x)
      if (qGray(g.pixel(x, y)) < 128) return true;
  return false;
}

}  // namespace box_front_testing
