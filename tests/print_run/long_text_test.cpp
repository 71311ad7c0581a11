// Texts of any length, as the print button runs every layout: of a long text
// only its start can reach its place on the label, so a run prints exactly
// what it prints for the text cut to a start far longer than that, and looks
// at nothing past it. A description the pack label cannot hold is refused.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <functional>

#include "labels/box_front/box_front_pictures.h"
#include "labels/box_front/pack_accessory.h"
#include "print_run/box_front_run.h"
#include "print_run/pack_accessory_run.h"
#include "print_run/shipping_run.h"
#include "print_run/small_runs.h"
#include "support/doubles.h"
#include "support/temp_folder.h"

using namespace print_run;
using testing_support::FakePrinters;
using testing_support::PrintOp;
using testing_support::RecordingPrinter;
using testing_support::ScriptedDialogs;

namespace {

constexpr int kSizes = 3;

// Words of a trade description, repeated to the length asked for.
QString words(qsizetype length) {
  static const QString base = QStringLiteral("SANDALIA COURO LEGITIMO SOLADO BORRACHA PRETO 3X ");
  QString s;
  while (s.size() < length) s += base;
  return s.left(length);
}

// The text fields of an order line that the layouts print.
struct Texts {
  QString descricao = words(40), cor = "PRETO", semana = "12", bandeira = "A";
  QString promocao = "PROMO", subsegmento = "ADULTO", complemento = "CONFORTO";
  QString destino = "CD SUL", campanha = "PROMOCAO DE VERAO", inicio = "01/12";
  QString fornecedor = "CALCADOS LTDA", departamento = "CALCADOS";
  QString grade1 = "33 34 35", grade2 = "2 2 4";

  std::vector<QString*> all() {
    return {&descricao, &cor,      &semana, &bandeira,   &promocao,     &subsegmento, &complemento,
            &destino,   &campanha, &inicio, &fornecedor, &departamento, &grade1,      &grade2};
  }
  // Every field cut to its first n characters.
  Texts cut(qsizetype n) const {
    Texts t = *this;
    for (QString* f : t.all()) f->truncate(n);
    return t;
  }
};

// What a run prints, and how many characters it measured.
struct Printed {
  std::vector<PrintOp> ops;
  qsizetype measured = 0;
  QStringList messages;
};

class Station {
 public:
  Station() {
    logo.fill(Qt::black);
    QDir(folder.path()).mkpath("tmp");
    folder.write("java", "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(folder.file("java"), QFile::ReadOwner | QFile::ExeOwner);
  }

  Printed frente(const Texts& t, bool priced) {
    ItemFrenteJanela item;
    const QStringList linhas = records(item, t);
    item.txtpreco = priced ? "59,90" : "0,00";
    item.txtsemana = t.semana;
    item.txtbandeira = t.bandeira;
    item.txtpromocao = t.promocao;
    item.txtsubsegmento = t.subsegmento;
    item.txtcomplemento = t.complemento;
    labels::box_front::BoxFrontSurfaces surfaces;
    PecasFrente pecas{estado, fonte, 1.1f, surfaces, logo, logo, barra};
    const PlanoFrente plano = planeja_frente(linhas, item);
    EXPECT_TRUE(plano.erro.isEmpty()) << plano.erro.left(80).toStdString();
    Execucao e = execucao();
    imprime_frente(e, pecas, item, plano);
    return printed();
  }

  Printed oculta_ou_tag(const Texts& t, bool tag) {
    ItemOcultaJanela item;
    const QStringList linhas = records(item, t);
    labels::box_front::BoxFrontSurfaces surfaces;
    PecasPequenas pecas{estado, fonte, 1.1f, surfaces.Picture1(), barra, logo, logo, logo, logo,
                        logo,   logo,  "Couro", "Tecido", "", "LOJAS ACME"};
    const PlanoOculta plano = planeja_oculta(linhas, item);
    EXPECT_TRUE(plano.erro.isEmpty()) << plano.erro.left(80).toStdString();
    Execucao e = execucao();
    tag ? imprime_tag(e, pecas, item, plano) : imprime_oculta(e, pecas, item, plano);
    return printed();
  }

  Printed acessorio(const Texts& t) {
    const ItemAcessorioJanela item{"ABC1234",  t.cor,      t.descricao, "7891000000304", "3",
                                   "59,90",    t.bandeira, t.semana,    t.promocao};
    labels::box_front::BoxFrontSurfaces surfaces;
    PecasPequenas pecas{estado, fonte, 1.1f, surfaces.Picture1(), barra, logo, logo, logo, logo,
                        logo,   logo,  "",   "",   "",   ""};
    Execucao e = execucao();
    imprime_acessorio(e, pecas, item);
    return printed();
  }

  Printed pack(const Texts& t) {
    QStringList linhas;
    for (int n = 1; n <= kSizes; ++n)
      linhas << QString("%1;%2;MAT-A;UC%3;10").arg(n).arg(t.descricao).arg(n, 4, 10, QChar('0'));
    const ItemPackJanela item{t.descricao, "MAT-A", "UC0001", "30", "10", t.bandeira, "1",
                              QString::number(kSizes), kSizes, false, false};
    labels::box_front::PackAccessorySurfaces surfaces;
    QString uc, qte, x1, x2, y1, p190, p190a, max;
    PecasPack pecas{estado, fonte, surfaces, logo, logo, linhas, uc, qte, x1, x2, y1, p190, p190a,
                    max,    folder.path()};
    Execucao e = execucao();
    imprime_pack_acessorio(e, pecas, item);
    return printed();
  }

  Printed caixa(const Texts& t) {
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
    // A department column and every picture in "tmp": no generator runs.
    i.tem_departamento = true;
    for (int n = 1; n <= kSizes; ++n) {
      const QString code = QString("CX%1").arg(n);
      i.lsteanpack << QString("D310|%1|%2/%3").arg(code).arg(n).arg(kSizes);
      logo.save(folder.file("tmp/" + code + ".jpg"), "JPG");
    }
    QString departamento = t.departamento;
    QImage qr;
    bool imprime_qrcode = false;
    const ItemCaixaJanela janela{i, t.cor, "", "12", "1", QString::number(kSizes), ""};
    PecasCaixa pecas{estado, fonte, barra, departamento, qr, imprime_qrcode, folder.path(),
                     folder.path()};
    Execucao e = execucao();
    imprime_caixa(e, pecas, janela);
    return printed();
  }

 private:
  // One record of the item for each size, one pair each.
  static QStringList records(ItemGradeJanela& item, const Texts& t) {
    item.txtcodigo = "ABC1234";
    item.txtcor = t.cor;
    item.txtdescricao = t.descricao;
    QStringList linhas;
    for (int j = 0; j < kSizes; ++j) {
      const QString size = QString::number(34 + j);
      linhas << QString("1;%1;%2;R1;%3;7891000000%2;ABC1234%4;59,90;12;A; 14 ;;Z")
                    .arg(t.cor, size, t.descricao, "0" + size);
      item.tamanhos[j] = size;
      item.pares[j] = "1";
    }
    return linhas;
  }
  Execucao execucao() {
    return {printers, dialogs, folder.file("Torvane.ini"), "Argox", "Zebra", false, "2000",
            QString("SIRAVEL")};
  }
  Printed printed() {
    Printed p;
    p.messages = dialogs.texts();
    if (RecordingPrinter* argox = printers.surface("Argox")) {
      p.ops = argox->ops;
      p.measured = argox->measured_characters;
    }
    return p;
  }

  testing_support::TempFolder folder;
  FakePrinters printers{{"Zebra", "Argox"}, QString("Zebra")};
  ScriptedDialogs dialogs;
  labels::shared::PrintState estado;
  QString fonte = "Estrangelo Edessa", barra;
  QImage logo{60, 20, QImage::Format_RGB32};
};

using Layout = std::function<Printed(Station&, const Texts&)>;

const std::vector<std::pair<const char*, Layout>>& layouts() {
  static const std::vector<std::pair<const char*, Layout>> all = {
      {"box front with price", [](Station& r, const Texts& t) { return r.frente(t, true); }},
      {"box front without price", [](Station& r, const Texts& t) { return r.frente(t, false); }},
      {"hidden", [](Station& r, const Texts& t) { return r.oculta_ou_tag(t, false); }},
      {"tag", [](Station& r, const Texts& t) { return r.oculta_ou_tag(t, true); }},
      {"accessory", [](Station& r, const Texts& t) { return r.acessorio(t); }},
      {"pack accessory", [](Station& r, const Texts& t) { return r.pack(t); }},
      {"shipping box", [](Station& r, const Texts& t) { return r.caixa(t); }},
  };
  return all;
}

void expect_same_ops(const std::vector<PrintOp>& a, const std::vector<PrintOp>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "op " << i << " " << b[i].text.left(40).toStdString());
    EXPECT_EQ(a[i].kind, b[i].kind);
    EXPECT_EQ(a[i].page, b[i].page);
    EXPECT_EQ(a[i].text, b[i].text);
    EXPECT_EQ(a[i].x, b[i].x);
    EXPECT_EQ(a[i].y, b[i].y);
    EXPECT_EQ(a[i].w, b[i].w);
    EXPECT_EQ(a[i].h, b[i].h);
    EXPECT_EQ(a[i].x_scale, b[i].x_scale);
    EXPECT_EQ(a[i].font, b[i].font);
    EXPECT_EQ(a[i].picture, b[i].picture);
  }
}

// The long texts and the start they are cut to: far past what any place on a
// label can take at the narrowest condensing.
constexpr qsizetype kLong = 300000, kStart = 12000;

TEST(LongTexts, EveryLayoutPrintsOfALongDescriptionWhatItPrintsOfItsStart) {
  Texts long_texts;
  long_texts.descricao = words(kLong);
  for (const auto& [name, layout] : layouts()) {
    SCOPED_TRACE(name);
    Station whole, start;
    const Printed a = layout(whole, long_texts);
    const Printed b = layout(start, long_texts.cut(kStart));
    EXPECT_EQ(a.messages, b.messages);
    expect_same_ops(a.ops, b.ops);
    // Nothing past the start was even measured.
    EXPECT_EQ(a.measured, b.measured);
    // The pack label refuses a description it cannot hold; the others print
    // its start (the shipping box its first 26 characters).
    if (QLatin1String(name) == QLatin1String("pack accessory")) continue;
    bool printed = false;
    for (const PrintOp& op : a.ops)
      if (op.kind == PrintOp::Text && op.text.startsWith(QLatin1String("SANDALIA COURO"))) {
        printed = true;
        EXPECT_LT(op.text.size(), 1000);
      }
    EXPECT_TRUE(printed);
  }
}

TEST(LongTexts, EveryLayoutPrintsOfLongFieldsWhatItPrintsOfTheirStarts) {
  Texts long_texts;
  for (QString* f : long_texts.all()) *f = words(kLong);
  for (const auto& [name, layout] : layouts()) {
    SCOPED_TRACE(name);
    Station whole, start;
    const Printed a = layout(whole, long_texts);
    const Printed b = layout(start, long_texts.cut(kStart));
    EXPECT_EQ(a.messages, b.messages);
    expect_same_ops(a.ops, b.ops);
    EXPECT_EQ(a.measured, b.measured);
  }
}

TEST(LongTexts, ADescriptionThePackLabelCannotHoldIsRefusedAndOneLongWordPrintsItsStart) {
  Texts refused;
  refused.descricao = words(1 << 20);
  Station run;
  const Printed p = run.pack(refused);
  EXPECT_EQ(p.messages,
            QStringList{QString::fromUtf8("Descrição longa demais para a etiqueta do material MAT-A.")});
  EXPECT_TRUE(p.ops.empty());

  // One word fills one row: it prints, its start condensed to the narrowest.
  Texts word;
  word.descricao = QString(1 << 20, QLatin1Char('W'));
  Station one;
  const Printed w = one.pack(word);
  EXPECT_TRUE(w.messages.isEmpty()) << w.messages.join("|").toStdString();
  int rows = 0;
  for (const PrintOp& op : w.ops) {
    if (op.kind != PrintOp::Text || !op.text.startsWith(QLatin1Char('W'))) continue;
    ++rows;
    EXPECT_LT(op.text.size(), 200);
    EXPECT_GE(op.x_scale, 0.1);
  }
  EXPECT_EQ(rows, kSizes);
}

}  // namespace
