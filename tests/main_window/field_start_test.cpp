// Fields the program fills show the start of their text, however narrow.
#include <gtest/gtest.h>

#include <QMimeData>
#include <functional>

#include "calibration/frm_parametro_impressora.h"
#include "platform/text_codec.h"
#include "settings/settings_file.h"
#include "support/window_fixture.h"

using namespace main_window;
using testing_support::WindowFixture;

namespace {

const QString kCor = QString::fromUtf8("ROSÉ GOLD/CHAMPANHE METALIZADO");
const QString kSubsegmento = QString::fromUtf8("CASUAL FEMININO ADULTO VERÃO INVERNO");
const QString kComplemento = QString::fromUtf8("SALTO BLOCO 7CM COM PALMILHA ANATÔMICA ACOLCHOADA");
const QString kFornecedor = QString::fromUtf8("FORNECEDOR DE CALÇADOS SÃO PAULO LTDA");
const QString kDestino = QString::fromUtf8("CENTRO DE DISTRIBUIÇÃO NORDESTE - RECIFE/PE");

class FieldStart : public ::testing::Test {
 protected:
  // Writes one Frente de Caixa order and one Corrugado order, both encoded in CP1252. The long
  // texts sit at the semicolon-separated positions that the window loads into the fields under
  // test.
  void SetUp() override {
    testing_support::prepare_program_folder(f.folder, {});
    f.folder.write("pedidos/3000 FRENTE.txt",
                   platform::encode_cp1252("PEDIDO 3000 - TREVIA X\r\n2;" + kCor +
                                           ";34;R1;SANDÁLIA;7891000000342;ABC1234034;59,90;12;A;"
                                           " 14 ;LEVE 3;Z;" + kSubsegmento + ";" + kComplemento +
                                           "\r\n"));
    f.folder.write("pedidos/3100 CORRUGADO.txt",
                   platform::encode_cp1252("CORRUGADO 3100 SIRAVEL\r\n12;x;M13;" + kFornecedor +
                                           ";PRETO;BOTA;PP13;34 35;6 6;12;23;" + kDestino +
                                           ";1/3\r\n"));
    f.start();
    f.show();
  }
  FrmPadrao& w() { return *f.window; }
  WindowFixture f;
};

struct Case {
  const char* name;
  const char* type;
  const char* number;
  std::function<QLineEdit*(FrmPadrao&)> field;
  QString text;
};

// Each case loads its order, moves the cursor to the end by hand, then reloads, to show that
// loading puts the cursor back at 0.
TEST_F(FieldStart, LongTextsLoadedIntoNarrowFieldsShowTheirStart) {
  const Case cases[] = {
      {"Cor", "Frente de Caixa", "3000", [](FrmPadrao& w) { return w.txtcor; }, kCor},
      {"Subsegmento", "Frente de Caixa", "3000", [](FrmPadrao& w) { return w.txtsubsegmento; }, kSubsegmento},
      {"Complemento", "Frente de Caixa", "3000", [](FrmPadrao& w) { return w.txtcomplemento; }, kComplemento},
      {"Fornecedor", "Corrugado", "3100", [](FrmPadrao& w) { return w.txtfornecedor1; }, kFornecedor},
      {"Destino", "Corrugado", "3100", [](FrmPadrao& w) { return w.txtdestino1; }, kDestino},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.load_order(c.number, 0, c.type);
    QLineEdit* field = c.field(w());
    ASSERT_EQ(field->text(), c.text);
    // This is the test's precondition. If the text fitted, a cursor at 0 would show nothing new.
    ASSERT_GT(field->fontMetrics().horizontalAdvance(c.text), field->width());
    EXPECT_EQ(field->cursorPosition(), 0);
    // The operator who clicks into it can still go to its end; once the
    // window fills it again, it shows its start.
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
    WindowFixture::settle();
    ASSERT_EQ(QApplication::focusWidget(), field);
    QTest::keyClick(field, Qt::Key_End);
    EXPECT_EQ(field->cursorPosition(), c.text.size());
    f.load_order(c.number, 0, c.type);
    EXPECT_EQ(field->text(), c.text);
    EXPECT_EQ(field->cursorPosition(), 0);
  }
}

// The field has no focus, and the drop lands near its right edge. " X" must be inserted at that
// point, after "SANDÁLIA", rather than at the cursor.
TEST_F(FieldStart, ATextDroppedIntoAFieldLandsWhereItWasDropped) {
  f.load_order("3000");
  QLineEdit* field = w().txtdescricao;
  ASSERT_EQ(field->text(), QString::fromUtf8("SANDÁLIA"));
  ASSERT_NE(QApplication::focusWidget(), field);
  QMimeData mime;
  mime.setText(" X");
  const QPointF end(field->width() - 4, field->height() / 2);
  // The drag-enter is sent first because QLineEdit accepts a drop only after it has seen one.
  QDragEnterEvent enter(end.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(field, &enter);
  QDropEvent drop(end, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(field, &drop);
  WindowFixture::settle();
  EXPECT_EQ(field->text(), QString::fromUtf8("SANDÁLIA X"));
}

TEST_F(FieldStart, AFolderLongerThanItsFieldShowsItsStartInTheParametersDialog) {
  const QString folder = f.folder.file("pedidos");
  // Sixty extra characters make the stored path wider than the dialog's TXTPATH field.
  settings::grava_ini(f.folder.file("Torvane.ini"), "Impressora", "Path",
                      folder + "/" + QString(60, u'x'));
  w().cmd_parametro_Click();
  auto* d = qobject_cast<calibration::FrmParametroImpressora*>(
      w().dialogs().find("FrmParametroImpressora"));
  ASSERT_NE(d, nullptr);
  WindowFixture::settle();
  ASSERT_GT(d->TXTPATH->fontMetrics().horizontalAdvance(d->TXTPATH->text()), d->TXTPATH->width());
  EXPECT_EQ(d->TXTPATH->cursorPosition(), 0);
  // Closes the dialog so it does not outlive the test's window.
  d->close();
}

}  // namespace
