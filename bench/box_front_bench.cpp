// A box-front run of 14 sizes x 500 pairs (7,000 labels) printed to a PDF file
// through the Qt backend, as the print button runs it. Prints labels per
// second, against the 8 labels a second a label printer prints, and the peak
// memory, once for a tenth of the run and once for the whole: the peak must
// not grow with the number of labels (the whole run's within 1.2 times the
// tenth's, plus 5 MB).
#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "labels/box_front/box_front_pictures.h"
#include "platform/fonts.h"
#include "print_run/box_front_run.h"
#include "bench_support.h"

namespace {

using bench::kPrinterLabelsPerSecond;
using bench::PdfPrinters;
using bench::peak_kb;
using bench::SilentDialogs;

constexpr int kSizes = 14;

// The peak memory so far, kB.
long run(const QString& folder, int pairs) {
  print_run::ItemFrenteJanela item;
  const QStringList linhas = bench::grade_completa(item, pairs);
  item.txtpreco = "59,90";
  item.txtsemana = "12/14";
  item.txtbandeira = "A";
  const QString pdf = folder + QString("/run-%1.pdf").arg(pairs);
  PdfPrinters printers(pdf);
  SilentDialogs dialogs;
  labels::shared::PrintState estado;
  QString fonte = "Estrangelo Edessa", barra;
  labels::box_front::BoxFrontSurfaces surfaces;
  QImage logo(400, 80, QImage::Format_RGB32);
  logo.fill(Qt::black);
  print_run::Execucao execucao{printers, dialogs, folder + "/Torvane.ini", "PDF", "PDF",
                               false,    "2000",  QString("TREVIA X")};
  print_run::PecasFrente pecas{estado, fonte, 1.1f, surfaces, logo, logo, barra};

  const auto start = std::chrono::steady_clock::now();
  const print_run::PlanoFrente plano = print_run::planeja_frente(linhas, item);
  if (!plano.erro.isEmpty()) std::fprintf(stderr, "plan: %s\n", qPrintable(plano.erro));
  print_run::imprime_frente(execucao, pecas, item, plano);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const int labels = kSizes * pairs;
  std::printf("%5d labels: %6.2f s, %7.0f labels/s (%4.0fx a printer's %g/s), PDF %5.1f MB, "
              "peak memory %ld MB\n",
              labels, seconds, labels / seconds, labels / seconds / kPrinterLabelsPerSecond,
              kPrinterLabelsPerSecond, QFileInfo(pdf).size() / 1e6, peak_kb() / 1024);
  return peak_kb();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  platform::install_font_substitutes();
  QTemporaryDir dir;
  const long tenth = run(dir.path(), 50);
  const long whole = run(dir.path(), 500);
  const bool flat = whole <= tenth * 1.2 + 5 * 1024;
  std::printf("peak memory %ld -> %ld MB from 700 to 7000 labels: %s\n", tenth / 1024, whole / 1024,
              flat ? "flat" : "GROWS with the job");
  return 0;
}
