// A shipping-box run of 200 volumes printed to a PDF file through the Qt
// backend, as the print button runs it, with the real Java runtime and
// "Qr.jar": once for an order without a department column (the generator runs
// at every print, one Java start for all 200 codes), once for an order with
// one whose pictures are all in "tmp" already (no generator), and once more
// with a department of 2,000 characters. Prints pages per
// second, the time of the generator's exchange alone and the peak memory.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

#include "bench_support.h"
#include "labels/shipping/shipping.h"
#include "platform/fonts.h"
#include "print_run/shipping_run.h"

namespace {

constexpr int kVolumes = 200;

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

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
  i.primeiro_volume = "1";
  i.ultimo_volume = i.lblmax;
  for (int n = 1; n <= kVolumes; ++n)
    i.lsteanpack << QString("D310|CX3100-%1|%2/%3").arg(n, 4, 10, QChar('0')).arg(n).arg(kVolumes);
  return i;
}

void run(const char* title, const QString& folder, const QString& java_folder, bool departamento,
         const QString& texto_departamento = QString()) {
  const QString pdf = folder + "/shipping.pdf";
  bench::PdfPrinters printers(pdf);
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

  auto start = std::chrono::steady_clock::now();
  print_run::imprime_caixa(execucao, pecas, janela);
  const double total = seconds_since(start);

  // The exchange alone, as the run starts it (no generator when every picture is there).
  labels::shipping::TrocaQr troca{java_folder, folder, dialogs};
  bool flag = true;
  start = std::chrono::steady_clock::now();
  labels::shipping::Gera_QrCode(janela.item, troca, flag);
  const double generator = seconds_since(start);
  std::printf("%-38s %d pages: %6.2f s, %6.1f pages/s, %5.1f ms a page, generator %5.2f s, "
              "PDF %5.1f MB, peak memory %ld MB\n",
              title, kVolumes, total, kVolumes / total, 1000 * total / kVolumes, generator,
              QFileInfo(pdf).size() / 1e6, bench::peak_kb() / 1024);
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
  run("no department column (generator):", dir.path(), QFileInfo(java).path(), false);
  run("department column, pictures present:", dir.path(), QFileInfo(java).path(), true);
  // Fitted once a run, not on every page (up to 250 measurements each).
  run("2,000-character department:", dir.path(), QFileInfo(java).path(), true,
      QString(2000, QLatin1Char('D')));
  if (argc > 1) QFile::copy(dir.path() + "/shipping.pdf", argv[1]);
  return 0;
}
