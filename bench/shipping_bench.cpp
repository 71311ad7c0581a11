// A shipping-box run of 500 volumes of one item printed to a PDF file through
// the Qt backend, as the print button runs it, with the real Java runtime and
// "Qr.jar". The Java folder holds a stand-in `java` that starts the real one
// and notes how long it ran, so the generator's own time is measured inside
// the same run as the whole print.
//
// For each case: the whole run, the generator's own time, the program's own
// time per page (the whole run less the generator's, and the CPU time of this
// process alone, which other work on the machine does not inflate), the whole run as a
// multiple of the generator's, the PDF's size and the peak memory of the case.
// Cases: an order without a department column (the generator runs at every
// print) at 203 and 300 dpi; an order with one whose pictures are all in
// "tmp" already (no generator); and one with a 2,000-character department
// (fitted once a run, not on every page).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "bench_support.h"
#include "labels/shipping/shipping.h"
#include "platform/fonts.h"
#include "platform/qt_print_surface.h"
#include "print_run/shipping_run.h"

namespace {

constexpr int kVolumes = 500;

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// CPU seconds of this process alone, its children not counted.
double cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto s = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return s(usage.ru_utime) + s(usage.ru_stime);
}

// Peak memory from here on: the kernel's high-water mark starts again.
void reset_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }

class PdfPrintersAt : public bench::PdfPrinters {
 public:
  PdfPrintersAt(QString path, int dpi) : PdfPrinters(path), path_(std::move(path)), dpi_(dpi) {}

 protected:
  std::unique_ptr<platform::PrintSurface> open_surface(const QString&) override {
    return platform::QtPrintSurface::for_pdf(path_, dpi_);
  }

 private:
  QString path_;
  int dpi_;
};

labels::shipping::ItemCaixa item(bool departamento) {
  labels::shipping::ItemCaixa i;
  i.txtdestino1 = "CD SUL";
  i.txtarquivo = "3100";
  i.txtsemana1 = "32/33";
  i.txtcampanha = "PROMOCAO DE VERAO";
  i.txtiniciopromocao = "01/12";
  i.txtfornecedor1 = "CALÇADOS FORNECEDOR LTDA";
  i.txtcodigo1 = "D310";
  i.txtdescricao1 = "TÊNIS CORRIDA";
  i.txtgrade1 = "33 34 35 36 37 38";
  i.txtgrade2 = "2 2 4 4 2 2";
  i.lblmax = QString::number(kVolumes);
  i.tem_departamento = departamento;
  for (int n = 1; n <= kVolumes; ++n)
    i.lsteanpack << QString("D310|CX3100-%1|%2/%3").arg(n, 4, 10, QChar('0')).arg(n).arg(kVolumes);
  return i;
}

// A `java` that runs the real one and adds its run's nanoseconds to a file.
QString timing_java(const QString& folder, const QString& real_java) {
  QDir(folder).mkpath("java");
  const QString launcher = folder + "/java/java";
  QFile f(launcher);
  f.open(QIODevice::WriteOnly);
  f.write(QString("#!/bin/sh\n"
                  "start=$(date +%s%N)\n"
                  "'%1' \"$@\"\n"
                  "status=$?\n"
                  "end=$(date +%s%N)\n"
                  "echo $((end - start)) >> '%2/generator_ns'\n"
                  "exit $status\n")
              .arg(real_java, folder)
              .toUtf8());
  f.close();
  f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return folder + "/java";
}

// Pages of the PDF written, so that a run that printed less is seen.
int pdf_pages(const QString& pdf) {
  QFile f(pdf);
  if (!f.open(QIODevice::ReadOnly)) return 0;
  return static_cast<int>(f.readAll().count("/Type /Page\n"));
}

// Seconds the generator ran since the last call.
double generator_seconds(const QString& folder) {
  QFile f(folder + "/generator_ns");
  if (!f.open(QIODevice::ReadOnly)) return 0;
  double total = 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (!line.trimmed().isEmpty()) total += line.trimmed().toDouble() / 1e9;
  f.close();
  f.remove();
  return total;
}

void run(const char* title, const QString& folder, const QString& java_folder, int dpi,
         bool departamento, const QString& texto_departamento = QString()) {
  const QString pdf = folder + "/shipping.pdf";
  PdfPrintersAt printers(pdf, dpi);
  bench::SilentDialogs dialogs;
  labels::shared::PrintState estado;
  QString fonte = "Estrangelo Edessa", barra, departamento_texto = texto_departamento;
  QImage qr;
  bool imprime_qrcode = false;
  print_run::ItemCaixaJanela janela{item(departamento), "AZUL", "", "12", "1",
                                    QString::number(kVolumes)};
  print_run::Execucao execucao{printers, dialogs, folder + "/Torvane.ini", "PDF", "PDF",
                               false,    "3100",  QString("SIRAVEL")};
  print_run::PecasCaixa pecas{estado, fonte, barra, departamento_texto, qr, imprime_qrcode,
                              java_folder, folder};

  generator_seconds(folder);
  reset_peak();
  const double cpu_start = cpu_seconds();
  const auto start = std::chrono::steady_clock::now();
  const bool ok = print_run::imprime_caixa(execucao, pecas, janela);
  const double total = seconds_since(start);
  const double cpu_ms = 1000 * (cpu_seconds() - cpu_start) / kVolumes;
  const double generator = generator_seconds(folder);
  const double own_ms = 1000 * (total - generator) / kVolumes;
  const int pages = pdf_pages(pdf);
  std::printf("%-34s %3d dpi%s: whole %5.2f s, generator %5.2f s", title, dpi,
              ok && pages == kVolumes ? "" : " (FAILED)", total, generator);
  if (generator > 0) std::printf(" (whole = %4.2f x generator)", total / generator);
  std::printf(", own %5.2f ms a page (CPU %5.2f ms), PDF %5.1f MB, peak memory %ld MB\n", own_ms,
              cpu_ms, QFileInfo(pdf).size() / 1e6, bench::peak_kb() / 1024);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  platform::install_font_substitutes();
  const QString java = QFileInfo(QStandardPaths::findExecutable("java")).canonicalFilePath();
  if (java.isEmpty()) {
    std::fprintf(stderr, "no Java runtime\n");
    return 1;
  }
  QTemporaryDir dir;
  QDir(dir.path()).mkdir("tmp");
  QFile::copy(QR_JAR, dir.filePath("Qr.jar"));
  const QString java_folder = timing_java(dir.path(), java);
  std::printf("%d volumes of one item, printed to PDF as the print button runs it\n", kVolumes);
  run("no department column (generator):", dir.path(), java_folder, 203, false);
  run("no department column (generator):", dir.path(), java_folder, 300, false);
  run("department column, pictures kept:", dir.path(), java_folder, 203, true);
  run("department column, pictures kept:", dir.path(), java_folder, 300, true);
  run("2,000-character department:", dir.path(), java_folder, 203, true,
      QString(2000, QLatin1Char('D')));
  if (argc > 1) QFile::copy(dir.path() + "/shipping.pdf", argv[1]);
  return 0;
}
