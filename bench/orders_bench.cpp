// Reads a 20,000-record order file of each kind and builds its item list, then
// loads the last item, and prints the time each step takes; then the whole
// order load of the main window (offscreen) for the same file.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "main_window/frm_padrao.h"
#include "orders/accessory_loader.h"
#include "orders/box_front_loader.h"
#include "orders/order_file.h"
#include "orders/pack_loader.h"
#include "orders/shipping_loader.h"
#include "platform/text_codec.h"

using namespace orders;

namespace {

// Twenty thousand records per kind, enough for a loader's walk over the whole item list to show in
// the timings.
constexpr int kRecords = 20000;
constexpr int kRuns = 3;

// Every record names an item of its own, so the item list grows to 20,000.
QString line_of(TipoArquivo kind, int i) {
  // Six zero-padded digits make each code differ, e.g. i = 42 gives "C000042".
  const QString code = QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0'));
  switch (kind) {
    case TipoArquivo::A:
      // The kind A record appends "034" to the code, so i = 42 gives "C000042034" in the code
      // field.
      return QStringLiteral("2;MARROM CAFÉ;34;R;SANDÁLIA   COURO;789123456789;%1034;59,90;12;A;14;P;X;SUB;COMP")
          .arg(code);
    case TipoArquivo::B:
      return QStringLiteral("12;x;%1;FORNECEDOR;PRETO;BOTA;789000000001;x;34 35;6 6;12;23;LOJA;1/3;24;;").arg(code);
    case TipoArquivo::C:
      return QStringLiteral("10;PRETO;U;BOLSA;23;A;7891111111111;%1001;99,90;24;PROMO;x").arg(code);
    case TipoArquivo::PA:
      // Both %1 placeholders take i + 1 and %2 the code, so i = 0 gives
      // "1;CADARÇO;C000000;UC1;10".
      return QStringLiteral("%1;CADARÇO;%2;UC%1;10").arg(i + 1).arg(code);
  }
  // Reached only for a value outside the four kinds; it yields an empty record.
  return {};
}

// The window's services, silent: no printers, no message boxes.
class NoPrinters : public platform::PrinterSystem {
 public:
  QStringList installed_printers() const override { return {}; }
  std::optional<QString> default_printer() const override { return std::nullopt; }
  std::optional<QStringList> printer_fonts() const override { return std::nullopt; }

 protected:
  // No surface is ever opened; main only loads orders and never prints.
  std::unique_ptr<platform::PrintSurface> open_surface(const QString&) override { return nullptr; }
};

// Every message is answered Ok without showing anything, so a message the load raises cannot stop
// the run.
class SilentDialogs : public platform::Dialogs {
 public:
  platform::MessageAnswer message(const QString&, platform::MessageButtons, platform::MessageIcon,
                                  const QString&) override {
    return platform::MessageAnswer::Ok;
  }
  std::optional<QString> pick_folder(const QString&, const QString&) override { return std::nullopt; }
  void set_busy(bool) override {}
};

double ms_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  // Without the folder there is nowhere to write the order files, so the bench stops with 1.
  if (!dir.isValid()) {
    std::fprintf(stderr, "no temporary folder\n");
    return 1;
  }
  const struct {
    TipoArquivo kind;
    const char* name;
    const char* label_type;
  } kinds[] = {{TipoArquivo::A, "FRENTE", "Frente de Caixa"},
               {TipoArquivo::B, "CORRUGADO", "Corrugado"},
               {TipoArquivo::C, "ACESSORIO", "Acessório"},
               {TipoArquivo::PA, "PACK ACESSORIO", "Pack Acessorio"}};
  NoPrinters printers;
  SilentDialogs dialogs;
  // One window serves all four kinds, and Form_Load runs once before any carrega_arquivo call.
  main_window::FrmPadrao window(platform::Services{&printers, &dialogs, dir.path()});
  window.Form_Load();

  for (const auto& k : kinds) {
    QStringList lines{QStringLiteral("PEDIDO 999 TREVIAX")};
    for (int i = 0; i < kRecords; ++i) lines.append(line_of(k.kind, i));
    // The name is the order number, a space and the kind's keyword, e.g. "999 FRENTE.txt",
    // matching the "999" that the search and the window are given.
    const QString path = QDir(dir.path()).filePath(QStringLiteral("999 %1.txt").arg(QLatin1String(k.name)));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    // Lines are joined with CRLF, a CRLF follows the last one too, and the text is written as
    // Windows-1252 bytes.
    file.write(platform::encode_cp1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    file.close();

    // Fastest of a few runs, so the first run's cold caches do not count.
    OrderRead read;
    // Both start far above any real time, so the first run's result always replaces them.
    double read_ms = 1e9, load_ms = 1e9;
    for (int run = 0; run < kRuns; ++run) {
      auto start = std::chrono::steady_clock::now();
      const OrderSearch search = find_order_file(dir.path(), QStringLiteral("999"), k.kind);
      // read is overwritten on each run; the last run's order feeds the item load and the printed
      // counts.
      read = read_order_file(search.path, k.kind);
      read_ms = std::min(read_ms, ms_since(start));
      // last() is called below, so an empty item list ends the bench with 1.
      if (read.result != OrderRead::Result::Loaded || read.order.itens.isEmpty()) {
        std::fprintf(stderr, "%s: the order file was not read\n", k.name);
        return 1;
      }

      // The last item is the worst case: every loader walks the whole list.
      const QString& last = read.order.itens.last();
      const QStringList& linhas = read.order.linhas_pedido;
      start = std::chrono::steady_clock::now();
      switch (k.kind) {
        case TipoArquivo::A:
          carrega_gradeFc(last, linhas);
          break;
        case TipoArquivo::B:
          // Only the kind B loader also takes the order's department flag from the read.
          carrega_corrugado(last, linhas, read.order.tem_departamento);
          break;
        case TipoArquivo::C:
          carrega_grade_Acessorio(last, linhas);
          break;
        case TipoArquivo::PA:
          carrega_Pack_Acessorio(last, linhas);
          break;
      }
      load_ms = std::min(load_ms, ms_since(start));
    }

    double window_ms = 1e9;
    for (int run = 0; run < kRuns; ++run) {
      // The label type, folder and order number are set again on every run, and only
      // carrega_arquivo itself is timed.
      window.cmbtipo->setCurrentText(QString::fromUtf8(k.label_type));
      window.lblpath->setText(dir.path());
      window.txtarquivo->setText(QStringLiteral("999"));
      const auto start = std::chrono::steady_clock::now();
      window.carrega_arquivo();
      window_ms = std::min(window_ms, ms_since(start));
    }

    // Record and item counts come from the last read; each time is the fastest of its three runs.
    std::printf("%-15s %6lld records %6lld items  read %8.2f ms  load last item %7.2f ms"
                "  window load %8.2f ms\n",
                k.name, static_cast<long long>(read.order.linhas_pedido.size()),
                static_cast<long long>(read.order.itens.size()), read_ms, load_ms, window_ms);
  }
  return 0;
}
