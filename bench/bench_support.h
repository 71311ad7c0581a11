#pragma once
// What the benchmarks share: a printer list whose one printer writes PDF
// files through the Qt backend, silent message boxes and the peak memory.
#include <QString>
#include <QStringList>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "platform/dialogs.h"
#include "platform/printers.h"
#include "platform/qt_print_surface.h"
#include "print_run/size_checks.h"

namespace bench {

// What a label printer prints a second.
constexpr double kPrinterLabelsPerSecond = 8;

// One "printer" that writes every document to a PDF file.
class PdfPrinters : public platform::PrinterSystem {
 public:
  explicit PdfPrinters(QString path) : path_(std::move(path)) {}
  QStringList installed_printers() const override { return {"PDF"}; }
  std::optional<QString> default_printer() const override { return QString("PDF"); }
  std::optional<QStringList> printer_fonts() const override { return QStringList{}; }

 protected:
  std::unique_ptr<platform::PrintSurface> open_surface(const QString&) override {
    return platform::QtPrintSurface::for_pdf(path_, 203);
  }

 private:
  QString path_;
};

class SilentDialogs : public platform::Dialogs {
 public:
  platform::MessageAnswer message(const QString& text, platform::MessageButtons,
                                  platform::MessageIcon, const QString&) override {
    std::fprintf(stderr, "message: %s\n", qPrintable(text));
    return platform::MessageAnswer::Ok;
  }
  std::optional<QString> pick_folder(const QString&, const QString&) override { return {}; }
  void set_busy(bool) override {}
};

// Item ABC1234 with every size of its grid at the given pairs, and the
// order's records of those sizes.
inline QStringList grade_completa(print_run::ItemGradeJanela& item, int pairs) {
  item.txtcodigo = "ABC1234";
  item.txtcor = "PRETO";
  item.txtdescricao = "TENIS CORRIDA COURO LEGITIMO";
  QStringList linhas;
  for (int j = 0; j < orders::kGridColumns; ++j) {
    const QString size = QString::number(30 + j);
    const QString ean = QString("7891000000%1").arg(30 + j);
    linhas << QString("%1;PRETO;%2;R1;TENIS CORRIDA COURO LEGITIMO;%3;ABC1234%4;59,90;12;A; 14 ;;Z")
                  .arg(pairs)
                  .arg(size, ean, QString("%1").arg(30 + j, 3, 10, QChar('0')));
    item.tamanhos[j] = size;
    item.pares[j] = QString::number(pairs);
  }
  return linhas;
}

// Peak resident memory of the process so far, kB.
inline long peak_kb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

}  // namespace bench
