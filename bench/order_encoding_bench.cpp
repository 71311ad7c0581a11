// What telling UTF-8 order files from Windows-1252 ones costs on a 50 MB
// order: the bytes decoded as Windows-1252 alone, as an old reader did, beside
// the reader's decoding of the same order written by an older export
// (Windows-1252) and by a newer one (UTF-8), and of a Windows-1252 order whose
// only accent is its last byte (the whole file is looked at before it is
// known not to be UTF-8), and of one without accents. Fastest of a few
// runs, in ms.
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/text_codec.h"

namespace {

constexpr qsizetype kBytes = 50 * 1024 * 1024;
constexpr int kRuns = 3;

template <typename Step>
double fastest_ms(Step&& step) {
  double best = 1e12;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = std::chrono::steady_clock::now();
    step();
    best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

}  // namespace

int main() {
  // Box-front records with accents in the description and colour, as exports write them.
  const QString record = QString::fromUtf8(
      "2;MARROM CAFÉ;34;R;CALÇADO CONFORTÁVEL COURO;789123456789;ABC1234034;59,90;12;A;14;PROMOÇÃO;X\r\n");
  QString text = QStringLiteral("PEDIDO 999 TREVIAX\r\n");
  while (text.size() < kBytes) text += record;

  const QByteArray cp1252 = platform::encode_cp1252(text);
  const QByteArray utf8 = text.toUtf8();
  const QByteArray plain(cp1252.size(), 'A');
  QByteArray late = plain;
  late.back() = '\xC9';
  qsizetype sink = 0;
  const double old_ms = fastest_ms([&] { sink += platform::decode_cp1252(cp1252).size(); });
  const double cp1252_ms = fastest_ms([&] { sink += platform::decode_utf8_or_cp1252(cp1252).size(); });
  const double utf8_ms = fastest_ms([&] { sink += platform::decode_utf8_or_cp1252(utf8).size(); });
  const double late_ms = fastest_ms([&] { sink += platform::decode_utf8_or_cp1252(late).size(); });
  const double plain_ms = fastest_ms([&] { sink += platform::decode_utf8_or_cp1252(plain).size(); });

  std::printf("Windows-1252 order, %lld bytes: decoded as Windows-1252 alone %8.1f ms, "
              "by the reader %8.1f ms\n",
              static_cast<long long>(cp1252.size()), old_ms, cp1252_ms);
  std::printf("UTF-8 order,        %lld bytes: by the reader %8.1f ms\n",
              static_cast<long long>(utf8.size()), utf8_ms);
  std::printf("Windows-1252 order whose one accent is its last byte, %lld bytes: by the reader %8.1f ms\n",
              static_cast<long long>(late.size()), late_ms);
  std::printf("order without accents, %lld bytes: by the reader %8.1f ms\n",
              static_cast<long long>(plain.size()), plain_ms);
  return sink > 0 ? 0 : 1;
}
