// Long texts in an order, as the print button meets them. For every layout, a
// run printed to a PDF file through the Qt backend at 203 dpi, as the print
// button runs it (the checks before the document included), with the item's
// description 40, 4,000 and 30,000 characters long and 1 MB long, and with
// every text field of the order line 75,000 characters long (a 1 MB line
// shared out). Prints the time per label the run asks for (a refused run:
// its time to the message over those labels), CPU and wall clock, the
// fastest of three runs, and the longest against the shortest: the goal is
// twice at most.
//
// Then the window's order load of a 1 MB record and of a 50 MB file of each
// kind, and the print button after it; then the pieces that once took
// minutes: the box-front description split and the pack-label wrap of 16,000
// zero-width characters, and a settings key holding 1 MB.
//
// Each case runs in a child process of its own and is stopped after the
// time-out (first argument, seconds; 60 unless given). A second argument
// runs only the layouts whose name holds it ("load": the order loads alone),
// a third only the cases whose name holds it.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include "bench_support.h"
#include "labels/box_front/pack_accessory.h"
#include "labels/shared/text_measure.h"
#include "main_window/frm_padrao.h"
#include "platform/fonts.h"
#include "platform/qt_print_surface.h"
#include "platform/text_codec.h"
#include "settings/settings_file.h"
#include "support/layout_runs.h"

namespace {

using testing_support::OrderTexts;
using testing_support::trade_words;

constexpr int kSizes = 14;
constexpr int kRuns = 3;

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto s = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return s(usage.ru_utime) + s(usage.ru_stime);
}

// Runs work in a child process and gives back what it wrote; nothing when it
// did not finish within the time-out.
std::optional<QString> in_child(int timeout_s, const std::function<QString()>& work) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    const QByteArray out = work().toUtf8();
    (void)!write(fds[1], out.constData(), out.size());
    _exit(0);
  }
  close(fds[1]);
  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  bool done = true;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (seconds_since(start) > timeout_s) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      done = false;
      break;
    }
    usleep(20000);
  }
  QByteArray got;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) got.append(buffer, n);
  close(fds[0]);
  if (!done) return std::nullopt;
  return QString::fromUtf8(got);
}

// One case of a layout: milliseconds per label asked for, CPU (the child's
// own, which other work on the machine does not inflate) and wall clock,
// timed from the moment the order is built.
struct Timing {
  double cpu_ms = 0, wall_ms = 0;
  bool refused = false;
  QString message;
};

std::optional<Timing> timed(const testing_support::LayoutCall& layout, const OrderTexts& texts,
                            int timeout_s) {
  const auto out = in_child(timeout_s, [&] {
    QTemporaryDir dir;
    bench::PdfPrinters printers(dir.filePath("run.pdf"));
    testing_support::LayoutRuns runs(printers, "PDF", kSizes);
    std::chrono::steady_clock::time_point wall;
    double cpu = 0;
    runs.before_run = [&] {
      wall = std::chrono::steady_clock::now();
      cpu = cpu_seconds();
    };
    const testing_support::LayoutRun run = layout(runs, texts);
    const int labels = std::max(1, run.labels);
    return QString("%1\n%2\n%3\n%4")
        .arg(1000 * (cpu_seconds() - cpu) / labels)
        .arg(1000 * seconds_since(wall) / labels)
        .arg(run.printed ? 0 : 1)
        .arg(run.messages.value(0).left(80));
  });
  if (!out) return std::nullopt;
  const QStringList parts = out->split(u'\n');
  if (parts.size() < 4) return std::nullopt;
  return Timing{parts[0].toDouble(), parts[1].toDouble(), parts[2] == "1", parts[3]};
}

void layouts(int timeout_s, const QString& only, const QString& only_case) {
  std::vector<std::pair<const char*, OrderTexts>> cases = {{"description 40", {}},
                                                           {"description 4,000", {}},
                                                           {"description 30,000", {}},
                                                           {"description 1 MB", {}},
                                                           {"1 MB line, every field",
                                                            OrderTexts::every_field(75000)}};
  cases[1].second.descricao = trade_words(4000);
  cases[2].second.descricao = trade_words(30000);
  cases[3].second.descricao = trade_words(1 << 20);

  std::printf("ms per label a run asks for (%d a run; a refused run: its time to the message "
              "over the labels it asked for), PDF at 203 dpi; CPU (wall clock); time-out %d s\n",
              kSizes, timeout_s);
  for (const auto& [name, layout] : testing_support::every_layout()) {
    if (!QString(name).contains(only)) continue;
    std::printf("%s\n", name);
    double shortest = -1, longest = 0;
    bool all_done = true;
    for (const auto& [case_name, texts] : cases) {
      if (!QString(case_name).contains(only_case)) continue;
      // The fastest of three: the machine's other work only ever adds.
      std::optional<Timing> t;
      for (int run = 0; run < kRuns; ++run) {
        const std::optional<Timing> one = timed(layout, texts, timeout_s);
        if (!one) {
          t.reset();
          break;
        }
        if (!t || one->cpu_ms < t->cpu_ms) t = one;
      }
      if (!t) {
        all_done = false;
        std::printf("  %-26s no answer in %d s\n", case_name, timeout_s);
      } else {
        if (shortest < 0) shortest = t->cpu_ms;
        longest = std::max(longest, t->cpu_ms);
        std::printf("  %-26s %8.2f ms (%8.2f ms)%s%s\n", case_name, t->cpu_ms, t->wall_ms,
                    t->refused ? "  refused: " : "", t->refused ? qPrintable(t->message) : "");
      }
      std::fflush(stdout);
    }
    if (all_done && shortest > 0)
      std::printf("  longest / shortest: %.2f (goal: 2 at most)\n", longest / shortest);
    else
      std::printf("  longest / shortest: no answer\n");
  }
}

// A record of each kind, its description as given.
QString record(orders::TipoArquivo kind, int i, const QString& descricao) {
  const QString code = QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0'));
  switch (kind) {
    case orders::TipoArquivo::A:
      return QStringLiteral("1;PRETO;34;R;%1;789100000030;%2;59,90;12;A;14;P;X;SUB;COMP")
          .arg(descricao, code + "034");
    case orders::TipoArquivo::B:
      return QStringLiteral("12;x;%1;FORNECEDOR;PRETO;%2;789000000001;x;34 35;6 6;12;23;LOJA;1/3;24;;")
          .arg(code, descricao);
    case orders::TipoArquivo::C:
      return QStringLiteral("10;PRETO;U;%1;23;A;7891000000304;%2;99,90;24;PROMO;x")
          .arg(descricao, code + "001");
    case orders::TipoArquivo::PA:
      return QStringLiteral("%1;%2;%3;UC%1;10").arg(i + 1).arg(descricao, code);
  }
  return {};
}

class LoadPrinters : public bench::PdfPrinters {
 public:
  using PdfPrinters::PdfPrinters;
  std::optional<QStringList> printer_fonts() const override { return std::nullopt; }
};

// The window's order load of one file, then the print button: size, records,
// milliseconds of each, pages printed, and the first message shown.
QString load_and_print(const char* keyword, const char* label_type, const QStringList& lines) {
  QTemporaryDir dir;
  QFile file(QDir(dir.path()).filePath(QStringLiteral("999 %1.txt").arg(QLatin1String(keyword))));
  file.open(QIODevice::WriteOnly);
  file.write(platform::encode_cp1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
  file.close();
  QImage picture(60, 20, QImage::Format_RGB32);
  picture.fill(Qt::black);
  for (const char* name : {"treviax.jpg", "siravel.jpg", "composicao.jpg", "couro.jpg",
                           "sintetico.jpg", "tecido.jpg"})
    picture.save(dir.filePath(QLatin1String(name)), "JPG");
  LoadPrinters printers(dir.filePath("out.pdf"));
  testing_support::ScriptedDialogs dialogs;
  main_window::FrmPadrao window(platform::Services{&printers, &dialogs, dir.path()});
  window.Form_Load();
  window.show();
  QApplication::processEvents();
  dialogs.shown.clear();
  window.cmbtipo->setCurrentText(QString::fromUtf8(label_type));
  window.lblpath->setText(dir.path());
  window.txtarquivo->setText(QStringLiteral("999"));
  auto start = std::chrono::steady_clock::now();
  window.carrega_arquivo();
  QApplication::processEvents();
  const double load_ms = 1000 * seconds_since(start);
  start = std::chrono::steady_clock::now();
  window.cmd_printacessorio_Click();
  QApplication::processEvents();
  const double print_ms = 1000 * seconds_since(start);
  QFile pdf(dir.filePath("out.pdf"));
  const int pages =
      pdf.open(QIODevice::ReadOnly) ? static_cast<int>(pdf.readAll().count("/Type /Page\n")) : 0;
  return QString("%1 MB, %2 records: load %3 ms, print button %4 ms, %5 pages%6")
      .arg(file.size() / 1e6, 5, 'f', 1)
      .arg(lines.size() - 1, 6)
      .arg(load_ms, 6, 'f', 0)
      .arg(print_ms, 6, 'f', 0)
      .arg(pages)
      .arg(dialogs.texts().isEmpty() ? QString() : "; message: " + dialogs.texts()[0].left(80));
}

void loaders(int timeout_s) {
  const struct {
    orders::TipoArquivo kind;
    const char* name;
    const char* label_type;
  } kinds[] = {{orders::TipoArquivo::A, "FRENTE", "Frente de Caixa"},
               {orders::TipoArquivo::B, "CORRUGADO", "Corrugado"},
               {orders::TipoArquivo::C, "ACESSORIO", "Acessório"},
               {orders::TipoArquivo::PA, "PACK ACESSORIO", "Pack Acessorio"}};
  std::printf("order load through the window, then the print button\n");
  for (const auto& k : kinds) {
    for (const bool big_file : {false, true}) {
      const auto out = in_child(timeout_s, [&] {
        QStringList lines{QStringLiteral("PEDIDO 999 TREVIAX")};
        if (big_file) {
          // Every record an item of its own.
          for (qsizetype bytes = 0; bytes < 50'000'000; bytes += lines.last().size() + 2)
            lines.append(record(k.kind, static_cast<int>(lines.size()),
                                trade_words(40) + QString::number(lines.size())));
        } else {
          lines.append(record(k.kind, 0, trade_words(1 << 20)));
        }
        return load_and_print(k.name, k.label_type, lines);
      });
      std::printf("  %-15s %s\n", k.name,
                  out ? qPrintable(*out)
                      : qPrintable(QString("%1: no answer in %2 s")
                                       .arg(big_file ? "50 MB file" : "1 MB record")
                                       .arg(timeout_s)));
      std::fflush(stdout);
    }
  }
}

// The pieces that once took minutes, each timed on its own.
void pieces() {
  QTemporaryDir dir;
  auto surface = platform::QtPrintSurface::for_pdf(dir.filePath("bench.pdf"), 203);
  const QString zero_width(16000, QChar(0x200B));
  const labels::shared::TextWidthMm width = [&](const QString& t) {
    return surface->text_width_mm(t);
  };

  surface->set_font(QStringLiteral("Franklin Gothic Semilight"), 7, false);
  const QString split_text = zero_width + QStringLiteral("SANDALIA COURO LEGITIMO SOLADO BORRACHA");
  auto start = std::chrono::steady_clock::now();
  const qsizetype cut = labels::shared::first_prefix_reaching(split_text, 32, width);
  std::printf("box-front split, %lld characters: %.3f s (cut after %lld)\n",
              static_cast<long long>(split_text.size()), seconds_since(start),
              static_cast<long long>(cut));

  surface->set_font(QStringLiteral("Calibri"), 9, true);
  QString words;
  for (int i = 0; i < 4000; ++i) words += QString(4, QChar(0x200B)) + u' ';
  start = std::chrono::steady_clock::now();
  labels::box_front::wrap_description(words, 32767, width);
  std::printf("pack wrap, %lld characters at 32767 mm: %.3f s\n",
              static_cast<long long>(words.size()), seconds_since(start));

  const QString ini = settings::caminho_ini(dir.path());
  settings::grava_ini(ini, QStringLiteral("Config"), QStringLiteral("Referencia"), QString(1 << 20, u'X'));
  start = std::chrono::steady_clock::now();
  const QString value = settings::pega_ini(ini, "Config", "Referencia");
  std::printf("pega_ini of a 1 MB value: %.3f s (%lld characters)\n", seconds_since(start),
              static_cast<long long>(value.size()));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  platform::install_font_substitutes();
  const int timeout_s = argc > 1 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : 60;
  const QString only = argc > 2 ? QString(argv[2]) : QString();
  if (only != QLatin1String("load"))
    layouts(timeout_s, only, argc > 3 ? QString(argv[3]) : QString());
  if (only.isEmpty() || only == QLatin1String("load")) loaders(timeout_s);
  if (only.isEmpty()) pieces();
  return 0;
}
