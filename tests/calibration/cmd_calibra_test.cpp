/*
 * Tests how the main window's calibrate button picks and opens the calibration dialogs. A table
 * maps each label type's exact text to a dialog object name, and near spellings map to none. The
 * button tests run on the Calibration fixture. They check the no-order message, one top-level
 * dialog per name that is reused while it lives, and that closing the main window closes every
 * open dialog unsaved.
 */
#include "calibration/cmd_calibra.h"
#include "calibration/frm_calibra_tag.h"
#include "calibration/frm_margens_cx_zpl45.h"
#include "calibration/frm_margens_oculta_zpl2.h"
#include "calibration/frm_margens_pack_zpl.h"
#include "calibration/frm_parametro_impressora.h"
#include "calibration_fixture.h"

namespace {

using namespace calibration_test;

TEST(CalibrationTable, EachLabelTypeItsDialogByExactText) {
  const std::pair<QString, QString> rows[] = {
      {QString::fromUtf8("Oculta"), "FrmMargensOcultaZPL2"},
      {QString::fromUtf8("Acessório"), "FrmMargensOcultaZPL2"},
      {QString::fromUtf8("Frente de Caixa"), "FrmMargensCxZPL45"},
      {QString::fromUtf8("Pack Acessorio"), "FrmMargensCxZPL45"},
      {QString::fromUtf8("Corrugado"), "FrmMargensPackZPL"},
      {QString::fromUtf8("Tag"), "FrmCalibraTag"},
      {QString::fromUtf8("TAG"), ""},
      {QString::fromUtf8("Acessorio"), ""},
      {QString::fromUtf8("Pack Acessório"), ""},
      {QString(), ""},
  };
  // The match is exact. 'TAG' differs from 'Tag' only by case and 'Acessorio' from 'Acessório'
  // only by its accent, yet both get an empty name, as does a null text.
  for (const auto& [type, dialog] : rows)
    EXPECT_EQ(calibration::dialogo_de_calibracao(type), dialog) << type.toStdString();
}

using CalibrateButton = Calibration;

TEST_F(CalibrateButton, WithoutAnOrderSaysSoAndOpensNothing) {
  auto* d = calibrate<calibration::FrmMargensCxZPL45>("Frente de Caixa", "FrmMargensCxZPL45");
  // No dialog of that name reached the registry, so calibrate returns null. The only message box
  // is the request to select an order, shown without an icon.
  EXPECT_EQ(d, nullptr);
  EXPECT_EQ(f.dialogs.texts(),
            QStringList{QString::fromUtf8("Selecione um Pedido para realizar a Calibragem...")});
  EXPECT_EQ(f.dialogs.shown[0].icon, platform::MessageIcon::None);
}

TEST_F(CalibrateButton, AnyLoadedOrderOpensTheDialogOfTheChosenType) {
  // The loaded order's own type does not limit which dialog opens, and an empty reference box does
  // not block the button either.
  f.load_order("1800", 0, "Pack Acessorio");  // only the pack list holds an entry
  ASSERT_TRUE(w().cmb_referencia->currentText().isEmpty());
  EXPECT_NE(calibrate<calibration::FrmMargensOcultaZPL2>(QString::fromUtf8("Acessório"),
                                                         "FrmMargensOcultaZPL2"),
            nullptr);
  EXPECT_NE(calibrate<calibration::FrmMargensPackZPL>("Corrugado", "FrmMargensPackZPL"), nullptr);
  EXPECT_NE(calibrate<calibration::FrmCalibraTag>("Tag", "FrmCalibraTag"), nullptr);
  EXPECT_NE(calibrate<calibration::FrmMargensCxZPL45>("Frente de Caixa", "FrmMargensCxZPL45"),
            nullptr);
  // Four dialogs side by side, each a window of its own.
  for (const char* name :
       {"FrmMargensOcultaZPL2", "FrmMargensPackZPL", "FrmCalibraTag", "FrmMargensCxZPL45"}) {
    QWidget* d = w().dialogs().find(name);
    ASSERT_NE(d, nullptr) << name;
    // Each must be a visible window without a parent widget, so none is placed inside the main
    // window or another dialog.
    EXPECT_TRUE(d->isVisible() && d->isWindow() && d->parentWidget() == nullptr) << name;
  }
  // Opening four dialogs raised no message box at all.
  EXPECT_TRUE(f.dialogs.shown.empty());
}

TEST_F(CalibrateButton, PressedAgainBringsTheSameDialogWithWhatWasTyped) {
  f.load_order("2000");
  auto* first = calibrate<calibration::FrmMargensCxZPL45>("Frente de Caixa", "FrmMargensCxZPL45");
  ASSERT_NE(first, nullptr);
  first->txtmargem1->setText("7");
  auto* again = calibrate<calibration::FrmMargensCxZPL45>("Frente de Caixa", "FrmMargensCxZPL45");
  // A second press finds the live dialog and returns the same object with the typed '7' kept,
  // rather than reloading it from the file.
  EXPECT_EQ(again, first);
  EXPECT_EQ(first->txtmargem1->text(), "7");
  // The other type the dialog serves opens no second window either.
  EXPECT_EQ(calibrate<calibration::FrmMargensCxZPL45>("Pack Acessorio", "FrmMargensCxZPL45"),
            first);
  // Once closed, the next press opens a fresh one, loaded from the file.
  QPointer<QWidget> old = first;
  first->cmd_exit->click();
  auto* fresh = calibrate<calibration::FrmMargensCxZPL45>("Frente de Caixa", "FrmMargensCxZPL45");
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(static_cast<QWidget*>(fresh), old.data());
  // '0' is what the box shows when the file holds no value, so the new dialog read the file
  // instead of keeping the '7'.
  EXPECT_EQ(fresh->txtmargem1->text(), "0");
}

TEST_F(CalibrateButton, ClosingTheMainWindowClosesEveryDialogOpenUnsaved) {
  f.load_order("2000");
  QPointer<QWidget> tag = calibrate<calibration::FrmCalibraTag>("Tag", "FrmCalibraTag");
  QPointer<QWidget> caixa =
      calibrate<calibration::FrmMargensCxZPL45>("Frente de Caixa", "FrmMargensCxZPL45");
  static_cast<calibration::FrmMargensCxZPL45*>(caixa.data())->txtmargem1->setText("9");
  QTest::mouseClick(w().cmd_parametro, Qt::LeftButton);
  QPointer<QWidget> parametro = w().dialogs().find("FrmParametroImpressora");
  ASSERT_TRUE(tag && caixa && parametro);
  // Closing the main window must also close the printer parameters dialog, which its own button
  // opened.
  w().close();
  EXPECT_TRUE(closed(tag) && closed(caixa) && closed(parametro));
  // The '9' typed into the box front dialog was never saved, so its key is still absent from the
  // settings file.
  EXPECT_EQ(key("MargemOcultaZebra", "Mx4045_1"), "(missing)");
}

}  // namespace
