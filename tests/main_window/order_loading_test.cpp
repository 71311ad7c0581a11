/*
 * Loads orders into the main window by typing a number and pressing Enter, then checks the panel,
 * item list, size grid and totals that appear. It also checks what a failed or unreadable load
 * clears and reports, and how the print button answers an order with nothing to print. The fixture
 * copies the shared order files into the orders folder under real order names before starting the
 * window. The last test makes the settings file read-only and owned by another account. It then
 * checks that loading and closing leave the file's bytes, owner and mode as they were.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <random>
#include <tuple>

#include "settings/settings_file.h"
#include "support/operator_rights.h"
#include "support/window_fixture.h"

using namespace main_window;
using testing_support::WindowFixture;

namespace {

// An orders folder holding copies of the fixture orders under real order names.
class OrderLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::prepare_program_folder(f.folder,
                                            {{"frente.txt", "1400050831 FRENTE.txt"},
                                             {"acessorio.txt", "1400050831 ACESSORIO.txt"},
                                             {"pack_acessorio.txt", "1800 PACK ACESSORIO.txt"},
                                             {"corrugado.txt", "1500 CORRUGADO.txt"},
                                             {"corrugado.txt", "1400050831 CORRUGADO.txt"}});
    f.start();
    f.show();
  }
  FrmPadrao& w() { return *f.window; }
  // Sets the type and focuses the number field before typing, so the Enter loads the number as
  // that type.
  void load(const QString& type, const QString& number) {
    w().cmbtipo->setCurrentText(type);
    w().txtarquivo->setFocus();
    WindowFixture::settle();
    w().txtarquivo->setText(number);
    QTest::keyClick(w().txtarquivo, Qt::Key_Return);
    WindowFixture::settle();
  }
  WindowFixture f;
};

TEST_F(OrderLoading, EnterInTheOrderNumberShowsTheFirstItemAndItsGrid) {
  load("Frente de Caixa", "1400050831");
  EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.texts().join("|").toStdString();
  EXPECT_FALSE(w().Frame1->isHidden());
  EXPECT_EQ(w().Frame1->title(), "Caixa / Oculta / Tag");
  EXPECT_EQ(w().LBLTREVIAX->text(), "TREVIA X");
  EXPECT_GE(w().cmb_referencia->count(), 1);
  EXPECT_EQ(w().cmb_referencia->currentText(), QString::fromUtf8("ABC1234 | SANDÁLIA COURO | MARROM CAFÉ"));
  EXPECT_EQ(w().txtcodigo->text(), "ABC1234");
  EXPECT_EQ(w().Label7[0]->text(), "34");
  EXPECT_EQ(w().txtnumero[0]->text(), "3");
  EXPECT_EQ(w().Label7[1]->text(), "35");
  EXPECT_EQ(w().Label7[2]->text(), "36");
  EXPECT_EQ(w().TXTPARES->text(), "10");
  EXPECT_EQ(w().txtpromocao->text(), "");  // a fresh load shows no promotion
  // A successful load also writes the order number under the Config section of the settings file.
  EXPECT_EQ(settings::pega_ini(f.folder.file("Torvane.ini"), "Config", "arquivo"), "1400050831");
  EXPECT_TRUE(w().cmd_printacessorio->isEnabled());
}

TEST_F(OrderLoading, AFailedLoadLeavesNothingOfThePreviousOrder) {
  load("Frente de Caixa", "1400050831");
  ASSERT_EQ(w().txtcodigo->text(), "ABC1234");
  load("Frente de Caixa", "999");
  // Enter loads, and the move to the next field loads once more.
  ASSERT_FALSE(f.dialogs.shown.empty());
  // The message names the number as typed and the full path of the orders folder.
  EXPECT_EQ(f.dialogs.shown.back().text,
            QString::fromUtf8("O Pedido 999, não foi localizado em ") + f.folder.file("pedidos"));
  // A failed load hides the print button and empties the code, item list and size boxes, so
  // nothing of the earlier order remains to print under 999.
  EXPECT_TRUE(w().cmd_printacessorio->isHidden());
  EXPECT_EQ(w().txtcodigo->text(), "");
  EXPECT_TRUE(w().List1.isEmpty());
  EXPECT_TRUE(w().txtnumero[0]->isHidden());
}

TEST_F(OrderLoading, TypedWildcardsMatchNothing) {
  // The number is matched literally, so "*" finds no file and is reported like any other missing
  // number.
  load("Frente de Caixa", "*");
  ASSERT_FALSE(f.dialogs.shown.empty());
  EXPECT_TRUE(f.dialogs.shown.back().text.startsWith("O Pedido *,"));
  EXPECT_TRUE(w().List1.isEmpty());
}

TEST_F(OrderLoading, LeavingTheTypeListReloadsAndRelabelsTheTotals) {
  load("Frente de Caixa", "1400050831");
  w().cmbtipo->setFocus();
  WindowFixture::settle();
  // The type changes while the list has the focus; the reload happens only when the focus then
  // moves to the number field.
  w().cmbtipo->setCurrentText(QString::fromUtf8("Acessório"));
  w().txtcliente->show();
  w().txtarquivo->setFocus();
  WindowFixture::settle();
  EXPECT_EQ(w().Frame1->title(), QString::fromUtf8("Acessório"));
  EXPECT_EQ(w().Label71->text(), "Total de Itens");
  EXPECT_TRUE(w().TXTOCULTAS->isHidden());
}

TEST_F(OrderLoading, AnAccessoryItemKeepsNoHiddenTotalOrSubsegmentOfTheOrderBefore) {
  load("Frente de Caixa", "1400050831");
  w().txtsubsegmento->setText("RECEM NASCIDO");
  // The front load fills the hidden-item total, so the accessory load below must itself clear it
  // and the subsegment typed by hand.
  ASSERT_FALSE(w().TXTOCULTAS->text().isEmpty());
  load(QString::fromUtf8("Acessório"), "1400050831");
  ASSERT_EQ(w().Frame1->title(), QString::fromUtf8("Acessório"));
  EXPECT_EQ(w().TXTOCULTAS->text(), "");
  EXPECT_EQ(w().txtsubsegmento->text(), "");
}

TEST_F(OrderLoading, AVerticalBarInTheDataNeitherHidesTheItemNorKeepsTheOneBefore) {
  // In this record the quantity is 2, and the colour and description carry a vertical bar; the
  // window shows ABC9999 for the code field ABC9999034.
  f.folder.write("pedidos/2500 FRENTE.txt",
                 "PEDIDO 2500 SIRAVEL\r\n2;PRETO|FOSCO;34;R;BOTA|ALTA;789123456789;ABC9999034;59,90;12;A;;;Z\r\n");
  // Keyed, but of a field count the loader does not read.
  f.folder.write("pedidos/2600 FRENTE.txt", "PEDIDO 2600 SIRAVEL\r\n2;AZUL;34;R;BOTA;789;DEF8888034\r\n");
  load("Frente de Caixa", "1400050831");
  ASSERT_EQ(w().txtcodigo->text(), "ABC1234");
  load("Frente de Caixa", "2500");
  EXPECT_EQ(w().txtcodigo->text(), "ABC9999");
  EXPECT_EQ(w().txtdescricao->text(), "BOTA|ALTA");
  EXPECT_EQ(w().txtcor->text(), "PRETO|FOSCO");
  EXPECT_EQ(w().txtnumero[0]->text(), "2");
  load("Frente de Caixa", "2600");
  // The unreadable 2600 record still appears in the item list, but the item fields come back empty
  // instead of keeping ABC9999 from the load before.
  EXPECT_EQ(w().cmb_referencia->currentText(), "DEF8888 | BOTA | AZUL");
  for (QLineEdit* field : {static_cast<QLineEdit*>(w().txtcodigo), static_cast<QLineEdit*>(w().txtcor),
                           static_cast<QLineEdit*>(w().txtdescricao), static_cast<QLineEdit*>(w().txtpreco)})
    EXPECT_EQ(field->text(), "");
}

// An order that gives nothing to print is named when it loads, and the print
// button, left enabled, says it again instead of doing nothing.
TEST_F(OrderLoading, AnOrderWithNothingToPrintIsNamedAtTheLoadAndAtThePrintButton) {
  // The fixed seed makes the 64 KiB of noise the same on every run.
  std::mt19937 random(5);
  QByteArray noise(64 * 1024, '\0');
  for (char& b : noise) b = static_cast<char>(random() & 0xFF);
  const struct {
    const char* type;
    const char* file;
    QByteArray bytes;
  } cases[] = {
      {"Frente de Caixa", "4100 FRENTE.txt", noise},
      {"Corrugado", "4100 CORRUGADO.txt", noise},
      {"Pack Acessorio", "4100 PACK ACESSORIO.txt", noise},
      // Keyed records of a field count the accessory loader does not read.
      {"Acessório", "4100 ACESSORIO.txt", "PEDIDO 4100\r\n10;PRETO;U;BOLSA;23;A;789;BOL1234;9,90\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    f.folder.write(QString("pedidos/") + c.file, c.bytes);
    f.dialogs.shown.clear();
    load(QString::fromUtf8(c.type), "4100");
    const QString message = QString::fromUtf8("O Pedido 4100 não tem itens para imprimir: nenhuma linha do "
                                              "arquivo \"%1\" está num formato conhecido.")
                                .arg(c.file);
    ASSERT_FALSE(f.dialogs.shown.empty());
    // The load may show the message more than once, so every shown dialog is checked for the same
    // text, icon and title.
    for (const auto& shown : f.dialogs.shown) {
      EXPECT_EQ(shown.text, message);
      EXPECT_EQ(shown.icon, platform::MessageIcon::Exclamation);
      EXPECT_EQ(shown.title, QString::fromUtf8("ATENÇÃO!!!"));
    }
    // The button stays visible and enabled so that pressing it repeats the message.
    ASSERT_TRUE(w().cmd_printacessorio->isVisible());
    ASSERT_TRUE(w().cmd_printacessorio->isEnabled());

    // Leaving the type list, where Enter left the focus, loads the order again.
    w().cmd_printacessorio->setFocus();
    WindowFixture::settle();
    f.dialogs.shown.clear();
    QTest::mouseClick(w().cmd_printacessorio, Qt::LeftButton);
    WindowFixture::settle();
    // The click shows the message exactly once, and nothing reaches any printer.
    EXPECT_EQ(f.dialogs.texts(), QStringList{message});
    EXPECT_TRUE(f.printers.surfaces.empty());
    // Each case removes its file so that only one 4100 file exists when the next case loads.
    QFile::remove(f.folder.file(QString("pedidos/") + c.file));
  }
}

TEST_F(OrderLoading, PackOrderFillsThePickersAndKeepsTheRangeInOrder) {
  load("Pack Acessorio", "1800");
  EXPECT_FALSE(w().frmPackAcessorio->isHidden());
  EXPECT_EQ(w().txtuc->text(), "UC0001");
  EXPECT_TRUE(w().cmd_printacessorio->isEnabled());
  const int n = w().cmb_vol11->count();
  ASSERT_GE(n, 5);
  // The end list starts on its last entry, so the default range covers every volume.
  EXPECT_EQ(w().cmb_vol22->currentIndex(), n - 1);
  // Start 5, end 3: leaving the start list moves the end up to 5.
  w().cmb_vol11->setCurrentIndex(4);
  w().cmb_vol22->setCurrentIndex(2);
  w().cmb_vol11->setFocus();
  WindowFixture::settle();
  w().txtarquivo->setFocus();
  WindowFixture::settle();
  EXPECT_EQ(w().cmb_vol22->currentText(), "5");
}

TEST_F(OrderLoading, ShippingBoxOrderShowsItsPanel) {
  // A shipping-box order shows Frame3 in place of Frame1 and fills its item list, code, pack
  // barcode list and volume list.
  load("Corrugado", "1500");
  EXPECT_FALSE(w().Frame3->isHidden());
  EXPECT_TRUE(w().Frame1->isHidden());
  EXPECT_GE(w().cmb_referencia1->count(), 1);
  EXPECT_FALSE(w().txtcodigo1->text().isEmpty());
  EXPECT_FALSE(w().lsteanpack.isEmpty());
  EXPECT_GE(w().cmb_vol1->count(), 1);
}

TEST_F(OrderLoading, EnterAfterChoosingShippingBoxMovesIntoItsPanel) {
  load("Frente de Caixa", "1400050831");
  ASSERT_FALSE(w().Frame1->isHidden());
  w().cmbtipo->setFocus();
  WindowFixture::settle();
  w().cmbtipo->setCurrentText("Corrugado");
  // Enter from the type list reloads the order as a shipping box, so the focus lands in that
  // panel's item list.
  QTest::keyClick(w().cmbtipo, Qt::Key_Return);
  WindowFixture::settle();
  EXPECT_FALSE(w().Frame3->isHidden());
  EXPECT_TRUE(w().Frame1->isHidden());
  EXPECT_EQ(QApplication::focusWidget(), w().cmb_referencia1);
}

// A site locks its calibration with a settings file of another account, read
// only, in a program folder the operator may write in. Loading an order
// saves its number quietly: that save fails and the file stays, bytes,
// owner and mode; "&Sair" then says its save failed.
TEST(ASettingsFileTheOperatorMayNotWrite, IsNeverReplaced) {
  WindowFixture f;
  testing_support::prepare_program_folder(f.folder, {{"frente.txt", "1400050831 FRENTE.txt"}});
  const QString ini = f.folder.file("Torvane.ini");
  // The path is encoded for the file system before the raw chown, chmod and stat calls.
  const QByteArray name = QFile::encodeName(ini);
  // Hands the file to another account and makes it read-only; both calls must succeed, or the rest
  // of the test would prove nothing.
  ASSERT_EQ(::chown(name.constData(), 4321, 4321), 0);
  ASSERT_EQ(::chmod(name.constData(), 0444), 0);
  const QByteArray bytes = f.folder.read("Torvane.ini");
  // Returns the owner, group and permission bits; the 07777 mask drops the file-type bits so only
  // the mode is compared.
  const auto owner_and_mode = [&] {
    struct stat st {};
    ::stat(name.constData(), &st);
    return std::tuple(st.st_uid, st.st_gid, st.st_mode & 07777);
  };
  const auto before = owner_and_mode();
  {
    const testing_support::OperatorRights operator_rights;
    QFile probe(ini);
    // This open checks, while operator_rights is held, that the file truly cannot be written.
    ASSERT_FALSE(probe.open(QIODevice::WriteOnly | QIODevice::Append)) << "it must really be unwritable";
    FrmPadrao& w = f.start();
    f.show();
    f.load_order("1400050831");
    EXPECT_EQ(w.txtcodigo->text(), "ABC1234");
    // Byte for byte, and in owner and mode, the file matches what it was before, so the failed
    // save did not replace it.
    EXPECT_EQ(f.folder.read("Torvane.ini"), bytes);
    EXPECT_EQ(owner_and_mode(), before);
    // Only the exit reports the failed save, once, naming the path of the settings file.
    QTest::mouseClick(w.cmd_sair, Qt::LeftButton);
    EXPECT_EQ(f.dialogs.texts(),
              QStringList{QString::fromUtf8("Não foi possível gravar as configurações em ") + ini});
  }
  // These checks repeat after the scope ends, so leaving the scope did not rewrite the file
  // either.
  EXPECT_EQ(f.folder.read("Torvane.ini"), bytes);
  EXPECT_EQ(owner_and_mode(), before);
}

}  // namespace
