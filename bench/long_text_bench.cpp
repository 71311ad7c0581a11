// Long texts that once took minutes: the box-front description split and the
// pack-label wrap of 16,000 zero-width characters measured in a real font on
// the Qt PDF backend, and a settings key holding 1 MB. Prints the time of each.
#include <QApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

#include "labels/box_front/pack_accessory.h"
#include "labels/shared/text_measure.h"
#include "platform/qt_print_surface.h"
#include "settings/settings_file.h"

namespace {

template <typename Step>
double seconds(Step&& step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir dir;
  auto surface = platform::QtPrintSurface::for_pdf(dir.filePath("bench.pdf"), 203);
  const QString zero_width(16000, QChar(0x200B));
  const labels::shared::TextWidthMm width = [&](const QString& t) {
    return surface->text_width_mm(t);
  };

  surface->set_font(QStringLiteral("Franklin Gothic Semilight"), 7, false);
  const QString description = zero_width + QStringLiteral("SANDALIA COURO LEGITIMO SOLADO BORRACHA");
  qsizetype cut = 0;
  const double split = seconds([&] { cut = labels::shared::first_prefix_reaching(description, 32, width); });
  std::printf("box-front split, %lld characters: %.3f s (cut after %lld)\n",
              static_cast<long long>(description.size()), split, static_cast<long long>(cut));

  surface->set_font(QStringLiteral("Calibri"), 9, true);
  QString words;
  for (int i = 0; i < 4000; ++i) words += QString(4, QChar(0x200B)) + u' ';
  const double wrap = seconds([&] { labels::box_front::wrap_description(words, 32767, width); });
  std::printf("pack wrap, %lld characters at 32767 mm: %.3f s\n", static_cast<long long>(words.size()),
              wrap);

  const QString ini = settings::caminho_ini(dir.path());
  settings::grava_ini(ini, QStringLiteral("Config"), QStringLiteral("Referencia"), QString(1 << 20, u'X'));
  QString value;
  const double read = seconds([&] { value = settings::pega_ini(ini, "Config", "Referencia"); });
  std::printf("pega_ini of a 1 MB value: %.3f s (%lld characters)\n", read,
              static_cast<long long>(value.size()));
  return 0;
}
