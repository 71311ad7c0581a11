/*
 * Runs each layout the way the print button does, for one item built from an OrderTexts. Each
 * LayoutRuns method fills the layout's window item and order records, builds the pieces it draws
 * with from the shared PrintState, the font, the barcode name and a black-block logo, and makes an
 * Execucao on the named printer. It then calls before_run, plans where the layout has a plan, and
 * prints. done packs the result, and every_layout lists the seven calls by name so that a test can
 * loop over them.
 */
#include "support/layout_runs.h"

#include <QDir>
#include <QFile>
#include <QPainter>

#include "labels/box_front/box_front_pictures.h"
#include "labels/box_front/pack_accessory.h"
#include "print_run/box_front_run.h"
#include "print_run/pack_accessory_run.h"
#include "print_run/shipping_run.h"
#include "print_run/small_runs.h"

namespace testing_support {

using namespace print_run;

// Appends the 49-character base until the string reaches length, then cuts it there: 60 takes two
// copies (98 characters) and keeps the first 60. A length of 0 gives an empty string.
QString trade_words(qsizetype length) {
  static const QString base = QStringLiteral("SANDALIA COURO LEGITIMO SOLADO BORRACHA PRETO 3X ");
  QString s;
  s.reserve(length + base.size());
  while (s.size() < length) s += base;
  return s.left(length);
}

// Pointers into this very object, fourteen fields, which cut and every_field walk. They stay valid
// only while the object lives, so each caller takes them from its own copy.
std::vector<QString*> OrderTexts::all() {
  return {&descricao, &cor,      &semana, &bandeira,   &promocao,     &subsegmento, &complemento,
          &destino,   &campanha, &inicio, &fornecedor, &departamento, &grade1,      &grade2};
}

// Truncates the copy, never this one; a field already shorter than n stays as it is.
OrderTexts OrderTexts::cut(qsizetype n) const {
  OrderTexts t = *this;
  for (QString* f : t.all()) f->truncate(n);
  return t;
}

OrderTexts OrderTexts::every_field(qsizetype length) {
  OrderTexts t;
  for (QString* f : t.all()) *f = trade_words(length);
  return t;
}

namespace {

// One record of the item for each size, one pair each.
QStringList records(ItemGradeJanela& item, const OrderTexts& t, int sizes) {
  // Every record carries the same code, the order's colour and description, and the size from 30
  // upwards. For j = 0 the size is "30", the EAN is "789100000030" and the code field is
  // "ABC1234030". The multi-argument arg fills %1 to %4 in one pass, so a "%" inside the
  // description is not substituted again. sizes must not exceed what item.tamanhos and item.pares
  // hold.
  item.txtcodigo = "ABC1234";
  item.txtcor = t.cor;
  item.txtdescricao = t.descricao;
  QStringList linhas;
  for (int j = 0; j < sizes; ++j) {
    const QString size = QString::number(30 + j);
    linhas << QString("1;%1;%2;R1;%3;7891000000%2;ABC1234%4;59,90;12;A; 14 ;;Z")
                  .arg(t.cor, size, t.descricao, "0" + size);
    item.tamanhos[j] = size;
    item.pares[j] = "1";
  }
  return linhas;
}

}  // namespace

LayoutRuns::LayoutRuns(platform::PrinterSystem& printers, QString printer, int sizes)
    : printers_(printers), printer_(std::move(printer)), sizes_(sizes) {
  // Gives every pasted picture a 40x15 black block at its top-left corner on white, so that its
  // ink shows on the page.
  logo_.fill(Qt::white);
  QPainter(&logo_).fillRect(0, 0, 40, 15, Qt::black);
  QDir(folder_.path()).mkpath("tmp");
  // A shell script that exits with 0; the permissions leave it readable and executable by its
  // owner only.
  folder_.write("java", "#!/bin/sh\nexit 0\n");
  QFile::setPermissions(folder_.file("java"), QFile::ReadOwner | QFile::ExeOwner);
}

// Takes the dialogs' texts as they stand at this call, so messages shown later are not in the
// result.
LayoutRun LayoutRuns::done(int labels, bool printed) const { return {labels, printed, dialogs.texts()}; }

// The same printer name is passed in both printer places, with the settings file inside the
// temporary folder.
Execucao LayoutRuns::execucao(const QString& banner) {
  return {printers_, dialogs, folder_.file("Torvane.ini"), printer_, printer_, false, "2000", banner};
}

// An empty error means the plan was accepted and the run goes on to print.
bool LayoutRuns::refused(Execucao& e, const QString& erro) {
  // As the window refuses a plan that names an error.
  if (erro.isEmpty()) return false;
  recusa_execucao(e, erro);
  return true;
}

LayoutRun LayoutRuns::frente(const OrderTexts& t, bool priced) {
  ItemFrenteJanela item;
  const QStringList linhas = records(item, t, sizes_);
  // Without a price the item carries "0,00".
  item.txtpreco = priced ? "59,90" : "0,00";
  item.txtsemana = t.semana;
  item.txtbandeira = t.bandeira;
  item.txtpromocao = t.promocao;
  item.txtsubsegmento = t.subsegmento;
  item.txtcomplemento = t.complemento;
  labels::box_front::BoxFrontSurfaces surfaces;
  PecasFrente pecas{estado_, fonte_, 1.1f, surfaces, logo_, logo_, barra_};
  Execucao e = execucao("TREVIA X");
  // before_run comes after the Execucao is made and before planning, so a hook sees the order
  // fully built.
  before_run();
  const PlanoFrente plano = planeja_frente(linhas, item);
  if (refused(e, plano.erro)) return done(sizes_, false);
  return done(sizes_, imprime_frente(e, pecas, item, plano));
}

LayoutRun LayoutRuns::oculta_ou_tag(const OrderTexts& t, bool tag) {
  ItemOcultaJanela item;
  const QStringList linhas = records(item, t, sizes_);
  labels::box_front::BoxFrontSurfaces surfaces;
  PecasPequenas pecas{estado_, fonte_, 1.1f,     surfaces.Picture1(), barra_, logo_, logo_, logo_,
                      logo_,   logo_,  logo_,    "Couro",             "Tecido", "",  "LOJAS ACME"};
  Execucao e = execucao("SIRAVEL");
  before_run();
  const PlanoOculta plano = planeja_oculta(linhas, item);
  // Hidden and tag share one plan and count two labels per size either way; only the print call
  // differs.
  if (refused(e, plano.erro)) return done(2 * sizes_, false);
  return done(2 * sizes_, tag ? imprime_tag(e, pecas, item, plano) : imprime_oculta(e, pecas, item, plano));
}

LayoutRun LayoutRuns::acessorio(const OrderTexts& t) {
  const ItemAcessorioJanela item{"ABC1234", t.cor,      t.descricao, "7891000000304",
                                 QString::number(sizes_), "59,90", t.bandeira, t.semana,
                                 t.promocao};
  labels::box_front::BoxFrontSurfaces surfaces;
  PecasPequenas pecas{estado_, fonte_, 1.1f, surfaces.Picture1(), barra_, logo_, logo_, logo_,
                      logo_,   logo_,  logo_, "",  "",  "",  ""};
  Execucao e = execucao("SIRAVEL");
  before_run();
  // No planning step here; the run prints straight from the item.
  return done(sizes_, imprime_acessorio(e, pecas, item));
}

LayoutRun LayoutRuns::pack(const OrderTexts& t) {
  QStringList linhas;
  for (int n = 1; n <= sizes_; ++n)
    linhas << QString("%1;%2;MAT-A;UC%3;10").arg(n).arg(t.descricao).arg(n, 4, 10, QChar('0'));
  const ItemPackJanela item{t.descricao, "MAT-A", "UC0001", QString::number(10 * sizes_), "10",
                            t.bandeira,  "1",     QString::number(sizes_), sizes_, false, false};
  labels::box_front::PackAccessorySurfaces surfaces;
  QString uc, qte, x1, x2, y1, p190, p190a, max;
  PecasPack pecas{estado_, fonte_, surfaces, logo_, logo_, linhas, uc, qte, x1, x2, y1, p190,
                  p190a,   max,    folder_.path()};
  Execucao e = execucao("SIRAVEL");
  before_run();
  return done(sizes_, imprime_pack_acessorio(e, pecas, item));
}

LayoutRun LayoutRuns::caixa(const OrderTexts& t) {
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
  i.lblmax = QString::number(sizes_);
  i.tem_departamento = true;
  // Each volume gets a code such as CX3100-0001, a list entry such as "D310|CX3100-0001|1/3" for
  // three volumes, and a JPG of the logo under that code in "tmp".
  for (int n = 1; n <= sizes_; ++n) {
    const QString code = QString("CX3100-%1").arg(n, 4, 10, QChar('0'));
    i.lsteanpack << QString("D310|%1|%2/%3").arg(code).arg(n).arg(sizes_);
    logo_.save(folder_.file("tmp/" + code + ".jpg"), "JPG");
  }
  QString departamento = t.departamento;
  QImage qr;
  bool imprime_qrcode = false;
  // With imprime_qrcode false and qr empty, the volume pictures come from the files saved above.
  const ItemCaixaJanela janela{i, t.cor, "", "12", "1", QString::number(sizes_), ""};
  PecasCaixa pecas{estado_, fonte_, barra_, departamento, qr, imprime_qrcode, folder_.path(),
                   folder_.path()};
  Execucao e = execucao("SIRAVEL");
  before_run();
  return done(sizes_, imprime_caixa(e, pecas, janela));
}

const std::vector<std::pair<const char*, LayoutCall>>& every_layout() {
  // Built once on first call and returned by reference; the names are in the order the tests run
  // them.
  static const std::vector<std::pair<const char*, LayoutCall>> all = {
      {"box front with price", [](LayoutRuns& r, const OrderTexts& t) { return r.frente(t, true); }},
      {"box front without price",
       [](LayoutRuns& r, const OrderTexts& t) { return r.frente(t, false); }},
      {"hidden", [](LayoutRuns& r, const OrderTexts& t) { return r.oculta_ou_tag(t, false); }},
      {"tag", [](LayoutRuns& r, const OrderTexts& t) { return r.oculta_ou_tag(t, true); }},
      {"accessory", [](LayoutRuns& r, const OrderTexts& t) { return r.acessorio(t); }},
      {"pack accessory", [](LayoutRuns& r, const OrderTexts& t) { return r.pack(t); }},
      {"shipping box", [](LayoutRuns& r, const OrderTexts& t) { return r.caixa(t); }},
  };
  return all;
}

}  // namespace testing_support
