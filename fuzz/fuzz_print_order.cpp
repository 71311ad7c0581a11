// An order end to end, as the operator prints it: the same bytes saved as a
// box-front, shipping-box, accessory and pack-accessory order, each loaded by
// the main window for every label type that reads it, and the print button
// pressed, through every layout onto the Qt surface writing PDF files.
// Inputs up to 64 KiB (-max_len=65536), so a field can be tens of kilobytes;
// run with -len_control=0 and the seeds of fuzz/seeds/print_order, whose
// records carry such fields from the start.
//
// Input: one byte of options (bit 0: the company panel shown, so the runs
// print their header labels; bit 1 "Impressão em PDF?"; bit 2 "Utilizar essa
// posição para impressão"), then the order file's bytes.
//
// Each run's work is kept bounded as an operator's would be: at most two
// pairs a size, four accessory labels, four packs and three box volumes.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include "fuzz_input.h"
#include "main_window/frm_padrao.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/printers.h"
#include "platform/qt_print_surface.h"
#include "settings/numbers.h"

namespace {

// The one printer: every document a PDF file in the scratch folder.
class PdfPrinters : public platform::PrinterSystem {
 public:
  QStringList installed_printers() const override { return {QStringLiteral("PDF")}; }
  std::optional<QString> default_printer() const override { return QStringLiteral("PDF"); }
  std::optional<QStringList> printer_fonts() const override { return std::nullopt; }

 protected:
  std::unique_ptr<platform::PrintSurface> open_surface(const QString&) override {
    return platform::QtPrintSurface::for_pdf(fuzz::scratch_folder() + "/out.pdf", 203);
  }
};

// Every message answered at once, Yes to a question.
class SilentDialogs : public platform::Dialogs {
 public:
  platform::MessageAnswer message(const QString&, platform::MessageButtons, platform::MessageIcon,
                                  const QString&) override {
    return platform::MessageAnswer::Yes;
  }
  std::optional<QString> pick_folder(const QString&, const QString&) override { return {}; }
  void set_busy(bool) override {}
};

// A launcher standing in for Java: one picture for each code the request
// names, as the generator writes them.
constexpr char kLauncher[] =
    "#!/bin/sh\n"
    "here=$(dirname \"$0\")\n"
    "for c in $(sed -n 's/.*<codigo>\\(.*\\)<\\/codigo>.*/\\1/p' tmp/qr.xml | tr -d '\\r'); do\n"
    "  cp \"$here/picture.jpg\" \"tmp/$c.jpg\"\n"
    "done\n";

struct Station {
  PdfPrinters printers;
  SilentDialogs dialogs;
  std::unique_ptr<main_window::FrmPadrao> window;
  QString orders;

  Station() {
    const QString folder = fuzz::scratch_folder();
    QImage picture(60, 20, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).fillRect(5, 5, 40, 10, Qt::black);
    for (const char* name : {"treviax.jpg", "siravel.jpg", "composicao.jpg", "couro.jpg",
                             "sintetico.jpg", "tecido.jpg"})
      picture.save(folder + "/" + name, "JPG");
    // The exchange asks for the generator's file; the launcher never reads it.
    QFile jar(folder + "/Qr.jar");
    if (!jar.open(QIODevice::WriteOnly)) ::abort();
    jar.close();
    QDir(folder).mkpath("java");
    QDir(folder).mkpath("pedidos");
    orders = folder + "/pedidos";
    picture.save(folder + "/java/picture.jpg", "JPG");
    QFile launcher(folder + "/java/java");
    if (!launcher.open(QIODevice::WriteOnly) || launcher.write(kLauncher) < 0) ::abort();
    launcher.close();
    launcher.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile ini(folder + "/Torvane.ini");
    if (!ini.open(QIODevice::WriteOnly)) ::abort();
    ini.write(("[Impressora]\r\nPath=" + orders + "\r\nJava=" + folder + "/java\r\n").toUtf8());
    ini.close();

    window = std::make_unique<main_window::FrmPadrao>(
        platform::Services{&printers, &dialogs, folder});
    window->end_program = [] {};
    window->Form_Load();
    window->tempo_gerador_qr_ms = 5000;
    window->show();
    QApplication::processEvents();
  }

  // The list's entry `steps` after the one chosen in `from`, or its last.
  static void choose_after(QComboBox* from, QComboBox* to, int steps) {
    if (to->count() > 0) to->setCurrentIndex(std::min(to->count() - 1, from->currentIndex() + steps));
  }

  // An operator's run: a few labels, whatever the order asks for.
  void bound_the_run() {
    main_window::FrmPadrao& w = *window;
    for (QLineEdit* pares : w.txtnumero) {
      const auto n = settings::whole_number16(pares->text());
      if (n && *n > 2) pares->setText(QStringLiteral("2"));
    }
    if (const auto n = settings::whole_number16(w.TXTPARES->text()); n && *n > 4)
      w.TXTPARES->setText(QStringLiteral("4"));
    choose_after(w.cmb_vol11, w.cmb_vol22, 3);
    choose_after(w.cmb_vol1, w.cmb_vol2, 2);
  }

  void print(const QString& label_type, unsigned options) {
    main_window::FrmPadrao& w = *window;
    w.cmbtipo->setCurrentText(label_type);
    w.txtarquivo->setText(QStringLiteral("123"));
    w.carrega_arquivo();
    bound_the_run();
    w.Frame2->setVisible(options & 1);
    w.txtcliente->setText(QStringLiteral("LOJAS ACME"));
    w.chkpdf->setChecked(options & 2);
    w.chklog->setChecked(options & 4);
    w.cmd_printacessorio_Click();
  }
};

Station* station = nullptr;

}  // namespace

// Two leaks of the libraries, none of ours: Qt 6.4's font fallback loses the
// patterns fontconfig matches for it (a character the label's font lacks),
// and fontconfig's set-up keeps part of the configuration it parses.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:QFontEngineMultiFontConfig::getMatchPatternForFallback\n"
         "leak:FcInitLoadConfigAndFonts\n";
}

// Fontconfig is built without frame pointers: only the slow unwinder reaches
// the Qt and fontconfig functions named above, about 20 frames deep. It
// halves the inputs per second; ASAN_OPTIONS still overrides it.
extern "C" const char* __asan_default_options() {
  return "fast_unwind_on_malloc=0:malloc_context_size=30";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Never destroyed: torn down at exit, after the window, Qt crashes.
  new QApplication(*argc, *argv);
  platform::install_font_substitutes();
  station = new Station;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const unsigned options = data[0];
  const QByteArray order = fuzz::bytes_of(data + 1, size - 1);
  for (const char* kind : {"FRENTE", "CORRUGADO", "ACESSORIO", "PACK ACESSORIO"}) {
    QFile file(station->orders + "/123 " + kind + ".txt");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(order) != order.size())
      ::abort();
  }
  for (const char* type :
       {"Frente de Caixa", "Oculta", "Tag", "Acessório", "Pack Acessorio", "Corrugado"})
    station->print(QString::fromUtf8(type), options);
  return 0;
}
