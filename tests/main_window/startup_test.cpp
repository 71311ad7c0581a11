/*
 * Checks what Form_Load does at start-up: it creates the folders, reports missing pictures, fills
 * the fields from Torvane.ini or their defaults, checks the factors and choices read from it,
 * lists the printers and their default, and checks the fonts. WindowFixture::start builds and
 * loads the window over fake printers and scripted dialogs, and the dialogs record each message
 * shown. Other tests check that a settings file that cannot be read blocks printing and is never
 * overwritten, and that the files a killed save left behind are removed while everything beside
 * them stays.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <sys/stat.h>

#include <atomic>

#include "main_window/startup.h"
#include "settings/settings_file.h"
#include "support/operator_rights.h"
#include "support/qt_print.h"
#include "support/window_fixture.h"

using namespace main_window;
using testing_support::WindowFixture;

namespace {

// An empty folder: imagens and tmp are created, one critical message names all six pictures, and
// every field takes its default.
TEST(StartUp, FirstRunInAnEmptyFolder) {
  WindowFixture f;
  auto& w = f.start();
  EXPECT_TRUE(QDir(f.folder.file("imagens")).exists());
  EXPECT_TRUE(QDir(f.folder.file("tmp")).exists());
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_EQ(f.dialogs.shown[0].text,
            QString::fromUtf8("O(s) arquivo(s): \r\n TreviaX.jpg\r\n Composicao.jpg\r\n Couro.jpg"
                              "\r\n Sintetico.jpg\r\n Tecido.jpg\r\n Siravel.jpg\r\n"
                              "Não foi(ram) localizado(s)!"));
  EXPECT_EQ(f.dialogs.shown[0].icon, platform::MessageIcon::Critical);
  // The settings file is written on first run, though there was none to read.
  EXPECT_TRUE(QFile::exists(f.folder.file("Torvane.ini")));
  for (QLineEdit* empty : {static_cast<QLineEdit*>(w.txtarquivo), static_cast<QLineEdit*>(w.txtcliente),
                           static_cast<QLineEdit*>(w.txtlote)})
    EXPECT_EQ(empty->text(), "");
  EXPECT_EQ(w.lbljava->text(), "");
  EXPECT_EQ(w.lblpath->text(), f.folder.path());
  EXPECT_FALSE(w.chkpdf->isChecked());
  EXPECT_FALSE(w.chklog->isChecked());
  EXPECT_TRUE(w.framepdf->isHidden());
  EXPECT_EQ(w.txtx1->text(), "880");
  EXPECT_EQ(w.txtx2->text(), "1850");
  EXPECT_EQ(w.txty1->text(), "900");
  EXPECT_EQ(w.txtmax->text(), "25");
  EXPECT_EQ(w.txt190->text(), "290");
  EXPECT_EQ(w.txt190a->text(), "620");
  // The three composition lists have three entries each, with nothing chosen.
  for (auto* l : {w.cmbcabedal, w.cmbforro, w.cmbsola}) {
    EXPECT_EQ(l->currentIndex(), -1);
    EXPECT_EQ(l->count(), 3);
  }
  EXPECT_FLOAT_EQ(w.fator_correcao, 1.1f);
  EXPECT_EQ(w.cmbtipo->currentText(), "Frente de Caixa");
  EXPECT_EQ(w.cmbtipo->count(), 6);
  EXPECT_EQ(w.fonte_etiqueta, "Estrangelo Edessa");
  EXPECT_FALSE(w.achou_treviax || w.achou_siravel || w.achou_composicao || w.achou_couro ||
               w.achou_sintetico || w.achou_tecido);
  // The title carries the build's ETIQUETAS_VERSION.
  EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Etiquetas Siravel [Versão: ") + ETIQUETAS_VERSION + "]");
}

TEST(StartUp, AllPicturesPresentShowNoMessage) {
  WindowFixture f;
  testing_support::write_startup_pictures(f.folder);
  auto& w = f.start();
  EXPECT_TRUE(f.dialogs.shown.empty());
  EXPECT_TRUE(w.achou_treviax && w.achou_siravel && w.achou_composicao && w.achou_couro &&
              w.achou_sintetico && w.achou_tecido);
  EXPECT_FALSE(w.pctlogo2.isNull());
}

// A picture file that exists but holds no image counts as missing; the other pictures are
// unaffected.
TEST(StartUp, APictureThatCannotBeReadCountsAsMissing) {
  WindowFixture f;
  testing_support::write_startup_pictures(f.folder);
  f.folder.write("siravel.jpg", "not a picture");
  auto& w = f.start();
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_EQ(f.dialogs.shown[0].text,
            QString::fromUtf8("O(s) arquivo(s): \r\n Siravel.jpg\r\nNão foi(ram) localizado(s)!"));
  EXPECT_FALSE(w.achou_siravel);
  EXPECT_TRUE(w.achou_treviax);
}

// Opening a FIFO for reading blocks until a writer appears, so a plain read would hang start-up.
// Start-up returns instead and reports the picture as missing and the settings as unreadable.
TEST(StartUp, FifosInPlaceOfTheSettingsAndAPictureDoNotHoldIt) {
  WindowFixture f;
  testing_support::write_startup_pictures(f.folder);
  for (const char* name : {"Torvane.ini", "treviax.jpg"}) {
    QFile::remove(f.folder.file(name));
    ASSERT_EQ(::mkfifo(QFile::encodeName(f.folder.file(name)).constData(), 0600), 0) << name;
  }
  auto& w = f.start();
  EXPECT_EQ(f.dialogs.texts(),
            (QStringList{QString::fromUtf8("O(s) arquivo(s): \r\n TreviaX.jpg\r\nNão foi(ram) localizado(s)!"),
                         QString::fromUtf8("Não foi possível ler as configurações em ") +
                             f.folder.file("Torvane.ini") +
                             QString::fromUtf8(": nada será impresso até que o arquivo possa ser lido.")}));
  EXPECT_FALSE(w.achou_treviax);
  EXPECT_EQ(w.txtx1->text(), "");  // nothing read from the settings
}

// The x of the first size text of the box-front labels on a printer.
std::optional<double> first_size_x(testing_support::RecordingPrinter* printer) {
  if (printer)
    for (const testing_support::PrintOp& op : printer->of_kind(testing_support::PrintOp::Text))
      if (op.font.size_pt == 32) return op.x;
  return std::nullopt;
}

// A settings file the operator's account cannot read (mode 0200). Read as
// missing, it left the fields blank and every run printing at the default
// margins, with nothing said. Start-up names it, the print button refuses
// with the same message, leaving does not replace it, and once it reads
// again the calibrated margins print.
TEST(StartUp, ASettingsFileThatCannotBeReadIsNamedAndNothingPrintsAtDefaultMargins) {
  WindowFixture f;
  testing_support::prepare_program_folder(f.folder, {{"frente_impressao.txt", "2000 FRENTE.txt"}});
  // The orders folder is in the file: unread, the program folder is searched.
  QFile::copy(f.folder.file("pedidos/2000 FRENTE.txt"), f.folder.file("2000 FRENTE.txt"));
  const QString ini = f.folder.file("Torvane.ini");
  // Calibrated margins the default layout would not use, so the final x shows whether they were
  // read.
  const QByteArray calibrated = "[Impressora]\r\nPath=" + f.folder.file("pedidos").toUtf8() +
                                "\r\n[MargemOcultaZebra]\r\nMx4045_1=20\r\nMx4045_2=60\r\n"
                                "Mx4045=3\r\n[Config]\r\nReferencia=ACME\r\n";
  f.folder.write("Torvane.ini", calibrated);
  // Write-only for the owner: the file exists but cannot be read.
  ASSERT_EQ(::chmod(QFile::encodeName(ini).constData(), 0200), 0);
  const QString message = QString::fromUtf8("Não foi possível ler as configurações em ") + ini +
                          QString::fromUtf8(": nada será impresso até que o arquivo possa ser lido.");
  {
    // Scoped to this block, so only the unreadable run happens under it and the later start does
    // not.
    const testing_support::OperatorRights operator_rights;
    auto& w = f.start();
    // Exactly one message, with the exclamation icon, and nothing from the file reaches the
    // fields.
    ASSERT_EQ(f.dialogs.texts(), QStringList{message});
    EXPECT_EQ(f.dialogs.shown[0].icon, platform::MessageIcon::Exclamation);
    EXPECT_EQ(w.txtcliente->text(), "");
    // Path was not read, so the program folder is used.
    EXPECT_EQ(w.lblpath->text(), f.folder.path());
    f.show();
    f.load_order("2000");
    ASSERT_FALSE(w.txtcodigo->text().isEmpty());
    QTest::mouseClick(w.cmd_printacessorio, Qt::LeftButton);
    // The print button repeats the same message and nothing is drawn on Zebra.
    EXPECT_EQ(f.dialogs.texts(), QStringList{message});
    EXPECT_EQ(first_size_x(f.printers.surface("Zebra")), std::nullopt);
    f.dialogs.shown.clear();
    QTest::mouseClick(w.cmd_sair, Qt::LeftButton);
    // Leaving reports that the settings were not saved, and the file keeps its calibrated bytes.
    EXPECT_EQ(f.dialogs.texts(),
              QStringList{QString::fromUtf8("Não foi possível gravar as configurações em ") + ini});
  }
  // Readable again, so the next start loads it.
  ASSERT_EQ(::chmod(QFile::encodeName(ini).constData(), 0600), 0);
  EXPECT_EQ(f.folder.read("Torvane.ini"), calibrated);

  f.dialogs.shown.clear();
  auto& w = f.start();
  EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.texts().join("|").toStdString();
  EXPECT_EQ(w.txtcliente->text(), "ACME");
  f.show();
  f.load_order("2000");
  QTest::mouseClick(w.cmd_printacessorio, Qt::LeftButton);
  EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.texts().join("|").toStdString();
  const auto x = first_size_x(f.printers.surface("Zebra"));
  ASSERT_TRUE(x.has_value());
  // The first size text lands at the calibrated Mx4045_1 of 20 plus 1.6.
  EXPECT_NEAR(*x, 20 + 1.6, 1e-4);
}

TEST(StartUp, SettingsAreReadIntoTheFields) {
  WindowFixture f;
  testing_support::write_startup_pictures(f.folder);
  f.folder.write("Torvane.ini",
                 "[Config]\r\nReferencia=ACME\r\nLote=2\r\narquivo=1400050831\r\n"
                 "[Impressora]\r\nPath=/pedidos\r\nJava=/usr/bin\r\n"
                 "[BARRAVERTICAL]\r\nPDF=1\r\nPdfCol1=10\r\nPdfCol2=\r\n"
                 "[PACKACESSORIO]\r\nSELECIONADO=1\r\nSTRINGMAX=30\r\n");
  auto& w = f.start();
  EXPECT_EQ(w.txtcliente->text(), "ACME");
  EXPECT_EQ(w.txtlote->text(), "2");
  EXPECT_EQ(w.txtarquivo->text(), "1400050831");
  EXPECT_EQ(w.lblpath->text(), "/pedidos");
  EXPECT_EQ(w.lbljava->text(), "/usr/bin");
  EXPECT_TRUE(w.chkpdf->isChecked());
  EXPECT_FALSE(w.framepdf->isHidden());
  EXPECT_EQ(w.txtx1->text(), "10");
  // An empty PdfCol2 keeps the default 1850.
  EXPECT_EQ(w.txtx2->text(), "1850");
  // SELECIONADO=1 checks chklog, and STRINGMAX fills txtmax.
  EXPECT_TRUE(w.chklog->isChecked());
  EXPECT_EQ(w.txtmax->text(), "30");
  EXPECT_EQ(w.txt190->text(), "290");
}

TEST(StartUp, CompositionChoicesFromTheSettings) {
  const std::pair<const char*, int> cases[] = {
      {"1", 1}, {"0", 0}, {"2", 2}, {"-1", -1}, {"", -1}, {"3", -1}, {"x", -1}, {" 1 ", 1}};
  for (const auto& [value, index] : cases) {
    WindowFixture f;
    f.folder.write("Torvane.ini", QByteArray("[Composicao]\r\nCabedal=") + value + "\r\n");
    auto& w = f.start();
    EXPECT_EQ(w.cmbcabedal->currentIndex(), index) << value;
    if (index == 1) EXPECT_EQ(w.cmbcabedal->currentText(), QString::fromUtf8("Sintético"));
  }
}

TEST(StartUp, WidthFactorFromTheSettings) {
  const std::pair<const char*, float> cases[] = {
      {"1,2", 1.2f}, {"", 1.1f}, {"abc", 1.1f}, {"0,9", 0.9f},
      // Would cut the symbol off, or make bars thinner than a printer dot.
      {"0,5", 1.1f}, {"0", 1.1f}, {"-1", 1.1f}, {"3", 1.1f}};
  for (const auto& [value, factor] : cases) {
    WindowFixture f;
    f.folder.write("Torvane.ini", QByteArray("[Impressora]\r\nCorrecao=") + value + "\r\n");
    EXPECT_FLOAT_EQ(f.start().fator_correcao, factor) << value;
  }
}

// The default printer named by the fake is chosen in the combo and shown in the label.
TEST(StartUp, PrinterListWithTheDefaultChosen) {
  WindowFixture f;
  f.printers.names = {"Zebra", "Argox", "Elgin"};
  f.printers.default_name = "Argox";
  auto& w = f.start();
  EXPECT_EQ(w.CMBPRINTER->count(), 3);
  EXPECT_EQ(w.CMBPRINTER->currentText(), "Argox");
  EXPECT_EQ(w.lblprinterdefault->text(), "Argox");
}

// The scheduler is asked once at start-up: the printer list, its default and
// the font check all read that one answer.
TEST(StartUp, ListsThePrintersOnce) {
  // Counts every call that lists printers; printer_fonts_for alone reuses a list it is given and
  // adds no count.
  struct CountingPrinters : testing_support::FakePrinters {
    using FakePrinters::FakePrinters;
    // Mutable and atomic because the counting methods are const.
    mutable std::atomic<int> listings = 0;
    platform::PrinterList list_printers() const override {
      ++listings;
      return {names, default_name};
    }
    QStringList installed_printers() const override {
      ++listings;
      return names;
    }
    std::optional<QString> default_printer() const override {
      ++listings;
      return default_name;
    }
    // Reading the fonts alone lists the printers again.
    std::optional<QStringList> printer_fonts() const override {
      ++listings;
      return fonts;
    }
    std::optional<QStringList> printer_fonts_for(const platform::PrinterList& l) const override {
      // Gives fonts for a non-empty list without listing again, so a start-up that passes its one
      // listing here adds no count.
      return l.names.isEmpty() ? std::nullopt : fonts;
    }
  };
  CountingPrinters printers({"Zebra", "Argox", "Elgin"}, QString("Argox"));
  printers.fonts = QStringList{"Estrangelo Edessa", "Franklin Gothic Medium", "Calibri"};
  testing_support::TempFolder folder;
  testing_support::write_startup_pictures(folder);
  testing_support::ScriptedDialogs dialogs;
  // Built directly rather than through WindowFixture, so the counting fake is the one used.
  main_window::FrmPadrao w(platform::Services{&printers, &dialogs, folder.path()});
  w.Form_Load();
  // Only list_printers returns both the names and the default, so one call must have filled the
  // combo, the label and the font check.
  EXPECT_EQ(printers.listings, 1);
  EXPECT_EQ(w.CMBPRINTER->count(), 3);
  EXPECT_EQ(w.CMBPRINTER->currentText(), "Argox");
  EXPECT_EQ(w.lblprinterdefault->text(), "Argox");
  // The fonts lack only Malgun Gothic Semilight, so that one font is named.
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text,
            QString::fromUtf8("Atenção: Instale as seguintes fontes: Malgun Gothic Semilight,"));
}

// A default not in the list chooses index 0, and the label shows that printer.
TEST(StartUp, ADefaultPrinterNotListedChoosesTheFirst) {
  WindowFixture f;
  f.printers.names = {"Zebra", "Argox", "Elgin"};
  f.printers.default_name = "PDF";
  auto& w = f.start();
  EXPECT_EQ(w.CMBPRINTER->currentIndex(), 0);
  EXPECT_EQ(w.lblprinterdefault->text(), "Zebra");
}

// With no printers the combo is empty and the label blank.
TEST(StartUp, NoPrinterInstalledLeavesTheListEmpty) {
  WindowFixture f;
  f.printers.names = {};
  f.printers.default_name = std::nullopt;
  auto& w = f.start();
  EXPECT_EQ(w.CMBPRINTER->count(), 0);
  EXPECT_EQ(w.lblprinterdefault->text(), "");
}

// CUPS often names no default destination: the first printer is chosen, as
// when the default is not listed, and the print button prints on it.
TEST(StartUp, NoDefaultPrinterChoosesTheFirstAndPrintsOnIt) {
  WindowFixture f;
  testing_support::prepare_program_folder(f.folder, {{"frente_impressao.txt", "2000 FRENTE.txt"}});
  f.printers.names = {"Zebra", "Argox"};
  f.printers.default_name = std::nullopt;
  auto& w = f.start();
  f.show();
  EXPECT_EQ(w.CMBPRINTER->count(), 2);
  EXPECT_EQ(w.CMBPRINTER->currentText(), "Zebra");
  EXPECT_EQ(w.lblprinterdefault->text(), "Zebra");
  f.load_order("2000");
  QTest::mouseClick(w.cmd_printacessorio, Qt::LeftButton);
  EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.texts().join("|").toStdString();
  ASSERT_NE(f.printers.surface("Zebra"), nullptr);
  EXPECT_FALSE(f.printers.surface("Zebra")->of_kind(testing_support::PrintOp::BeginPage).empty());
  EXPECT_EQ(f.printers.current_printer(), "Zebra");
}

// The four required fonts are checked in a fixed order, and each missing one is appended with a
// trailing comma. A match ignores case and surrounding blanks but needs the whole name, so Calibri
// Light is not Calibri. An empty list names all four, and nullopt, fonts unknown, gives no
// message.
TEST(FontCheck, MessagesForMissingFonts) {
  using Fonts = std::optional<QStringList>;
  const QString prefix = QString::fromUtf8("Atenção: Instale as seguintes fontes: ");
  const std::pair<Fonts, QString> cases[] = {
      {testing_support::kAllFonts, ""},
      {QStringList{"Estrangelo Edessa", "Calibri", "Malgun Gothic Semilight"},
       prefix + "Franklin Gothic Medium,"},
      {QStringList{"Estrangelo Edessa", "Franklin Gothic Medium"},
       prefix + "Calibri,Malgun Gothic Semilight,"},
      {QStringList{" calibri ", "ESTRANGELO EDESSA", "Franklin Gothic Medium",
                   "Malgun Gothic Semilight"}, ""},
      {QStringList{"Calibri Light", "Estrangelo Edessa", "Franklin Gothic Medium",
                   "Malgun Gothic Semilight"}, prefix + "Calibri,"},
      {QStringList{}, prefix + "Estrangelo Edessa,Franklin Gothic Medium,Calibri,Malgun Gothic Semilight,"},
      {std::nullopt, ""},
  };
  for (const auto& [fonts, message] : cases) EXPECT_EQ(verifica_fontes_mensagem(fonts), message);
}

// The warning has no icon, the label font stays Estrangelo Edessa though it is missing, and the
// busy state is set once on and then off.
TEST(FontCheck, StartUpWarnsOnceAndStillSetsTheLabelFont) {
  WindowFixture f;
  testing_support::write_startup_pictures(f.folder);
  f.printers.fonts = QStringList{"Franklin Gothic Medium", "Calibri", "Malgun Gothic Semilight"};
  auto& w = f.start();
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_EQ(f.dialogs.shown[0].text,
            QString::fromUtf8("Atenção: Instale as seguintes fontes: Estrangelo Edessa,"));
  EXPECT_EQ(f.dialogs.shown[0].icon, platform::MessageIcon::None);
  EXPECT_EQ(w.fonte_etiqueta, "Estrangelo Edessa");
  EXPECT_EQ(f.dialogs.busy_calls, (std::vector<bool>{true, false}));
}

// A resize is ignored; the window stays at 750 by 671.
TEST(Window, KeepsItsFixedSize) {
  WindowFixture f;
  auto& w = f.start();
  const QSize size = w.size();
  w.resize(300, 200);
  EXPECT_EQ(w.size(), size);
  EXPECT_EQ(size, QSize(750, 671));
}

// A copy killed mid-save leaves the new file of its save beside the old one:
// of the settings file, or of the QR request. The next start removes them
// both, and nothing else beside them.
TEST(StartUp, RemovesWhatASaveKilledMidwayLeftAndNothingElse) {
  WindowFixture f;
  testing_support::write_startup_pictures(f.folder);
  QDir(f.folder.path()).mkdir("tmp");
  f.folder.write("Torvane.ini", "[Config]\r\nReferencia=ACME\r\n");
  f.folder.write("Torvane.ini.tmp-0123abcd", "[Config]\r\nReferencia=ACME\r\n");
  f.folder.write("tmp/qr.xml.tmp-89abcdef", "<qrcode>\r\n");
  const QStringList kept = {"Torvane.ini", "Torvane.ini.bak", "tmp/qr.xml", "tmp/qr.xml.bak",
                            "tmp/CX1.jpg"};
  // The existence check keeps the settings written above from being overwritten with "keep".
  for (const QString& name : kept)
    if (!QFile::exists(f.folder.file(name))) f.folder.write(name, "keep");
  f.start();
  EXPECT_FALSE(QFile::exists(f.folder.file("Torvane.ini.tmp-0123abcd")));
  EXPECT_FALSE(QFile::exists(f.folder.file("tmp/qr.xml.tmp-89abcdef")));
  for (const QString& name : kept) EXPECT_TRUE(QFile::exists(f.folder.file(name))) << name.toStdString();
  EXPECT_EQ(f.window->txtcliente->text(), "ACME");
}

}  // namespace
