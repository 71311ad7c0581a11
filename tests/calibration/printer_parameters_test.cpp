// The printer-parameters dialog: its load, its folder picks and the outcomes
// of its save against the settings file and the main window's mirrors.
#include "calibration/frm_parametro_impressora.h"
#include "calibration/parametros_impressora.h"
#include "calibration_fixture.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

#include "platform/dialogs.h"
#include "support/lock_holder.h"
#include "support/paint_probe.h"

namespace {

using namespace calibration_test;
using calibration::FrmParametroImpressora;
using calibration::ParametrosImpressora;
using calibration::Porta;

TEST(PrinterParametersLoad, StoredValuesAreNormalisedToWhatTheDialogCanHold) {
  // The folder starts empty, so the Torvane.ini path names a file that does not exist yet and the
  // load falls back to the dialog's design values.
  testing_support::TempFolder folder;
  EXPECT_EQ(calibration::load_parametros(folder.file("Torvane.ini")).configuracao_serial,
            "9800,N,8,1");  // no file: the design state
  // Each case pairs the body of the [Impressora] section with a callback that checks the loaded
  // fields, so every case can assert a different subset of fields.
  struct Case {
    QByteArray stored;
    std::function<void(ParametrosImpressora&)> expect;
  };
  const Case cases[] = {
      {"Linguagem=ppla\r\nPorta=\r\n", [](ParametrosImpressora& p) {
         // The language is compared by case: "ppla" does not count as PPLA, while the next case's
         // "PPLA" does.
         EXPECT_FALSE(p.ppla);
         // A blank Porta value loads as Usb.
         EXPECT_EQ(p.porta, Porta::Usb);
         EXPECT_EQ(p.configuracao_serial, "");  // missing: blank
       }},
      {"Linguagem=PPLA\r\nPorta=Serial\r\nPortaSerial=Com3\r\nPortaParalela=LPT1\r\n"
       "PortaParalelaUSB=Lpt4\r\nTipoOculta=7\r\nTipoFrenteCaixa=45_40_2\r\n",
       [](ParametrosImpressora& p) {
         EXPECT_TRUE(p.ppla);
         EXPECT_EQ(p.porta, Porta::Serial);
         EXPECT_EQ(p.porta_serial, "Com3");
         EXPECT_EQ(p.porta_paralela, "Lpt1");  // "LPT1" is none of the entries
         EXPECT_EQ(p.porta_paralela_usb, "Lpt4");
         EXPECT_EQ(p.tipo_oculta, "7");
         EXPECT_EQ(p.tipo_frente_caixa, "45_40_2");
       }},
      {"Porta=Paralela\r\nPortaSerial=Com10\r\nTipoOculta=5\r\nTipoFrenteCaixa=x\r\n"
       "NomeCompartilhamento=Zebra\r\nPath=/p\r\nJava=/j\r\n",
       [](ParametrosImpressora& p) {
         EXPECT_EQ(p.porta, Porta::Paralela);
         // Com10 is not one of the serial entries, so the load falls back to Com1; Com3 in the
         // case above is kept.
         EXPECT_EQ(p.porta_serial, "Com1");
         // 5 is not an accepted hidden type and falls back to "2", while the 7 above is kept as
         // stored.
         EXPECT_EQ(p.tipo_oculta, "2");
         EXPECT_EQ(p.tipo_frente_caixa, "40_45_2");
         EXPECT_EQ(p.nome_compartilhamento, "Zebra");
         EXPECT_EQ(p.path, "/p");
         EXPECT_EQ(p.java, "/j");
       }},
  };
  for (const Case& c : cases) {
    // Each case rewrites the whole file with its section header in front, so no key from an
    // earlier case carries into the next load.
    folder.write("Torvane.ini", "[Impressora]\r\n" + c.stored);
    ParametrosImpressora p = calibration::load_parametros(folder.file("Torvane.ini"));
    c.expect(p);
  }
}

class PrinterParameters : public Calibration {
 protected:
  // Clicks the main window's parameters button and lets pending events run, so the dialog is shown
  // before it is looked up by object name; qobject_cast yields nullptr if no such dialog is
  // registered.
  FrmParametroImpressora* open() {
    QTest::mouseClick(w().cmd_parametro, Qt::LeftButton);
    WindowFixture::settle();
    return qobject_cast<FrmParametroImpressora*>(w().dialogs().find("FrmParametroImpressora"));
  }
  // Builds jre/java as a regular file with the owner's execute bit, the form the save's Java check
  // accepts, and returns the jre folder, which is what the Java picker hands back.
  QString folder_with_java() {
    QDir(f.folder.path()).mkdir("jre");
    f.folder.write("jre/java", "#!/bin/sh\n");
    QFile::setPermissions(f.folder.file("jre/java"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return f.folder.file("jre");
  }
  // The dialog's message texts, compared exactly, accents included.
  const QString invalid_location = QString::fromUtf8("O Local Selecionado é Inválido...");
  const QString invalid_orders = QString::fromUtf8("O Local Padrão de busca do Arquivo é Inválido...");
  const QString invalid_java = QString::fromUtf8("O Local do Arquivo Java.exe é Inválido...");
};

TEST_F(PrinterParameters, WithoutASettingsFileBothBlankFoldersAreReportedAndTheDesignStateSaved) {
  QFile::remove(ini());
  auto* d = open();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowTitle(), QString::fromUtf8("Parâmetro de Impressão"));
  EXPECT_TRUE(d->TXTPATH->text().isEmpty() && d->txtjava->text().isEmpty());
  EXPECT_TRUE(d->TXTPATH->isReadOnly() && d->txtjava->isReadOnly());
  // The QPointer becomes null once the dialog is deleted, so closed(alive) can tell whether the
  // save closed it.
  QPointer<QWidget> alive = d;
  d->cmd_grava->click();
  // Both blank folders are reported, the orders folder first, yet the save goes on to write the
  // file below.
  EXPECT_EQ(f.dialogs.texts(), (QStringList{invalid_orders, invalid_java}));
  // The exact bytes: every key in a fixed order with CRLF endings, blanks written as empty values,
  // and the serial setting kept at 9800,N,8,1.
  EXPECT_EQ(f.folder.read("Torvane.ini"),
            "[Impressora]\r\nLinguagem=ZPL\r\nPorta=Paralela\r\nPortaSerial=Com1\r\n"
            "ConfiguracaoPortaSerial=9800,N,8,1\r\nPortaParalela=Lpt1\r\nPortaParalelaUSB=Lpt1\r\n"
            "NomeCompartilhamento=\r\nPath=\r\nJava=\r\nTipoOculta=2\r\nTipoFrenteCaixa=40_45_2\r\n");
  // With Path and Java blank, both mirrors show the program folder instead.
  EXPECT_EQ(w().lblpath->text(), f.folder.path());
  EXPECT_EQ(w().lbljava->text(), f.folder.path());
  EXPECT_EQ(w().lblporta->text(), "PARALELA");
  EXPECT_EQ(w().LBLPORTAPARELELA->text(), "Lpt1");
  EXPECT_EQ(w().frentecaixa->text(), "40_45_2");
  EXPECT_TRUE(closed(alive));
}

TEST_F(PrinterParameters, PicksFillTheFieldsOnlyWithFoldersThatExist) {
  auto* d = open();
  const QString before = d->TXTPATH->text();
  // The fake picker answers the clicks in order: a cancel, a folder that does not exist, and the
  // existing orders folder.
  f.dialogs.folders = {std::nullopt, f.folder.file("nowhere"), f.folder.file("pedidos")};
  for (int i = 0; i < 3; ++i) d->CMD_GETPATH->click();
  // The cancel and the missing folder are each reported once; the existing folder raises nothing.
  EXPECT_EQ(f.dialogs.texts(), (QStringList{invalid_location, invalid_location}));
  EXPECT_EQ(f.dialogs.picker_captions[0],
            QString::fromUtf8("Selecione o Local Padrão para Busca dos Arquivos"));
  // The field already held the orders folder from the fixture's settings, so the last pick leaves
  // the same text.
  EXPECT_EQ(before, f.folder.file("pedidos"));
  EXPECT_EQ(d->TXTPATH->text(), f.folder.file("pedidos"));
  EXPECT_EQ(d->TXTPATH->toolTip(), f.folder.file("pedidos"));

  // The Java pick takes any folder; the save looks for java.exe.
  f.dialogs.folders = {f.folder.file("pedidos")};
  // The Java picker accepts a folder with no java file in it; the check waits for the save.
  d->cmdjava->click();
  EXPECT_EQ(f.dialogs.picker_captions.back(), "Selecione o Local do Arquivo Java.exe");
  EXPECT_EQ(d->txtjava->text(), f.folder.file("pedidos"));
  // Cleared so that only the save's messages are compared.
  f.dialogs.shown.clear();
  const QByteArray stored = f.folder.read("Torvane.ini");
  d->cmd_grava->click();
  EXPECT_EQ(f.dialogs.texts(),
            QStringList{"A pasta " + f.folder.file("pedidos") +
                        QString::fromUtf8(", não foi localizado o arquivo Java.exe")});
  EXPECT_EQ(f.dialogs.shown[0].icon, platform::MessageIcon::Critical);
  // The refused Java folder is blanked in the dialog, and the settings file stays byte for byte as
  // it was.
  EXPECT_TRUE(d->txtjava->text().isEmpty());
  EXPECT_EQ(f.folder.read("Torvane.ini"), stored);
  EXPECT_TRUE(d->isVisible());

  // Pressed again, the dialog comes forward with the pick still in it.
  EXPECT_EQ(open(), d);
  EXPECT_EQ(d->TXTPATH->text(), f.folder.file("pedidos"));
}

// Uses the real Qt boxes rather than the fake ones, to see which window a message box is parented
// to.
TEST_F(PrinterParameters, TheMessageAfterACancelledPickOpensOverTheDialogThatAsked) {
  auto* d = open();
  ASSERT_NE(d, nullptr);
  QApplication::setActiveWindow(d);
  ASSERT_TRUE(QTest::qWaitForWindowActive(d));
  // The boxes themselves, over the main window as the program sets them up.
  platform::QtDialogs real(&w());
  // A zero-delay timer fires inside the picker's modal loop and rejects it, so pick_folder returns
  // nullopt without a user.
  QTimer::singleShot(0, [] {
    if (auto* picker = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
      picker->reject();
  });
  EXPECT_EQ(real.pick_folder("Selecione", f.folder.path()), std::nullopt);
  // The window system gives the activation back a moment later: meanwhile no
  // window is active.
  QApplication::setActiveWindow(nullptr);
  QWidget* owner = nullptr;
  // Records the message box's parent and accepts it, so the blocking message() call returns.
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      owner = box->parentWidget();
      box->accept();
    }
  });
  real.message(invalid_location, platform::MessageButtons::Ok, platform::MessageIcon::None, {});
  // The box belongs to the dialog that asked, even though no window was active when it opened.
  EXPECT_EQ(owner, d);
  WindowFixture::settle();
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(QApplication::activeWindow(), d);
}

TEST_F(PrinterParameters, ASaveWithBothFoldersWritesThemSetsTheMirrorsAndDeletesTheBatchFile) {
  const QString jre = folder_with_java();
  // The batch file exists beforehand so the test can see the save delete it.
  f.folder.write("IMPRIMIR.BAT", "echo");
  // Keys are written before open() so the dialog loads them into its fields.
  settings::grava_ini(ini(), "Impressora", "Java", jre);
  settings::grava_ini(ini(), "Impressora", "NomeCompartilhamento", "Zebra");
  settings::grava_ini(ini(), "Impressora", "Porta", "Serial");
  auto* d = open();
  EXPECT_EQ(d->txtjava->text(), jre);
  EXPECT_EQ(d->TXTPATH->text(), f.folder.file("pedidos"));
  d->cmd_grava->click();
  EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.texts().join("|").toStdString();
  EXPECT_EQ(key("Impressora", "Path"), f.folder.file("pedidos"));
  EXPECT_EQ(key("Impressora", "Java"), jre);
  // The port loaded from the file is written back unchanged.
  EXPECT_EQ(key("Impressora", "Porta"), "Serial");
  EXPECT_EQ(w().lblpath->text(), f.folder.file("pedidos"));
  EXPECT_EQ(w().lbljava->text(), jre);
  EXPECT_EQ(w().lblcompartilhamento->text(), "Zebra");
  EXPECT_EQ(w().lblporta->text(), "SERIAL");
  EXPECT_FALSE(QFile::exists(f.folder.file("IMPRIMIR.BAT")));
}

TEST_F(PrinterParameters, AJavaFolderTheSettingsFileCannotHoldIsRefusedAndKept) {
  // Ω is a character the settings file cannot store, so the save must refuse this path.
  const QString omega = f.folder.file(QString::fromUtf8("jdk-Ω"));
  QDir().mkpath(omega);
  f.folder.write(QString::fromUtf8("jdk-Ω/java"), "");
  auto* d = open();
  f.dialogs.folders = {omega};
  d->cmdjava->click();
  const QByteArray stored = f.folder.read("Torvane.ini");
  const QString lbljava = w().lbljava->text();
  d->cmd_grava->click();
  EXPECT_EQ(f.dialogs.texts(),
            QStringList{QString::fromUtf8("A pasta do Java [") + omega +
                        QString::fromUtf8("] tem caracteres que o arquivo de configurações não pode guardar.")});
  EXPECT_EQ(f.dialogs.shown[0].icon, platform::MessageIcon::Critical);
  EXPECT_EQ(f.folder.read("Torvane.ini"), stored);
  EXPECT_EQ(w().lbljava->text(), lbljava);
  // Unlike a missing java file, this refusal keeps the picked folder in the field.
  EXPECT_EQ(d->txtjava->text(), omega);
  EXPECT_TRUE(d->isVisible());
}

TEST_F(PrinterParameters, AnOrdersFolderTheSettingsFileCannotHoldIsRefusedAndNothingWritten) {
  const QString omega = f.folder.file(QString::fromUtf8("pedidos-Ω"));
  QDir().mkpath(omega);
  const QString jre = folder_with_java();
  auto* d = open();
  // The picker answers in click order: the orders folder first, then the Java folder.
  f.dialogs.folders = {omega, jre};
  d->CMD_GETPATH->click();
  d->cmdjava->click();
  const QByteArray stored = f.folder.read("Torvane.ini");
  const QString lblpath = w().lblpath->text();
  d->cmd_grava->click();
  EXPECT_EQ(f.dialogs.texts(),
            QStringList{QString::fromUtf8("A pasta dos pedidos [") + omega +
                        QString::fromUtf8("] tem caracteres que o arquivo de configurações não pode guardar.")});
  // Asserted first so that shown[0] below is never read from an empty list.
  ASSERT_FALSE(f.dialogs.shown.empty());
  EXPECT_EQ(f.dialogs.shown[0].icon, platform::MessageIcon::Critical);
  EXPECT_EQ(f.folder.read("Torvane.ini"), stored);
  EXPECT_EQ(w().lblpath->text(), lblpath);
  EXPECT_EQ(d->TXTPATH->text(), omega);
  EXPECT_EQ(d->txtjava->text(), jre);
  EXPECT_TRUE(d->isVisible());
}

// An unmounted share must not hold the other settings hostage: the folder is
// reported and kept, and the rest is saved.
TEST_F(PrinterParameters, AnOrdersFolderThatHasGoneIsReportedAndKeptWhileTheRestIsSaved) {
  // Never created, it stands for an unmounted share.
  const QString gone = f.folder.file("gone");
  settings::grava_ini(ini(), "Impressora", "Path", gone);
  // The mirror is set to match, so the test can check it still shows the kept folder.
  w().lblpath->setText(gone);
  const QString jre = folder_with_java();
  auto* d = open();
  QPointer<QWidget> alive = d;
  f.dialogs.folders = {jre};
  d->cmdjava->click();
  d->cmd_grava->click();
  EXPECT_EQ(f.dialogs.texts(),
            QStringList{QString::fromUtf8("A pasta dos pedidos [") + gone +
                        QString::fromUtf8("] não foi localizada: o local gravado foi mantido e os "
                                          "demais parâmetros foram gravados.")});
  // Path keeps the missing folder while Java and the other keys are written, and the dialog
  // closes.
  EXPECT_EQ(key("Impressora", "Path"), gone);
  EXPECT_EQ(key("Impressora", "Java"), jre);
  EXPECT_EQ(key("Impressora", "Linguagem"), "ZPL");
  EXPECT_EQ(w().lblpath->text(), gone);
  EXPECT_EQ(w().lbljava->text(), jre);
  EXPECT_TRUE(closed(alive));
}

// The save asks of "java" what the shipping run asks: a regular file that
// can be run.
TEST_F(PrinterParameters, AJavaThatCannotBeRunIsRefusedAsTheRunWouldRefuseIt) {
  const QString jre = folder_with_java();
  // Drops the execute bit, so the file exists but cannot be run.
  ASSERT_TRUE(QFile::setPermissions(f.folder.file("jre/java"),
                                    QFile::ReadOwner | QFile::WriteOwner));
  // A directory named java, which the check does not take as the file.
  QDir(f.folder.path()).mkpath("jdir/java");  // a folder, not a file
  struct Case {
    QString folder;
    QString message;
  };
  const Case cases[] = {
      {jre, "A pasta " + jre + QString::fromUtf8(", o arquivo Java.exe não é executável")},
      {f.folder.file("jdir"),
       "A pasta " + f.folder.file("jdir") + QString::fromUtf8(", não foi localizado o arquivo Java.exe")},
  };
  auto* d = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder.toStdString());
    f.dialogs.folders = {c.folder};
    d->cmdjava->click();
    f.dialogs.shown.clear();
    const QByteArray stored = f.folder.read("Torvane.ini");
    d->cmd_grava->click();
    EXPECT_EQ(f.dialogs.texts(), QStringList{c.message});
    ASSERT_FALSE(f.dialogs.shown.empty());
    EXPECT_EQ(f.dialogs.shown[0].icon, platform::MessageIcon::Critical);
    EXPECT_EQ(f.folder.read("Torvane.ini"), stored);
    // Each refusal blanks the Java field; the next case's pick fills it again.
    EXPECT_TRUE(d->txtjava->text().isEmpty());
    EXPECT_TRUE(d->isVisible());
  }
}

TEST_F(PrinterParameters, ASettingsFileThatCannotBeWrittenIsReportedAndTheDialogStays) {
  const QString jre = folder_with_java();
  auto* d = open();
  f.dialogs.folders = {jre};
  d->cmdjava->click();
  const QString lblpath = w().lblpath->text();
  // The fixture makes the settings file unwritable before the save.
  make_settings_unwritable();
  d->cmd_grava->click();
  EXPECT_EQ(f.dialogs.texts(),
            QStringList{QString::fromUtf8("Não foi possível gravar as configurações em ") + ini()});
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(d->txtjava->text(), jre);
  // The failed write leaves the main window's mirrors untouched.
  EXPECT_EQ(w().lblpath->text(), lblpath);
}

// Another copy of the program keeps the settings lock for 7 s: the save waits
// for it at most the lock's 5 s, the dialog painted meanwhile, then says it
// failed and the dialog stays with what was chosen.
TEST_F(PrinterParameters, ASaveWhileAnotherCopyHoldsTheLockWaitsOnceAndKeepsPainting) {
  const QString jre = folder_with_java();
  auto* d = open();
  f.dialogs.folders = {jre};
  d->cmdjava->click();
  const QByteArray before = f.folder.read("Torvane.ini");
  {
    // Records the dialog's paint events with timestamps, so painting during the wait can be
    // counted.
    const testing_support::PaintProbe probe(d);
    // Holds the settings lock for 7 s, as another running copy would.
    const testing_support::LockHolder other(ini(), std::chrono::seconds(7));
    const qint64 start = probe.now();
    // The click returns only when the save handler does; since the holder has not released by
    // then, the save gave up on its own.
    QTest::mouseClick(d->cmd_grava, Qt::LeftButton);
    EXPECT_FALSE(other.released()) << "the dialog waited for the other copy";
    // At least 10 paints between 1 s and 4 s after the click show the event loop kept running
    // while the save waited.
    EXPECT_GE(probe.paints_between(start + 1000, start + 4000), 10) << "no painting while it waited";
  }
  // The holder and probe are gone by here; the file is unchanged because the save never got the
  // lock.
  EXPECT_EQ(f.folder.read("Torvane.ini"), before);
  EXPECT_EQ(f.dialogs.texts(),
            QStringList{QString::fromUtf8("Não foi possível gravar as configurações em ") + ini()});
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(d->txtjava->text(), jre);
}

}  // namespace
