// The shipping-box run: the volume range of the pickers, the offsets of the
// settings file, the page, one label call for the range and the end.
#include <gtest/gtest.h>

#include <QDir>
#include <map>

#include "labels/shipping_fixture.h"
#include "print_run/shipping_run.h"
#include "support/qt_print.h"

using namespace print_run;
using testing_support::FakePrinters;
using testing_support::PrintOp;
using shipping_testing::Launcher;

namespace {

// faixa_de_caixas collapses a last volume below the first, or one that is not a number, into the
// first volume alone: "3","1" gives 3 to 3 and "4","" gives 4 to 4. A first volume that is empty
// or not a number gives no range at all.
TEST(ShippingRange, LastBelowFirstOrNoNumberPrintsTheFirstAlone) {
  const struct {
    const char *first, *last;
    int from, to;  // -1: no call
  } cases[] = {
      {"3", "1", 3, 3}, {"2", "2", 2, 2}, {"1", "5", 1, 5},
      {"4", "", 4, 4},  {"", "4", -1, -1}, {"x", "2", -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + "-" + c.last);
    const auto f = faixa_de_caixas(c.first, c.last);
    ASSERT_EQ(f.has_value(), c.from >= 0);
    if (!f) continue;
    EXPECT_EQ(f->inicio, c.from);
    EXPECT_EQ(f->fim, c.to);
  }
}

// margens_caixa reads PackX and PackY with a comma as decimal separator and trims surrounding
// spaces. No file or an empty value gives 3 mm. A value with stray text keeps 3 mm for that key
// and names it in erro; with two bad keys only PackX is named. The limits come from the page: 9000
// twips is 158.75 mm and 7900 twips is 139.35 mm, at 1440 twips per inch. A value on or past a
// limit resets both offsets to 3 mm.
TEST(ShippingOffsets, SettingsKeysOrThreeMillimetresOrTheKeyRefused) {
  testing_support::TempFolder folder;
  const QString ini = folder.file("Torvane.ini");
  const struct {
    const char* stored;  // nullptr: no settings file
    float x, y;
    const char* erro;
  } cases[] = {
      {nullptr, 3, 3, ""},
      {"PackX=\r\nPackY=1,5\r\n", 3, 1.5f, ""},
      {"PackX= 2,2 \r\n", 2.2f, 3, ""},
      {"PackX=2,2\r\nPackY=palavra\r\n", 2.2f, 3, "Margem inválida em Torvane.ini: PackY=palavra"},
      {"PackX=2,5-\r\nPackY=-\r\n", 3, 3, "Margem inválida em Torvane.ini: PackX=2,5-"},
      // The 100 x 140 mm label on the run's 9000 x 7900 twips page.
      {"PackX=-99,99\r\nPackY=139,34\r\n", -99.99f, 139.34f, ""},
      {"PackX=158,74\r\nPackY=-139,99\r\n", 158.74f, -139.99f, ""},
      {"PackX=158,75\r\n", 3, 3,
       "Margem fora do papel em Torvane.ini: PackX=158,75 (aceitas acima de -100 e abaixo de "
       "158,75 mm)"},
      {"PackY=139,35\r\n", 3, 3,
       "Margem fora do papel em Torvane.ini: PackY=139,35 (aceitas acima de -140 e abaixo de "
       "139,35 mm)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "no file");
    // Each row starts with no file, so one row's settings never carry into the next.
    QFile::remove(ini);
    if (c.stored) folder.write("Torvane.ini", QByteArray("[MargemOcultaZebra]\r\n") + c.stored);
    const auto lidas = margens_caixa(ini);
    EXPECT_FLOAT_EQ(lidas.margens.x, c.x);
    EXPECT_FLOAT_EQ(lidas.margens.y, c.y);
    EXPECT_EQ(lidas.erro, QString::fromUtf8(c.erro));
  }
}

// imprime fills the window fields, builds an Execucao that prints on Argox and then makes Zebra
// current again, and runs imprime_caixa. The printer list starts with Zebra current.
class ShippingRun : public shipping_testing::ShippingTest {
 public:
  using ShippingTest::pictures_present;
  bool imprime(const QString& first, const QString& last) {
    janela.item = item;
    janela.txtcor1 = "AZUL";
    janela.txttotgrade = "12";
    janela.cmb_vol1 = first;
    janela.cmb_vol2 = last;
    Execucao e{printers, dialogs, program.file("Torvane.ini"), "Argox", "Zebra",
               false,    "1600",  QString("SIRAVEL")};
    PecasCaixa pecas{estado, fonte, txtbarra, txtdepartamento, pictqrcode, imprime_qrcode,
                     java.path(), program.path(), tempo_ms};
    return imprime_caixa(e, pecas, janela);
  }
  // Collects, in order, the "Volume: " lines printed on Argox; the list is empty when nothing
  // reached Argox.
  std::vector<QString> volume_lines() {
    std::vector<QString> out;
    if (!printers.surface("Argox")) return out;
    for (const PrintOp& op : printers.surface("Argox")->of_kind(PrintOp::Text))
      if (op.text.startsWith("Volume: ")) out.push_back(op.text);
    return out;
  }

  FakePrinters printers{{"Zebra", "Argox"}, QString("Zebra")};
  ItemCaixaJanela janela;
};

// Volumes 3 to 5 of 12 give three pages with two-digit numbers such as "03/12", on a 9000 x 7900
// twips page. The settings offsets end up in estado. txtbarra holds the last code printed, CX0005,
// and Zebra is current again afterwards.
TEST_F(ShippingRun, RangeOnTheStockWithTheSettingsOffsets) {
  program.write("Torvane.ini", "[MargemOcultaZebra]\r\nPackX=2,2\r\nPackY=2,1\r\n");
  EXPECT_TRUE(imprime("3", "5"));
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
  EXPECT_EQ(volume_lines(), (std::vector<QString>{"Volume: 03/12", "Volume: 04/12", "Volume: 05/12"}));
  const auto& ops = printers.surface("Argox")->ops;
  EXPECT_EQ(ops.back().kind, PrintOp::EndDocument);
  EXPECT_EQ(ops.front().page_w_twips, 9000);
  EXPECT_EQ(ops.front().page_h_twips, 7900);
  EXPECT_FLOAT_EQ(estado.margem_pack_x, 2.2f);
  EXPECT_FLOAT_EQ(estado.margem_pack_y, 2.1f);
  EXPECT_EQ(estado.letra_bandeira, "S");
  EXPECT_EQ(txtbarra, "CX0005");
  EXPECT_EQ(printers.current_printer(), "Zebra");
}

TEST_F(ShippingRun, LastBelowFirstPrintsTheFirstVolume) {
  // With no settings file the offset falls back to 3 mm.
  EXPECT_TRUE(imprime("3", "1"));
  EXPECT_EQ(volume_lines(), (std::vector<QString>{"Volume: 03/12"}));
  EXPECT_FLOAT_EQ(estado.margem_pack_x, 3);
}

// An empty first volume, a non-number and zero are all refused. The message quotes txtvolume
// trimmed, "00/12". No surface is opened, no generator arguments file is written and the current
// printer never changes. Unlike the order refusals, imprime returns false here.
TEST_F(ShippingRun, NoFirstVolumeIsRefusedWithTheRangeMessage) {
  for (const QString& first : {QString(""), QString("x"), QString("0")}) {
    SCOPED_TRACE(first.toStdString());
    dialogs.shown.clear();
    janela.txtvolume = " 00/12 ";
    EXPECT_FALSE(imprime(first, "4"));
    EXPECT_EQ(dialogs.texts(), QStringList{"Faixa de volumes inválida: 00/12"});
    EXPECT_TRUE(printers.surfaces.empty());
    EXPECT_FALSE(QFile::exists(java.file("args")));
    EXPECT_EQ(printers.current_printer(), "Zebra");
  }
}

// Volume 1, then volumes 2 and 3 of an order with a department column: the
// first print made the pictures of the item's whole range, the second starts
// no generator and deletes nothing.
TEST_F(ShippingRun, PartialReprintReusesThePicturesOfTheWholeRange) {
  item.tem_departamento = true;
  std::map<QString, QImage> own;
  // The picture expected for each code is computed before any print, for comparison afterwards.
  for (const QString& code : codes) own[code] = own_picture(code);
  EXPECT_TRUE(imprime("1", "1"));
  for (const QString& code : codes) EXPECT_TRUE(QFile::exists(program.file("tmp/" + code + ".jpg"))) << code.toStdString();
  // With the arguments file gone, its absence after the second run shows no generator was started.
  QFile::remove(java.file("args"));
  // A file of another item in tmp shows whether the second run deletes anything.
  program.write("tmp/OUTRO.jpg", "another item's");
  // Clearing the recorded operations leaves only the second run's pages to count.
  printers.surface("Argox")->ops.clear();

  EXPECT_TRUE(imprime("2", "3"));
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
  EXPECT_FALSE(QFile::exists(java.file("args")));
  EXPECT_TRUE(QFile::exists(program.file("tmp/OUTRO.jpg")));
  EXPECT_EQ(volume_lines(), (std::vector<QString>{"Volume: 02/12", "Volume: 03/12"}));
  const auto pictures = printers.surface("Argox")->of_kind(PrintOp::Picture);
  ASSERT_EQ(pictures.size(), 2u);
  // Each page's picture must match the one made for its own code.
  EXPECT_TRUE(shipping_testing::same_at_one_bit(pictures[0].picture, own["CX0002"]));
  EXPECT_TRUE(shipping_testing::same_at_one_bit(pictures[1].picture, own["CX0003"]));
}

// Orders as they come, over the whole run with the stand-in generator: each
// prints every chosen volume, each page with its own box code and that code's
// own picture, or is refused before the document starts with a message that
// names what is wrong.
struct OrderCase {
  const char* name;
  bool departamento;
  QString master, lblmax, first, last;
  QStringList lsteanpack;
  std::vector<std::pair<QString, QString>> pages;  // "Volume: ..." and the box code
  QString message;                                 // set: refused, nothing prints
  // Optional setup run before printing, to place or damage pictures, or to break the launcher or
  // tmp.
  std::function<void(ShippingRun&)> arrange = {};
};

// Entries are "master|box code|volume" for two items, DA with two volumes and DB with three.
const QStringList kTwoItems = {"DA|CXA-1|1/2", "DA|CXA-2|2/2", "DB|CXB-1|1/3", "DB|CXB-2|2/3",
                               "DB|CXB-3|3/3"};

// Cuts a code's picture down to keep_bytes bytes, or to half its size when keep_bytes is negative;
// 0 leaves an empty file.
void damage(ShippingRun& t, const QString& code, int keep_bytes) {
  const QByteArray whole = t.program.read("tmp/" + code + ".jpg");
  t.program.write("tmp/" + code + ".jpg", whole.left(keep_bytes < 0 ? whole.size() / 2 : keep_bytes));
}

const OrderCase kOrders[] = {
    {"department_first_item", true, "DA", "2", "1", "2", kTwoItems,
     {{"Volume: 1/2", "CXA-1"}, {"Volume: 2/2", "CXA-2"}}, ""},
    // Its volumes sit at other list positions; a code of the other item that
    // cannot be used is none of its business.
    {"department_second_item", true, "DB", "3", "1", "3",
     {"DA|CXA-1|1/2", "DA|../x|2/2", "DB|CXB-1|1/3", "DB|CXB-2|2/3", "DB|CXB-3|3/3"},
     {{"Volume: 1/3", "CXB-1"}, {"Volume: 2/3", "CXB-2"}, {"Volume: 3/3", "CXB-3"}}, ""},
    {"padded_volumes", false, "D17", "3", "1", "3", {"D17|P1|01/03", "D17|P2|002/3", "D17|P3| 03 / 03 "},
     {{"Volume: 1/3", "P1"}, {"Volume: 2/3", "P2"}, {"Volume: 3/3", "P3"}}, ""},
    {"blank_code_outside_the_range", false, "D17", "3", "1", "2", {"D17|Q1|1/3", "D17|Q2|2/3", "D17| |3/3"},
     {{"Volume: 1/3", "Q1"}, {"Volume: 2/3", "Q2"}}, ""},
    {"blank_code_inside_the_range", false, "D17", "3", "2", "3", {"D17|Q1|1/3", "D17|Q2|2/3", "D17| |3/3"},
     {}, "O código da caixa do volume 3/3 está em branco."},
    // A reprint: the pictures of the range are already there.
    {"blank_code_inside_the_range_pictures_present", true, "D17", "3", "1", "3",
     {"D17|Q1|1/3", "D17|  |2/3", "D17|Q3|3/3"}, {}, "O código da caixa do volume 2/3 está em branco.",
     [](ShippingRun& t) { t.pictures_present({"Q1", "Q3"}); }},
    {"volume_without_entry", false, "D17", "3", "1", "3", {"D17|R1|1/3", "D17|R3|3/3", "M9|X2|2/3"},
     {}, "O volume 2/3 não consta do pedido."},
    {"volume_not_n_of_N_printed", false, "D17", "3", "1", "3", {"D17|S1|1/3", "D17|S2|2-3", "D17|S3|3/3"},
     {}, "O volume \"2-3\" da caixa \"S2\" não está na forma n/N."},
    {"volume_not_n_of_N_not_printed", false, "D17", "3", "1", "1", {"D17|S1|1/3", "D17|S2|2-3", "D17|S3|3/3"},
     {{"Volume: 1/3", "S1"}}, ""},
    // Cut short, or empty: made again before anything prints.
    {"damaged_pictures_made_again", true, "D17", "2", "1", "2", {"D17|T1|1/2", "D17|T2|2/2"},
     {{"Volume: 1/2", "T1"}, {"Volume: 2/2", "T2"}}, "",
     [](ShippingRun& t) {
       // T1 is left empty and T2 cut in half; both must be made again and print as if whole.
       t.pictures_present({"T1", "T2"});
       damage(t, "T1", 0);
       damage(t, "T2", -1);
     }},
    {"damaged_picture_not_made_again", true, "D17", "2", "1", "2", {"D17|T1|1/2", "D17|T2|2/2"}, {},
     "O QRcode da caixa T2 não foi gerado.",
     [](ShippingRun& t) {
       // With this launcher the damaged T2 is not made again, so the run stops with the QRcode
       // message.
       t.pictures_present({"T1", "T2"});
       damage(t, "T2", -1);
       shipping_testing::write_launcher(t.java, Launcher::First);
     }},
    {"launcher_cannot_run", false, "D17", "2", "1", "2", {"D17|T1|1/2", "D17|T2|2/2"}, {},
     "O Java não pôde ser iniciado [JAVA/java]: não é um arquivo executável.",
     [](ShippingRun& t) { QFile::setPermissions(t.java.file("java"), QFile::ReadOwner); }},
    // Stands in for a folder the program may not write: root writes any folder.
    {"tmp_cannot_be_written", false, "D17", "2", "1", "2", {"D17|T1|1/2", "D17|T2|2/2"}, {},
     "Não foi possível criar o arquivo PROGRAM/tmp/qr.lock.",
     [](ShippingRun& t) {
       // Turning tmp into a plain file makes it impossible to create the lock file inside it.
       QDir(t.program.file("tmp")).removeRecursively();
       t.program.write("tmp", "a file");
     }},
};

// Runs every kOrders case on the ShippingRun fixture.
class ShippingOrders : public ShippingRun, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(ShippingOrders, EachPageWithItsOwnCodeAndPictureOrNothing) {
  const OrderCase& c = GetParam();
  item.tem_departamento = c.departamento;
  item.txtcodigo1 = c.master;
  item.lblmax = c.lblmax;
  item.lsteanpack = c.lsteanpack;
  std::map<QString, QImage> own;
  // Pictures are expected only for codes that codigo_de_caixa_valido accepts, so blank and "../x"
  // codes have none.
  for (const QString& entry : c.lsteanpack) {
    const QString code = entry.section('|', 1, 1).trimmed();
    if (labels::shipping::codigo_de_caixa_valido(code)) own[code] = own_picture(code);
  }
  if (c.arrange) c.arrange(*this);
  // For refused cases, an old file in an existing tmp shows afterwards whether anything there was
  // deleted.
  if (c.pages.empty() && QFileInfo(program.file("tmp")).isDir()) program.write("tmp/OUTRO.jpg", "old");

  // imprime returns true even when the order is refused. The refusal shows as two dialogs: the
  // specific message, then "Erro ao Gerar o QRcode".
  EXPECT_TRUE(imprime(c.first, c.last));
  EXPECT_EQ(printers.current_printer(), "Zebra");
  const auto& ops = printers.surface("Argox")->ops;
  if (!c.message.isEmpty()) {
    QString message = c.message;
    // Case messages carry JAVA and PROGRAM, replaced here by the fixture's folders.
    message.replace("JAVA", java.path()).replace("PROGRAM", program.path());
    EXPECT_EQ(dialogs.texts(), QStringList({message, "Erro ao Gerar o QRcode"}));
    for (const PrintOp& op : ops) EXPECT_NE(op.kind, PrintOp::BeginPage);
    // Refused before the generator: nothing of "tmp" was touched.
    if (!message.startsWith("O QRcode")) {
      EXPECT_FALSE(QFile::exists(java.file("args")));
      // Checked only while tmp is still a folder, since one case replaces it with a file.
      if (QFileInfo(program.file("tmp")).isDir()) EXPECT_TRUE(QFile::exists(program.file("tmp/OUTRO.jpg")));
    }
    return;
  }
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
  ASSERT_EQ(volume_lines().size(), c.pages.size());
  for (size_t i = 0; i < c.pages.size(); ++i) {
    const auto& [volume, code] = c.pages[i];
    SCOPED_TRACE(code.toStdString());
    // Pages are numbered from 1. Each page must carry its own volume line, its own box code and
    // exactly one picture, the one made for that code.
    const int page = static_cast<int>(i) + 1;
    bool has_volume = false, has_code = false;
    std::vector<QImage> pictures;
    for (const PrintOp& op : ops) {
      if (op.page != page) continue;
      has_volume |= op.kind == PrintOp::Text && op.text == volume;
      has_code |= op.kind == PrintOp::Text && op.text == code;
      if (op.kind == PrintOp::Picture) pictures.push_back(op.picture);
    }
    EXPECT_TRUE(has_volume);
    EXPECT_TRUE(has_code);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_TRUE(shipping_testing::same_at_one_bit(pictures[0], own[code]));
  }
}

// Each case's name becomes the test name, which gtest allows only with letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Orders, ShippingOrders, ::testing::ValuesIn(kOrders),
                         [](const auto& info) { return std::string(info.param.name); });

// Without Qr.jar the picture exchange fails, so no volume line prints. The second of two dialogs
// is the QRcode error, and Zebra is current again.
TEST_F(ShippingRun, FailedExchangePrintsNoPage) {
  QFile::remove(program.file("Qr.jar"));
  EXPECT_TRUE(imprime("1", "2"));
  EXPECT_TRUE(volume_lines().empty());
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[1].text, "Erro ao Gerar o QRcode");
  EXPECT_EQ(printers.current_printer(), "Zebra");
}

}  // namespace
