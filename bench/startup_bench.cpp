// Time from starting the program to its first shown main window, beside a
// bare QWidget of the same size, in one run: child processes of each kind
// alternate and the medians are compared.
// It lists the printers as the program does: run it with CUPS_SERVER naming a
// scheduler (scripts/private-cups.sh start DIR, then CUPS_SERVER=DIR/cups.sock).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "bench_support.h"
#include "main_window/frm_padrao.h"
#include "main_window/startup.h"
#include "platform/fonts.h"
#include "platform/printers.h"

namespace {

constexpr int kRounds = 21;

// Until the window is on screen and has painted once.
void wait_shown(QWidget& w) {
  w.show();
  while (!w.windowHandle() || !w.windowHandle()->isExposed()) QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

// A child process: the program's start-up, or a bare window of its size. It
// says "shown" once its window is on screen.
int run_child(int argc, char** argv, bool main_window, const QString& folder) {
  std::optional<platform::FontConfigWarmUp> fonts;
  if (main_window) fonts.emplace();
  QApplication app(argc, argv);
  if (main_window) {
    fonts->wait();
    platform::install_font_substitutes();
    platform::QtPrinterSystem printers;
    bench::SilentDialogs dialogs;
    main_window::FrmPadrao w(platform::Services{&printers, &dialogs, folder});
    w.Form_Load();
    wait_shown(w);
  } else {
    QWidget w;
    w.setFixedSize(main_window::FrmPadrao::kWindowWidth, main_window::FrmPadrao::kWindowHeight);
    wait_shown(w);
  }
  std::printf("shown\n");
  std::fflush(stdout);
  return 0;
}

// From starting the process to its "shown", in milliseconds.
double time_child(const QString& mode, const QString& folder) {
  QProcess child;
  QElapsedTimer timer;
  timer.start();
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), mode, folder});
  double ms = -1;
  while (child.waitForReadyRead(30000)) {
    if (child.readAll().contains("shown")) {
      ms = timer.nsecsElapsed() / 1e6;
      break;
    }
  }
  child.waitForFinished(30000);
  if (ms < 0) std::fprintf(stderr, "%s: %s\n", qPrintable(mode), child.readAllStandardError().constData());
  return ms;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--child") == 0)
    return run_child(argc, argv, std::strcmp(argv[2], "main") == 0, QString::fromLocal8Bit(argv[3]));

  QCoreApplication app(argc, argv);
  // A program folder with every picture, so start-up shows no message.
  QTemporaryDir folder;
  QImage picture(200, 120, QImage::Format_RGB32);
  picture.fill(Qt::gray);
  for (const auto& p : main_window::kStartupPictures)
    picture.save(QDir(folder.path()).filePath(QString::fromLatin1(p.file)), "JPG");
  const qsizetype queues = platform::QtPrinterSystem().list_printers().names.size();

  // The first of each fills the disk cache; it is not counted.
  time_child(QStringLiteral("main"), folder.path());
  time_child(QStringLiteral("bare"), folder.path());
  std::vector<double> main_times, bare_times;
  for (int i = 0; i < kRounds; ++i) {
    main_times.push_back(time_child(QStringLiteral("main"), folder.path()));
    bare_times.push_back(time_child(QStringLiteral("bare"), folder.path()));
  }
  const double main_ms = median(main_times), bare_ms = median(bare_times);
  std::printf("printer queues listed: %lld (CUPS_SERVER=%s)\n", static_cast<long long>(queues),
              qEnvironmentVariableIsSet("CUPS_SERVER") ? qPrintable(qEnvironmentVariable("CUPS_SERVER"))
                                                       : "default");
  std::printf("process start to first shown window, median of %d alternating runs\n", kRounds);
  std::printf("main window (start-up):   %.1f ms\n", main_ms);
  std::printf("bare QWidget, same size:  %.1f ms\n", bare_ms);
  std::printf("ratio: %.2f\n", main_ms / bare_ms);
  return 0;
}
