// Long texts in an order, as the print button meets them. For every layout, a
// run printed to a PDF file through the Qt backend at 203 dpi, as the print
// button runs it (the checks before the document included), with the item's
// description 40, 4,000 and 30,000 characters long and 1 MB long, and with a
// 1 MB order line shared out over every text field the layout prints. Prints
// the time per label of each (the time to the answer of a run that is
// refused), and the longest against the shortest: the goal is at most twice.
// Each case runs in a child process of its own and is stopped after the
// time-out (first argument, seconds; 60 unless given). A second argument
// runs only the layouts whose name holds it ("load": the order loads alone),
// a third only the cases.
//
// Then the pieces that once took minutes: the box-front description split and
// the pack-label wrap of 16,000 zero-width characters, and a settings key
// holding 1 MB.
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
#include <vector>

#include "bench_support.h"
#include "labels/box_front/box_front_pictures.h"
#include "labels/box_front/pack_accessory.h"
#include "labels/shared/text_measure.h"
#include "labels/shipping/shipping.h"
#include "main_window/frm_padrao.h"
#include "platform/text_codec.h"
#include "platform/fonts.h"
#include "platform/picture_surface.h"
#include "platform/qt_print_surface.h"
#include "print_run/box_front_run.h"
#include "print_run/pack_accessory_run.h"
#include "print_run/shipping_run.h"
#include "print_run/small_runs.h"
#include "settings/settings_file.h"

namespace {

constexpr int kSizes = orders::kGridColumns;

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A description of `length` characters: words of a trade description,
// repeated.
QString description(qsizetype length) {
  static const QString words = QStringLiteral("SANDALIA COURO LEGITIMO SOLADO BORRACHA PRETO 3X ");
  QString s;
  s.reserve(length);
  while (s.size() < length) s += words;
  s.truncate(length);
  return s;
}

// The texts of one order line: the description, and the other fields the
// layouts print.
struct Texts {
  QString descricao = description(40);
  QString cor = "PRETO", semana = "12", bandeira = "A", promocao = "PROMO";
  QString subsegmento = "ADULTO", complemento = "CONFORTO";
  // Shipping box.
  QString destino = "CD SUL", campanha = "PROMOCAO DE VERAO", inicio = "01/12";
  QString fornecedor = "CALCADOS FORNECEDOR LTDA", departamento = "CALCADOS";
  QString grade1 = "33 34 35 36 37 38", grade2 = "2 2 4 4 2 2";
};

struct Case {
  const char* name;
  Texts texts;
};

// A 1 MB line: every text field the layouts print takes an equal share.
Texts every_field(qsizetype line) {
  Texts t;
  QString* fields[] = {&t.descricao, &t.cor,         &t.semana,      &t.bandeira,
                       &t.promocao,  &t.subsegmento, &t.complemento, &t.destino,
                       &t.campanha,  &t.inicio,      &t.fornecedor,  &t.departamento,
                       &t.grade1,    &t.grade2};
  const qsizetype share = line / std::size(fields);
  for (QString* f : fields) *f = description(share);
  return t;
}

double cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto s = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return s(usage.ru_utime) + s(usage.ru_stime);
}

// Started by each case once its order is built: building it is not the
// print button's work.
struct Clock {
  std::chrono::steady_clock::time_point wall;
  double cpu = 0;
  void start() {
    wall = std::chrono::steady_clock::now();
    cpu = cpu_seconds();
  }
};
Clock& clock() {
  static Clock c;
  return c;
}

// What one run gives: the labels it was asked for, and whether it printed
// them or was refused (with the message that says so).
struct Outcome {
  int labels = 0;
  bool refused = false;
  QString message;
};

// Pictures every layout pastes.
const QImage& picture() {
  static const QImage p = [] {
    QImage img(300, 60, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter(&img).fillRect(0, 0, 200, 40, Qt::black);
    return img;
  }();
  return p;
}

class RecordingDialogs : public bench::SilentDialogs {
 public:
  platform::MessageAnswer message(const QString& text, platform::MessageButtons,
                                  platform::MessageIcon, const QString&) override {
    if (last.isEmpty()) last = text.left(80);
    return platform::MessageAnswer::Ok;
  }
  QString last;
};

// Box-front records of the item: one per size, one pair each.
QStringList box_front_records(print_run::ItemGradeJanela& item, const Texts& t) {
  item.txtcodigo = "ABC1234";
  item.txtcor = t.cor;
  item.txtdescricao = t.descricao;
  QStringList linhas;
  for (int j = 0; j < kSizes; ++j) {
    const QString size = QString::number(30 + j);
    linhas << QString("1;%1;%2;R1;%3;7891000000%2;ABC1234%4;59,90;12;A; 14 ;;Z")
                  .arg(t.cor, size, t.descricao, QString("%1").arg(30 + j, 3, 10, QChar('0')));
    item.tamanhos[j] = size;
    item.pares[j] = "1";
  }
  return linhas;
}

Outcome box_front(const QString& folder, const Texts& t, bool priced) {
  print_run::ItemFrenteJanela item;
  const QStringList linhas = box_front_records(item, t);
  item.txtpreco = priced ? "59,90" : "0,00";
  item.txtsemana = t.semana;
  item.txtbandeira = t.bandeira;
  item.txtpromocao = t.promocao;
  item.txtsubsegmento = t.subsegmento;
  item.txtcomplemento = t.complemento;
  bench::PdfPrinters printers(folder + "/box-front.pdf");
  RecordingDialogs dialogs;
  labels::shared::PrintState estado;
  QString fonte = "Estrangelo Edessa", barra;
  labels::box_front::BoxFrontSurfaces surfaces;
  print_run::Execucao execucao{printers, dialogs, folder + "/Torvane.ini", "PDF", "PDF",
                               false,    "2000",  QString("TREVIA X")};
  print_run::PecasFrente pecas{estado, fonte, 1.1f, surfaces, picture(), picture(), barra};
  clock().start();
  const print_run::PlanoFrente plano = print_run::planeja_frente(linhas, item);
  if (!plano.erro.isEmpty()) return {kSizes, true, plano.erro.left(80)};
  const bool printed = print_run::imprime_frente(execucao, pecas, item, plano);
  return {kSizes, !printed, dialogs.last};
}

Outcome hidden_or_tag(const QString& folder, const Texts& t, bool tag) {
  print_run::ItemOcultaJanela item;
  const QStringList linhas = box_front_records(item, t);
  bench::PdfPrinters printers(folder + "/small.pdf");
  RecordingDialogs dialogs;
  labels::shared::PrintState estado;
  QString fonte = "Estrangelo Edessa", barra;
  labels::box_front::BoxFrontSurfaces surfaces;
  print_run::Execucao execucao{printers, dialogs, folder + "/Torvane.ini", "PDF", "PDF",
                               false,    "2000",  QString("SIRAVEL")};
  print_run::PecasPequenas pecas{estado,    fonte,     1.1f,      surfaces.Picture1(), barra,
                                 picture(), picture(), picture(), picture(),          picture(),
                                 picture(), "Couro",   "Tecido",  "",                 "LOJAS ACME"};
  clock().start();
  const print_run::PlanoOculta plano = print_run::planeja_oculta(linhas, item);
  if (!plano.erro.isEmpty()) return {2 * kSizes, true, plano.erro.left(80)};
  const bool printed = tag ? print_run::imprime_tag(execucao, pecas, item, plano)
                           : print_run::imprime_oculta(execucao, pecas, item, plano);
  return {2 * kSizes, !printed, dialogs.last};
}

Outcome accessory(const QString& folder, const Texts& t) {
  print_run::ItemAcessorioJanela item{"ABC1234",  t.cor,      t.descricao, "7891000000304",
                                      QString::number(kSizes), "59,90", t.bandeira, t.semana,
                                      t.promocao};
  bench::PdfPrinters printers(folder + "/accessory.pdf");
  RecordingDialogs dialogs;
  labels::shared::PrintState estado;
  QString fonte = "Estrangelo Edessa", barra;
  labels::box_front::BoxFrontSurfaces surfaces;
  print_run::Execucao execucao{printers, dialogs, folder + "/Torvane.ini", "PDF", "PDF",
                               false,    "2000",  QString("SIRAVEL")};
  print_run::PecasPequenas pecas{estado,    fonte,     1.1f,      surfaces.Picture1(), barra,
                                 picture(), picture(), picture(), picture(),          picture(),
                                 picture(), "",        "",        "",                 ""};
  clock().start();
  const bool printed = print_run::imprime_acessorio(execucao, pecas, item);
  return {kSizes, !printed, dialogs.last};
}

Outcome pack(const QString& folder, const Texts& t) {
  QStringList linhas;
  for (int n = 1; n <= kSizes; ++n)
    linhas << QString("%1;%2;MAT-A;UC%3;10").arg(n).arg(t.descricao).arg(n, 4, 10, QChar('0'));
  print_run::ItemPackJanela item{t.descricao, "MAT-A", "UC0001", QString::number(10 * kSizes), "10",
                                 t.bandeira,  "1",     QString::number(kSizes), kSizes, false,
                                 false};
  bench::PdfPrinters printers(folder + "/pack.pdf");
  RecordingDialogs dialogs;
  labels::shared::PrintState estado;
  QString fonte = "Calibri", txtuc, lblqtepack, x1, x2, y1, p190, p190a, max;
  labels::box_front::PackAccessorySurfaces surfaces;
  print_run::Execucao execucao{printers, dialogs, folder + "/Torvane.ini", "PDF", "PDF",
                               false,    "2000",  QString("SIRAVEL")};
  print_run::PecasPack pecas{estado, fonte, surfaces, picture(), picture(), linhas, txtuc,
                             lblqtepack, x1, x2, y1, p190, p190a, max, folder};
  clock().start();
  const bool printed = print_run::imprime_pack_acessorio(execucao, pecas, item);
  return {kSizes, !printed, dialogs.last};
}

Outcome shipping(const QString& folder, const Texts& t) {
  labels::shipping::ItemCaixa i;
  i.txtdestino1 = t.destino;
  i.txtarquivo = "3100";
  i.txtsemana1 = t.semana;
  i.txtcampanha = t.campanha;
  i.txtiniciopromocao = t.inicio;
  i.txtfornecedor1 = t.fornecedor;
  i.txtcodigo1 = "D310";
  i.txtdescricao1 = t.descricao;
  i.txtgrade1 = t.grade1;
  i.txtgrade2 = t.grade2;
  i.lblmax = QString::number(kSizes);
  // A department column, and every picture in "tmp": no generator runs.
  i.tem_departamento = true;
  QDir(folder).mkpath("tmp");
  for (int n = 1; n <= kSizes; ++n) {
    const QString code = QString("CX3100-%1").arg(n, 4, 10, QChar('0'));
    i.lsteanpack << QString("D310|%1|%2/%3").arg(code).arg(n).arg(kSizes);
    picture().save(folder + "/tmp/" + code + ".jpg", "JPG");
  }
  bench::PdfPrinters printers(folder + "/shipping.pdf");
  RecordingDialogs dialogs;
  labels::shared::PrintState estado;
  QString fonte = "Estrangelo Edessa", barra, departamento = t.departamento;
  QImage qr;
  bool imprime_qrcode = false;
  print_run::ItemCaixaJanela janela{i, t.cor, "", "12", "1", QString::number(kSizes)};
  print_run::Execucao execucao{printers, dialogs, folder + "/Torvane.ini", "PDF", "PDF",
                               false,    "3100",  QString("SIRAVEL")};
  print_run::PecasCaixa pecas{estado, fonte, barra, departamento, qr, imprime_qrcode,
                              folder + "/java", folder};
  clock().start();
  const bool printed = print_run::imprime_caixa(execucao, pecas, janela);
  return {kSizes, !printed, dialogs.last};
}

struct Layout {
  const char* name;
  std::function<Outcome(const QString&, const Texts&)> run;
};

// Runs one case in a child; its milliseconds per label asked for come back
// through a pipe, wall-clock and the child's own CPU time (which other work
// on the machine does not inflate). Negative: it did not finish in time.
struct Timing {
  double wall_ms = -1, cpu_ms = -1;
  bool refused = false;
  QString message;
};

Timing timed(const Layout& layout, const Texts& texts, int timeout_s) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("java");
    QFile java(dir.path() + "/java/java");
    java.open(QIODevice::WriteOnly);
    java.write("#!/bin/sh\nexit 0\n");
    java.close();
    java.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    const Outcome o = layout.run(dir.path(), texts);
    const double wall = seconds_since(clock().wall), cpu = cpu_seconds() - clock().cpu;
    const int labels = std::max(1, o.labels);
    const QByteArray out = QString("%1\n%2\n%3\n%4")
                               .arg(1000 * wall / labels)
                               .arg(1000 * cpu / labels)
                               .arg(o.refused ? 1 : 0)
                               .arg(o.message)
                               .toUtf8();
    (void)!write(fds[1], out.constData(), out.size());
    _exit(0);
  }
  close(fds[1]);
  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (seconds_since(start) > timeout_s) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      close(fds[0]);
      return {};
    }
    usleep(20000);
  }
  QByteArray got;
  char buffer[512];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) got.append(buffer, n);
  close(fds[0]);
  const QStringList parts = QString::fromUtf8(got).split(u'\n');
  if (parts.size() < 4) return {};
  return {parts[0].toDouble(), parts[1].toDouble(), parts[2] == "1", parts[3]};
}

void layouts(int timeout_s, const QString& only, const QString& only_case) {
  const std::vector<Layout> all = {
      {"box front with price", [](const QString& f, const Texts& t) { return box_front(f, t, true); }},
      {"box front without price",
       [](const QString& f, const Texts& t) { return box_front(f, t, false); }},
      {"hidden", [](const QString& f, const Texts& t) { return hidden_or_tag(f, t, false); }},
      {"tag", [](const QString& f, const Texts& t) { return hidden_or_tag(f, t, true); }},
      {"accessory", accessory},
      {"pack accessory", pack},
      {"shipping box", shipping},
  };
  std::vector<Case> cases = {{"description 40", {}},
                             {"description 4,000", {}},
                             {"description 30,000", {}},
                             {"description 1 MB", {}},
                             {"1 MB line, every field", every_field(1 << 20)}};
  cases[1].texts.descricao = description(4000);
  cases[2].texts.descricao = description(30000);
  cases[3].texts.descricao = description(1 << 20);

  std::printf("ms per label a run asks for (%d a run; a refused run: its time to the message "
              "over the labels it asked for), PDF at 203 dpi; CPU (wall clock); time-out %d s\n",
              kSizes, timeout_s);
  for (const Layout& layout : all) {
    if (!QString(layout.name).contains(only)) continue;
    std::printf("%s\n", layout.name);
    double shortest = -1, longest = 0;
    bool all_done = true;
    for (const Case& c : cases) {
      if (!QString(c.name).contains(only_case)) continue;
      const Timing t = timed(layout, c.texts, timeout_s);
      if (t.cpu_ms < 0) {
        all_done = false;
        std::printf("  %-26s no answer in %d s\n", c.name, timeout_s);
      } else {
        if (shortest < 0) shortest = t.cpu_ms;
        longest = std::max(longest, t.cpu_ms);
        std::printf("  %-26s %8.2f ms (%8.2f ms)%s%s\n", c.name, t.cpu_ms, t.wall_ms,
                    t.refused ? "  refused: " : "", t.refused ? qPrintable(t.message) : "");
      }
      std::fflush(stdout);
    }
    if (all_done && shortest > 0)
      std::printf("  longest / shortest: %.2f (goal: 2 at most)\n", longest / shortest);
    else
      std::printf("  longest / shortest: no answer\n");
  }
}

// The window's order load of a file of each kind: one record whose
// description is 1 MB long, or 50 MB of ordinary records, every one an item
// of its own. Then the print button on the item it shows, to a PDF file.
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

void loaders(int timeout_s) {
  const struct {
    orders::TipoArquivo kind;
    const char* name;
    const char* label_type;
  } kinds[] = {{orders::TipoArquivo::A, "FRENTE", "Frente de Caixa"},
               {orders::TipoArquivo::B, "CORRUGADO", "Corrugado"},
               {orders::TipoArquivo::C, "ACESSORIO", "Acessório"},
               {orders::TipoArquivo::PA, "PACK ACESSORIO", "Pack Acessorio"}};
  std::printf("order load through the window, then the print button (ms)\n");
  for (const auto& k : kinds) {
    for (const bool big_file : {false, true}) {
      int fds[2];
      if (pipe(fds) != 0) return;
      const pid_t child = fork();
      if (child == 0) {
        close(fds[0]);
        QTemporaryDir dir;
        QStringList lines{QStringLiteral("PEDIDO 999 TREVIAX")};
        if (big_file) {
          qsizetype bytes = 0;
          for (int i = 0; bytes < 50'000'000; ++i) {
            lines.append(record(k.kind, i, "SANDALIA COURO LEGITIMO SOLADO BORRACHA " + QString::number(i)));
            bytes += lines.last().size() + 2;
          }
        } else {
          lines.append(record(k.kind, 0, description(1 << 20)));
        }
        QFile file(QDir(dir.path()).filePath(QStringLiteral("999 %1.txt").arg(QLatin1String(k.name))));
        file.open(QIODevice::WriteOnly);
        file.write(platform::encode_cp1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        file.close();
        for (const char* name : {"treviax.jpg", "siravel.jpg", "composicao.jpg", "couro.jpg",
                                 "sintetico.jpg", "tecido.jpg"})
          picture().save(dir.filePath(QLatin1String(name)), "JPG");
        LoadPrinters printers(dir.filePath("out.pdf"));
        RecordingDialogs dialogs;
        main_window::FrmPadrao window(platform::Services{&printers, &dialogs, dir.path()});
        window.Form_Load();
        window.show();
        QApplication::processEvents();
        dialogs.last.clear();
        window.cmbtipo->setCurrentText(QString::fromUtf8(k.label_type));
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
        const int pages = pdf.open(QIODevice::ReadOnly)
                              ? static_cast<int>(pdf.readAll().count("/Type /Page\n"))
                              : 0;
        const QByteArray out = QString("%1 %2 %3 %4 %5\n%6")
                                   .arg(file.size() / 1e6, 0, 'f', 1)
                                   .arg(lines.size() - 1)
                                   .arg(load_ms, 0, 'f', 0)
                                   .arg(print_ms, 0, 'f', 0)
                                   .arg(pages)
                                   .arg(dialogs.last)
                                   .toUtf8();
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
      char buffer[512];
      for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) got.append(buffer, n);
      close(fds[0]);
      const QStringList parts = QString::fromUtf8(got).split(u'\n');
      const QStringList f = parts[0].split(u' ');
      if (!done || f.size() < 5) {
        std::printf("  %-15s %-12s no answer in %d s\n", k.name, big_file ? "50 MB file" : "1 MB line",
                    timeout_s);
        continue;
      }
      std::printf("  %-15s %5s MB, %6s records: load %6s ms, print button %6s ms, %s pages%s%s\n",
                  k.name, qPrintable(f[0]), qPrintable(f[1]), qPrintable(f[2]), qPrintable(f[3]),
                  qPrintable(f[4]), parts.size() > 1 && !parts[1].isEmpty() ? "; message: " : "",
                  parts.size() > 1 ? qPrintable(parts[1]) : "");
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
  qsizetype cut = 0;
  auto start = std::chrono::steady_clock::now();
  cut = labels::shared::first_prefix_reaching(split_text, 32, width);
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
  QString value;
  start = std::chrono::steady_clock::now();
  value = settings::pega_ini(ini, "Config", "Referencia");
  std::printf("pega_ini of a 1 MB value: %.3f s (%lld characters)\n", seconds_since(start),
              static_cast<long long>(value.size()));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  platform::install_font_substitutes();
  const int timeout_s = argc > 1 ? std::atoi(argv[1]) : 60;
  layouts(timeout_s > 0 ? timeout_s : 60, argc > 2 ? QString(argv[2]) : QString(),
          argc > 3 ? QString(argv[3]) : QString());
  if (argc <= 2 || QLatin1String(argv[2]) == QLatin1String("load"))
    loaders(timeout_s > 0 ? timeout_s : 60);
  pieces();
  return 0;
}
