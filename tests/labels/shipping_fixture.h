#pragma once
// The shipping-box label against a temporary program folder and a Java folder
// whose `java` is a stand-in shell script: it checks it was started as
// "java -jar Qr.jar" in the program folder, notes its arguments and locale,
// counts its runs, and then writes every picture the request lists (a code's
// own picture when the test drew one), only the first, none, exits with a
// status of 3, or hangs, as the test asks. SlowAll starts as a Java runtime
// does, taking a second before it reads the request, then writes every picture.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>

#include "labels/shipping/shipping.h"
#include "support/doubles.h"
#include "support/temp_folder.h"

namespace shipping_testing {

using testing_support::PrintOp;

// Width of n characters at size pt on the recorder.
inline double w(int n, double pt) { return n * pt * 25.4 / 72 * 0.5; }

enum class Launcher { All, First, None, Fails, Hangs, SlowAll };

// A small picture the stand-in copies for every code it "generates".
inline QImage sample_picture() {
  QImage img(60, 60, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter(&img).fillRect(10, 10, 40, 40, Qt::black);
  return img;
}

inline void write_launcher(const testing_support::TempFolder& java, Launcher mode) {
  const char* body = "";
  switch (mode) {
    case Launcher::All:
    case Launcher::SlowAll:
      body = "for c in $codes; do cp \"$(picture $c)\" \"tmp/$c.jpg\"; done\n";
      break;
    case Launcher::First:
      body = "for c in $codes; do cp \"$(picture $c)\" \"tmp/$c.jpg\"; break; done\n";
      break;
    case Launcher::None: body = ""; break;
    case Launcher::Fails: body = "exit 3\n"; break;
    case Launcher::Hangs: body = "echo $$ > \"$here/pid\"\nexec sleep 30\n"; break;
  }
  const QByteArray script = QByteArray(
                                "#!/bin/sh\n"
                                "here=$(dirname \"$0\")\n"
                                "pwd > \"$here/cwd\"\n"
                                "echo run >> \"$here/runs\"\n"
                                "printf '%s\\n' \"$@\" > \"$here/args\"\n"
                                "echo \"$LC_ALL\" > \"$here/locale\"\n"
                                // A code's own picture when the test drew one.
                                "picture() { if [ -f \"$here/own/$1.jpg\" ]; then echo "
                                "\"$here/own/$1.jpg\"; else echo \"$here/picture.jpg\"; fi; }\n"
                                "[ -f Qr.jar ] || exit 9\n") +
                            (mode == Launcher::SlowAll ? "sleep 1\n" : "") +
                            QByteArray(
                                "codes=$(sed -n 's/.*<codigo>\\(.*\\)<\\/codigo>.*/\\1/p' "
                                "tmp/qr.xml | tr -d '\\r')\n") +
                            body + "exit 0\n";
  java.write("java", script);
  QFile::setPermissions(java.file("java"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  sample_picture().save(java.file("picture.jpg"), "JPG");
}

// The pasted picture is the decoded one at one bit per pixel: black exactly
// where the decoded picture is darker than mid-grey, with a colour table of
// {black, white} so that it reaches a PDF as a bilevel image.
inline ::testing::AssertionResult same_at_one_bit(const QImage& pasted, const QImage& decoded) {
  if (pasted.format() != QImage::Format_Mono)
    return ::testing::AssertionFailure() << "format " << pasted.format();
  if (pasted.colorTable() != QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)})
    return ::testing::AssertionFailure() << "colour table is not {black, white}";
  if (pasted.size() != decoded.size())
    return ::testing::AssertionFailure() << "size " << pasted.width() << "x" << pasted.height();
  for (int y = 0; y < decoded.height(); ++y)
    for (int x = 0; x < decoded.width(); ++x)
      if ((qGray(decoded.pixel(x, y)) < 128) != (pasted.pixelIndex(x, y) == 0))
        return ::testing::AssertionFailure() << "dot " << x << "," << y;
  return ::testing::AssertionSuccess();
}

// "master|code|n/N" entries of one item.
inline QStringList volumes(const QString& master, const QStringList& codes, int total) {
  QStringList out;
  for (int i = 0; i < codes.size(); ++i)
    out << QString("%1|%2|%3/%4").arg(master, codes[i]).arg(i + 1).arg(total);
  return out;
}

class ShippingTest : public ::testing::Test {
 protected:
  ShippingTest() {
    QDir(program.path()).mkdir("tmp");
    program.write("Qr.jar", "stand-in");
    estado.margem_pack_x = 3;
    estado.margem_pack_y = 2.1f;
    item.txtdestino1 = "LOJA 7";
    item.txtarquivo = "1600";
    item.txtsemana1 = "31";
    item.txtfornecedor1 = "FORNECEDOR SAO PAULO";
    item.txtcodigo1 = "D17";
    item.txtdescricao1 = "TENIS";
    item.txtgrade1 = "35 36";
    item.txtgrade2 = "6 6";
    item.lblmax = "12";
    for (int n = 1; n <= 12; ++n) codes << QString("CX%1").arg(n, 4, 10, QChar('0'));
    item.lsteanpack = volumes("D17", codes, 12);
    write_launcher(java, Launcher::All);
  }

  // A picture of this code alone, which the stand-in writes for it.
  QImage own_picture(const QString& code) {
    QDir(java.path()).mkpath("own");
    QImage img(120, 40, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter(&img).drawText(img.rect(), Qt::AlignCenter, code);
    img.save(java.file("own/" + code + ".jpg"), "JPG");
    return QImage(java.file("own/" + code + ".jpg"));
  }

  // Pictures already in "tmp" for these codes.
  void pictures_present(const QStringList& present) {
    for (const QString& c : present) sample_picture().save(program.file("tmp/" + c + ".jpg"), "JPG");
  }

  labels::shipping::ShippingContext context() {
    return {printer,  estado,      fonte,          item,
            txtdepartamento, txtbarra, pictqrcode, imprime_qrcode,
            {java_folder, program_folder, dialogs, tempo_ms}};
  }

  bool gera(int inicio = 1, int fim = 12) {
    labels::shipping::TrocaQr troca{java_folder, program_folder, dialogs, tempo_ms};
    troca.resolucao_dpi = printer.resolution_dpi();
    troca.espera_troca_ms = espera_ms;
    return labels::shipping::Gera_QrCode(item, troca, inicio, fim, held);
  }

  void print(std::int16_t inicio, std::int16_t fim, const QString& total = "12",
             const QString& cor = "AZUL") {
    auto ctx = context();
    QString m_cd = "ignored", m_codigo = "ignored";
    labels::shipping::Novo_EtiPack(ctx, "S", m_cd, "p", "m", "f", "d", cor, m_codigo, "g", "q",
                                   total, inicio, fim, "s");
    last_codigo = m_codigo;
  }

  // The text ops of a page.
  std::vector<PrintOp> texts(int page) const {
    std::vector<PrintOp> out;
    for (const PrintOp& op : printer.of_kind(PrintOp::Text))
      if (op.page == page) out.push_back(op);
    return out;
  }
  std::optional<PrintOp> text(int page, const QString& t) const {
    for (const PrintOp& op : texts(page))
      if (op.text == t) return op;
    return std::nullopt;
  }
  std::vector<PrintOp> on_page(PrintOp::Kind kind, int page) const {
    std::vector<PrintOp> out;
    for (const PrintOp& op : printer.of_kind(kind))
      if (op.page == page) out.push_back(op);
    return out;
  }

  // Open to the tables of cases that change the set-up.
 public:
  testing_support::TempFolder program, java;
  QString java_folder = java.path();
  QString program_folder = program.path();
  testing_support::RecordingPrinter printer{"recording", 203};
  testing_support::ScriptedDialogs dialogs;
  labels::shared::PrintState estado;
  QString fonte = "Estrangelo Edessa";
  labels::shipping::ItemCaixa item;
  QStringList codes;
  QString txtdepartamento, txtbarra = "Text1", last_codigo;
  QImage pictqrcode;
  bool imprime_qrcode = false;
  int tempo_ms = 10000;
  int espera_ms = labels::shipping::kEsperaTrocaMs;
  std::vector<labels::shipping::VolumeQr> held;  // what gera() handed back
};

}  // namespace shipping_testing
