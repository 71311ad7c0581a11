// A hidden run and a tag run of 14 sizes x 500 pairs (14,000 labels each)
// printed to a PDF file through the Qt backend, as the print button runs them.
// Prints labels per second, against the 8 labels a second a label printer
// prints, and the peak memory, first for a tenth of each run and then for the
// whole: the peak must not grow with the number of labels.
#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

#include "bench_support.h"
#include "labels/box_front/box_front_pictures.h"
#include "platform/fonts.h"
#include "platform/picture_surface.h"
#include "print_run/small_runs.h"

namespace {

constexpr int kSizes = orders::kGridColumns;

void run(const QString& folder, bool tag, int pairs) {
  print_run::ItemOcultaJanela item;
  const QStringList linhas = bench::grade_completa(item, pairs);
  const QString pdf = folder + QString("/%1-%2.pdf").arg(tag ? "tag" : "oculta").arg(pairs);
  bench::PdfPrinters printers(pdf);
  bench::SilentDialogs dialogs;
  labels::shared::PrintState estado;
  QString fonte = "Estrangelo Edessa", barra;
  labels::box_front::BoxFrontSurfaces surfaces;
  QImage picture(300, 60, QImage::Format_RGB32);
  picture.fill(Qt::black);
  print_run::Execucao execucao{printers, dialogs, folder + "/Torvane.ini", "PDF", "PDF",
                               true,     "2000",  QString("SIRAVEL")};
  print_run::PecasPequenas pecas{estado,  fonte,   1.1f,    surfaces.Picture1(), barra,
                                 picture, picture, picture, picture, picture, picture,
                                 "Couro", "Tecido", "",     "LOJAS ACME"};

  const auto start = std::chrono::steady_clock::now();
  const print_run::PlanoOculta plano = print_run::planeja_oculta(linhas, item);
  if (!plano.erro.isEmpty()) std::fprintf(stderr, "plan: %s\n", qPrintable(plano.erro));
  if (tag)
    print_run::imprime_tag(execucao, pecas, item, plano);
  else
    print_run::imprime_oculta(execucao, pecas, item, plano);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const int labels = kSizes * pairs * 2;
  std::printf("%-6s %5d labels: %6.2f s, %7.0f labels/s (%4.0fx a printer's %g/s), PDF %5.1f MB, "
              "peak memory %ld MB\n",
              tag ? "tag" : "hidden", labels, seconds, labels / seconds,
              labels / seconds / bench::kPrinterLabelsPerSecond, bench::kPrinterLabelsPerSecond,
              QFileInfo(pdf).size() / 1e6, bench::peak_kb() / 1024);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  platform::install_font_substitutes();
  QTemporaryDir dir;
  for (int pairs : {50, 500})
    for (bool tag : {false, true}) run(dir.path(), tag, pairs);
  return 0;
}
