#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QDir>

#include "settings/settings_file.h"
#include "support/lock_holder.h"
#include "support/nearly_full_folder.h"
#include "support/paint_probe.h"
#include "support/window_fixture.h"

using namespace main_window;
using testing_support::WindowFixture;

namespace {

class Exit : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::write_startup_pictures(f.folder);
    f.start();
  }
  FrmPadrao& w() { return *f.window; }
  WindowFixture f;
};

TEST_F(Exit, SairWritesItsSeventeenKeysInOrderAndEndsTheProgram) {
  QFile::remove(f.folder.file("Torvane.ini"));
  w().txtcliente->setText("ACME ");
  w().txtarquivo->setText("123");
  w().txtlote->setText("2");
  w().cmbtipo->setCurrentText("Tag");
  w().cmbcabedal->setCurrentIndex(1);
  w().cmbforro->setCurrentIndex(0);
  w().chkpdf->setChecked(true);
  w().txtx1->clear();
  QTest::mouseClick(w().cmd_sair, Qt::LeftButton);
  EXPECT_EQ(f.folder.read("Torvane.ini"),
            "[Config]\r\nReferencia=ACME \r\narquivo=123\r\nLote=2\r\nIntensidade=\r\n"
            "Velocidade=\r\nTipo=Tag\r\n"
            "[Composicao]\r\nCabedal=1\r\nForro=0\r\nSola=-1\r\n"
            "[BARRAVERTICAL]\r\nPDF=1\r\nPdfCol1=\r\nPdfCol2=1850\r\nPdfPosy=900\r\n"
            "[PACKACESSORIO]\r\nSELECIONADO=0\r\nSTRINGMAX=25\r\nP190=290\r\nP190A=620\r\n");
  EXPECT_EQ(f.program_ended, 1);
  EXPECT_TRUE(f.dialogs.shown.empty());
}

TEST_F(Exit, SairThatCannotWriteSaysSoOnceAndStillEnds) {
  QFile::remove(f.folder.file("Torvane.ini"));
  QDir(f.folder.path()).mkdir("Torvane.ini");  // a folder where the file should be
  w().cmd_sair->click();
  EXPECT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_EQ(f.program_ended, 1);
}

TEST_F(Exit, ClosingSavesCompositionAndPanelButNotTheConfigKeys) {
  const QString ini = f.folder.file("Torvane.ini");
  settings::grava_ini(ini, "Config", "Referencia", "OLD");
  w().txtcliente->setText("NEW");
  w().cmbsola->setCurrentIndex(2);
  w().txtmax->setText("31");
  w().close();
  EXPECT_EQ(settings::pega_ini(ini, "Config", "Referencia"), "OLD");
  EXPECT_EQ(settings::pega_ini(ini, "Composicao", "Sola"), "2");
  EXPECT_EQ(settings::pega_ini(ini, "PACKACESSORIO", "STRINGMAX"), "31");
  EXPECT_EQ(f.program_ended, 0);
}

TEST_F(Exit, ClosingWithoutASettingsFileCreatesNoneAndClosesEveryDialog) {
  QFile::remove(f.folder.file("Torvane.ini"));
  QWidget oculta, caixa, pack, tag, parametro;
  w().dialogs().add("FrmMargensOcultaZPL2", &oculta);
  w().dialogs().add("FrmMargensCxZPL45", &caixa);
  w().dialogs().add("FrmMargensPackZPL", &pack);
  w().dialogs().add("FrmCalibraTag", &tag);
  w().dialogs().add("FrmParametroImpressora", &parametro);
  for (QWidget* d : {&oculta, &caixa, &pack, &tag, &parametro}) d->show();
  w().show();
  w().close();
  EXPECT_FALSE(QFile::exists(f.folder.file("Torvane.ini")));
  // No dialog keeps the program running behind a window that has gone.
  for (QWidget* d : {&oculta, &caixa, &pack, &tag, &parametro}) EXPECT_FALSE(d->isVisible());
}

const QByteArray kCalibrated =
    "[Impressora]\r\nPath=/pedidos\r\nJava=/usr/bin\r\n"
    "[MargemOcultaZebra]\r\nMx4045_1=20\r\nMx4045_2=60\r\nMx4045=2,4\r\n"
    "[Config]\r\nReferencia=OLD\r\n";

QByteArray read_bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

// Both ways out, each on a window started afresh.
struct WayOut {
  const char* name;
  void (*leave)(FrmPadrao&);
  int program_ended;
};
const WayOut kWaysOut[] = {
    {"Sair", [](FrmPadrao& w) { QTest::mouseClick(w.cmd_sair, Qt::LeftButton); }, 1},
    {"closing", [](FrmPadrao& w) { w.close(); }, 0},
};

void edit_what_both_save(FrmPadrao& w) {
  w.txtcliente->setText("NEW");
  w.cmbsola->setCurrentIndex(2);
  w.txtmax->setText("31");
}

// The program folder with no room left: the settings file written short would
// lose every key. It stays as it was, nothing is left beside it, and the
// operator is told.
TEST(LeavingOnAFullDisk, TheSettingsFileStaysWholeAndTheFailureIsSaid) {
  for (const WayOut& way : kWaysOut) {
    SCOPED_TRACE(way.name);
    testing_support::NearlyFullFolder disk(0);
    if (!disk.reason().isEmpty()) GTEST_SKIP() << disk.reason().toStdString();
    disk.make_room();
    const QString ini = disk.path() + "/Torvane.ini";
    {
      QFile f(ini);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(kCalibrated);
    }
    WindowFixture f;
    f.program_folder = disk.path();
    FrmPadrao& w = f.start();
    f.dialogs.shown.clear();  // the pictures are missing
    disk.fill(0);
    ASSERT_TRUE(disk.reason().isEmpty()) << disk.reason().toStdString();
    edit_what_both_save(w);
    way.leave(w);
    EXPECT_EQ(read_bytes(ini), kCalibrated);
    EXPECT_EQ(disk.others(), QStringList({"Torvane.ini", "Torvane.ini.lock"}));
    EXPECT_EQ(f.dialogs.texts(),
              QStringList{QString::fromUtf8("Não foi possível gravar as configurações em ") + ini});
    EXPECT_EQ(f.program_ended, way.program_ended);
    // With room again the next start reads what was there.
    disk.make_room();
    WindowFixture next;
    next.program_folder = disk.path();
    EXPECT_EQ(next.start().lblpath->text(), "/pedidos");
  }
}

// Another copy of the program keeps the lock for 7 s. Leaving waits for it at
// most the lock's 5 s in all, the window painted meanwhile, and then writes
// nothing at all: no key lands after the lock is free while the message says
// the save failed.
TEST(LeavingWhileTheLockIsHeld, WaitsOnceAndWritesAllOrNothing) {
  for (const WayOut& way : kWaysOut) {
    SCOPED_TRACE(way.name);
    WindowFixture f;
    f.folder.write("Torvane.ini", kCalibrated);
    FrmPadrao& w = f.start();
    f.show();
    f.dialogs.shown.clear();
    edit_what_both_save(w);
    const QString ini = f.folder.file("Torvane.ini");
    {
      const testing_support::PaintProbe probe(&w);
      const testing_support::LockHolder other(ini, std::chrono::seconds(7));
      const qint64 start = probe.now();
      way.leave(w);
      EXPECT_FALSE(other.released()) << "the window waited for the other copy";
      EXPECT_GE(probe.paints_between(start + 1000, start + 4000), 10) << "no painting while it waited";
    }
    EXPECT_EQ(f.folder.read("Torvane.ini"), kCalibrated);
    EXPECT_EQ(f.dialogs.texts(),
              QStringList{QString::fromUtf8("Não foi possível gravar as configurações em ") + ini});
  }
}

TEST_F(Exit, SwitchesOfTheWindow) {
  f.show();
  // The company panel flips on each double click on the order frame's surface.
  EXPECT_TRUE(w().Frame2->isHidden());
  QTest::mouseDClick(w().Frame4, Qt::LeftButton, {}, QPoint(w().Frame4->width() - 4, 10));
  EXPECT_FALSE(w().Frame2->isHidden());
  QTest::mouseDClick(w().Frame4, Qt::LeftButton, {}, QPoint(w().Frame4->width() - 4, 10));
  EXPECT_TRUE(w().Frame2->isHidden());
  // A double click on a field inside it is not one on the frame.
  QTest::mouseDClick(w().txtarquivo, Qt::LeftButton);
  EXPECT_TRUE(w().Frame2->isHidden());

  w().chkpdf->setChecked(true);
  EXPECT_FALSE(w().framepdf->isHidden());
  w().chkpdf->setChecked(false);
  EXPECT_TRUE(w().framepdf->isHidden());

  // The three shipping-box grid texts flip together.
  QTest::mouseDClick(w().txtgrade2, Qt::LeftButton);
  EXPECT_FALSE(w().txtgrade1->isReadOnly() || w().txtgrade2->isReadOnly() || w().txttotgrade->isReadOnly());
  QTest::mouseDClick(w().txttotgrade, Qt::LeftButton);
  EXPECT_TRUE(w().txtgrade1->isReadOnly() && w().txtgrade2->isReadOnly() && w().txttotgrade->isReadOnly());
}

}  // namespace
