// The shipping-box label on the recording printer: pages per volume, the
// placement of every text, the fit rules, the campaign split, the volume text,
// the box-code lookup, the QR picture and the frame.
#include "labels/shipping/shipping.h"

#include <QDir>
#include <QFile>
#include <map>

#include "labels/shipping_fixture.h"
#include "platform/units.h"
#include "support/qt_print.h"

namespace {

using labels::shipping::SEPARA_STRING;
using shipping_testing::Launcher;
using shipping_testing::PrintOp;
using shipping_testing::ShippingTest;
using shipping_testing::w;

// Expected positions are written in label millimetres and shifted by these; the run leaves
// origem_x at kX less 2.7 and origem_y at kY less 3, which the frame test uses as its origin.
constexpr double kX = 3, kY = 2.1;  // the fixture's offsets

// print(2, 4) asks for volumes 2 to 4 of the item's twelve, so three pages start and page n
// carries volume n + 1.
TEST_F(ShippingTest, OnePagePerVolumeWithItsCodeAndPicture) {
  print(2, 4);
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
  EXPECT_EQ(printer.of_kind(PrintOp::BeginPage).size(), 3u);
  for (int page = 1; page <= 3; ++page) {
    // codes starts with volume 1 in position 0, so page n's box code sits at codes[n].
    const QString code = codes[page];  // volumes 2, 3, 4
    // The volume is padded to the two digits of the count: page 1 must read "Volume: 02/12".
    EXPECT_TRUE(text(page, QString("Volume: %1/12").arg(page + 1, 2, 10, QChar('0'))));
    const auto code_line = text(page, code);
    ASSERT_TRUE(code_line) << page;
    // The six-character box code at 12 pt is centred on x 70, so its left edge is 70 less half of
    // w(6, 12).
    EXPECT_NEAR(code_line->x, kX + 70 - w(6, 12) / 2, 1e-6);
    EXPECT_NEAR(code_line->y, kY + 130, 1e-6);
    // Exactly one QR picture per page, pasted as a 42 mm square with its corner at 49.5, 91 after
    // the offsets.
    const auto pictures = on_page(PrintOp::Picture, page);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_NEAR(pictures[0].x, kX + 49.5, 1e-6);
    EXPECT_NEAR(pictures[0].y, kY + 91, 1e-6);
    EXPECT_EQ(pictures[0].w, 42);
    EXPECT_EQ(pictures[0].h, 42);
  }
  // The page break after the last volume adds no page to the document.
  printer.end_doc();
  EXPECT_EQ(printer.of_kind(PrintOp::BeginPage).size(), 3u);
  // The run leaves its last box code in both last_codigo and txtbarra, the last picture in
  // pictqrcode and the font name in fonte.
  EXPECT_EQ(last_codigo, "CX0004");
  EXPECT_EQ(txtbarra, "CX0004");
  EXPECT_FALSE(pictqrcode.isNull());
  EXPECT_EQ(fonte, "Franklin Gothic Medium");
  EXPECT_FLOAT_EQ(estado.origem_x, 0.3f);
  EXPECT_FLOAT_EQ(estado.origem_y, 2.1f - 3);
}

// Another copy of the program starting a generation empties "tmp" while this
// one draws its pages: here, as the first page begins.
class PicturesGoAtTheFirstPage : public testing_support::RecordingPrinter {
 public:
  explicit PicturesGoAtTheFirstPage(QString tmp) : tmp_(std::move(tmp)) {}

 protected:
  // Only the first page of a document triggers the removal, so the run must already hold every
  // picture in memory before drawing starts.
  void do_begin_page(int width_twips, int height_twips, bool first) override {
    if (first)
      for (const QString& name : QDir(tmp_).entryList({"*.jpg"}, QDir::Files)) QFile::remove(tmp_ + "/" + name);
    // The page is then recorded as usual, so the test still sees every BeginPage.
    RecordingPrinter::do_begin_page(width_twips, height_twips, first);
  }

 private:
  QString tmp_;
};

TEST_F(ShippingTest, PicturesRemovedAfterTheCheckStillReachEveryPage) {
  // The expected picture of every code, built before the run so the removal cannot touch it.
  std::map<QString, QImage> own;
  for (const QString& code : codes) own[code] = own_picture(code);
  PicturesGoAtTheFirstPage pages(program.file("tmp"));
  // The context is built by hand so the run draws on the removing printer instead of the
  // fixture's.
  labels::shipping::ShippingContext ctx{pages,           estado,   fonte,      item,
                                        txtdepartamento, txtbarra, pictqrcode, imprime_qrcode,
                                        {java_folder, program_folder, dialogs, tempo_ms}};
  QString m_cd, m_codigo;
  // Total "12" and volumes 1 to 12 give twelve pages, one per box code.
  labels::shipping::Novo_EtiPack(ctx, "S", m_cd, "", "", "", "", "AZUL", m_codigo, "", "", "12", 1,
                                 12, "");
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
  // The removal did happen, so any picture drawn after it came from memory.
  EXPECT_TRUE(QDir(program.file("tmp")).entryList({"*.jpg"}, QDir::Files).isEmpty());
  ASSERT_EQ(pages.of_kind(PrintOp::BeginPage).size(), 12u);
  for (int page = 1; page <= 12; ++page) {
    std::vector<QImage> pictures;
    for (const PrintOp& op : pages.of_kind(PrintOp::Picture))
      if (op.page == page) pictures.push_back(op.picture);
    ASSERT_EQ(pictures.size(), 1u) << "page " << page;
    // Page n must show the picture of volume n, compared dot for dot once both are reduced to one
    // bit.
    EXPECT_TRUE(shipping_testing::same_at_one_bit(pictures[0], own[codes[page - 1]])) << "page " << page;
  }
}

TEST_F(ShippingTest, PicturesArePastedAtOneBitNoLargerThanTheirSquare) {
  // Far larger than the 42 mm square at the printer's 203 dpi (336 dots), a
  // black square on white with a grey band either side of mid-grey.
  QDir(java.path()).mkpath("own");
  // The grey bands are 100 and 160, one below and one above mid-grey, to show where the one-bit
  // threshold falls.
  QImage big(1000, 1000, QImage::Format_Grayscale8);
  big.fill(255);
  {
    QPainter p(&big);
    p.fillRect(200, 200, 600, 600, Qt::black);
    p.fillRect(0, 0, 1000, 100, QColor(100, 100, 100));
    p.fillRect(0, 900, 1000, 100, QColor(160, 160, 160));
  }
  // Only CX0001 gets the oversized picture; CX0002 keeps the fixture's small one.
  big.save(java.file("own/CX0001.jpg"), "JPG");
  const QImage small = own_picture("CX0002");
  print(1, 2);
  const auto pictures = printer.of_kind(PrintOp::Picture);
  ASSERT_EQ(pictures.size(), 2u);
  const QImage& held = pictures[0].picture;
  // 42 mm at 203 dpi is 42 / 25.4 * 203 = 335.7 dots, rounded to 336, so the 1000-dot picture is
  // scaled down to that square.
  EXPECT_EQ(held.size(), QSize(336, 336));
  EXPECT_EQ(held.format(), QImage::Format_Mono);
  // Scaled by 336/1000, the black square spans about 67 to 269, the top band rows 0 to 33, the
  // bottom band rows 302 to 335, and column 50 lies left of the square.
  EXPECT_EQ(held.pixelIndex(168, 168), 0);   // the black square
  EXPECT_EQ(held.pixelIndex(168, 16), 0);    // dark grey band
  EXPECT_EQ(held.pixelIndex(168, 320), 1);   // light grey band
  EXPECT_EQ(held.pixelIndex(50, 168), 1);    // white
  // A smaller picture keeps its own dots.
  EXPECT_TRUE(shipping_testing::same_at_one_bit(pictures[1].picture, small));
  // pictqrcode ends holding the last page's picture, here volume 2's.
  EXPECT_TRUE(shipping_testing::same_at_one_bit(pictqrcode, small));
}

// Volume 4 to volume 2 is an empty range.
TEST_F(ShippingTest, FirstVolumeAboveLastPrintsNothingAfterTheExchange) {
  print(4, 2);
  EXPECT_TRUE(printer.ops.empty());
  // No volume, nothing to generate.
  EXPECT_FALSE(QFile::exists(program.file("tmp/qr.xml")));
  EXPECT_TRUE(dialogs.shown.empty());
}

// Without the java file the exchange fails: its own message comes first, then the generation error
// shown as critical, and no page is begun.
TEST_F(ShippingTest, FailedExchangeShowsItsMessageThenTheLabelsAndDrawsNothing) {
  QFile::remove(java.file("java"));
  print(1, 3);
  EXPECT_TRUE(printer.ops.empty());
  EXPECT_EQ(dialogs.texts(), QStringList({"O Caminho do arquivo Java.exe não foi definido!",
                                          "Erro ao Gerar o QRcode"}));
  EXPECT_EQ(dialogs.shown[1].icon, platform::MessageIcon::Critical);
}

TEST_F(ShippingTest, FixedTextsSitWhereTheLabelPutsThem) {
  // Padded with spaces to show the start date is trimmed before "Início: " is put in front.
  item.txtiniciopromocao = " 01/12 ";
  print(1, 1, "12", "AZUL");
  struct Expected {
    QString text;
    double pt;
    bool bold;
    double x, y;  // x: left edge, after the offsets
  };
  // Left edge of a text of t.size() characters at pt points centred on centre, using the
  // recorder's width per character.
  const auto centred = [](const QString& t, double pt, double centre) {
    return centre - w(t.size(), pt) / 2;
  };
  // "Total:" and its count are the only texts placed by left edge, at 5 and 17; all the others are
  // centred.
  const std::vector<Expected> table = {
      {"LOJA 7", 34, true, centred("LOJA 7", 34, 48), 2},
      {"Pedido:", 16, false, centred("Pedido:", 16, 20.5), 16.6},
      {"1600", 20, false, centred("1600", 20, 21.2), 22.8},
      {"Semana CD: 31", 12, false, centred("Semana CD: 31", 12, 21.5), 31.7},
      {"ACESSÓRIOS", 18, false, centred("ACESSÓRIOS", 18, 21.5), 39},
      {"Início: 01/12", 16, false, centred("Início: 01/12", 16, 70), 39},
      {"FORNECEDOR SAO PAULO", 18, false, centred("FORNECEDOR SAO PAULO", 18, 47.7), 50.5},
      {"Cód. Master:", 16, false, centred("Cód. Master:", 16, 21.5), 62.6},
      {"D17", 22, true, centred("D17", 22, 20.5), 68.3},
      {"Cor:", 16, false, centred("Cor:", 16, 70), 62.6},
      {"AZUL", 18, false, centred("AZUL", 18, 70), 68.8},
      {"Descrição:", 16, false, centred("Descrição:", 16, 48), 78},
      {"TENIS", 17, false, centred("TENIS", 17, 47.5), 84.8},
      {"35 36", 17.5, false, centred("35 36", 17.5, 21.7), 95},
      {"6 6", 17.5, false, centred("6 6", 17.5, 21.7), 104},
      {"Total:", 12, false, 5, 120},
      {"12", 44, false, 17, 110.3},
      // 13 characters fit 35.5 mm after 2 steps of 0.3.
      {"Volume: 01/12", 15.4, false, centred("Volume: 01/12", 15.4, 21), 130},
      {"CX0001", 12, false, centred("CX0001", 12, 70), 130},
  };
  // Texts are compared in drawing order, so the table must list them in the order the label draws
  // them and hold exactly as many.
  const auto page = texts(1);
  ASSERT_EQ(page.size(), table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(table[i].text.toStdString());
    EXPECT_EQ(page[i].text, table[i].text);
    // Every fixed text uses ARIAL whatever font name the run leaves in fonte.
    EXPECT_EQ(page[i].font.name, "ARIAL");
    EXPECT_NEAR(page[i].font.size_pt, table[i].pt, 1e-9);
    EXPECT_EQ(page[i].font.bold, table[i].bold);
    EXPECT_NEAR(page[i].x, kX + table[i].x, 1e-6);
    EXPECT_NEAR(page[i].y, kY + table[i].y, 1e-6);
  }
  // The order has no department column: the field is only borrowed.
  EXPECT_TRUE(txtdepartamento.isEmpty());
}

// One fit rule: the inputs that feed it, and where and how large the printed text must come out.
struct FitCase {
  const char* name;
  QString departamento, fornecedor, descricao, total;
  QString expected;  // the text printed
  double pt, y;      // its size and top, after the offset
};

class ShippingFit : public ShippingTest, public ::testing::WithParamInterface<FitCase> {};

// A case turns tem_departamento on only when it gives a department, and only then makes every
// box's picture present; an empty supplier or description keeps the fixture's text.
TEST_P(ShippingFit, TextIsCutAndSizedByItsRule) {
  const FitCase& c = GetParam();
  item.tem_departamento = !c.departamento.isEmpty();
  txtdepartamento = c.departamento;
  if (item.tem_departamento) pictures_present(codes);
  if (!c.fornecedor.isEmpty()) item.txtfornecedor1 = c.fornecedor;
  if (!c.descricao.isEmpty()) item.txtdescricao1 = c.descricao;
  print(1, 1, c.total);
  const auto op = text(1, c.expected);
  ASSERT_TRUE(op) << c.expected.toStdString();
  EXPECT_NEAR(op->font.size_pt, c.pt, 1e-9);
  EXPECT_NEAR(op->y, kY + c.y, 1e-6);
  // The run must leave the department text unchanged.
  if (item.tem_departamento) EXPECT_EQ(txtdepartamento, c.departamento);
}

// Forty characters: 26 letters, 10 digits and four more letters; supplier and description keep
// only the first 26.
const QString k40 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD";

// Totals of up to three characters keep 44 pt at y 110.3, digits or letters; "1000" shrinks to 44
// less 29 * 0.3 = 35.3 and moves down to 114.4, while "40000" keeps 44 pt and is narrowed instead,
// as the divider test shows.
INSTANTIATE_TEST_SUITE_P(
    Rules, ShippingFit,
    ::testing::Values(
        // 20 characters: 18 pt less 120 steps of 0.05 fits 42.5 mm.
        FitCase{"department", "DEPARTAMENTO FEMININ", "", "", "12", "DEPARTAMENTO FEMININ", 12.0, 39},
        FitCase{"supplier_cut", "", k40, "", "12", k40.left(26), 18, 50.5},
        FitCase{"description_cut", "", "", k40, "12", k40.left(26), 17, 84.8},
        FitCase{"total_999", "", "", "", "999", "999", 44, 110.3},
        // 4 characters need 29 steps of 0.3 to fit 25 mm.
        FitCase{"total_1000", "", "", "", "1000", "1000", 35.3, 114.4},
        FitCase{"total_word", "", "", "", "ABC", "ABC", 44, 110.3},
        FitCase{"total_beyond_16_bits", "", "", "", "40000", "40000", 44, 110.3}),
    [](const auto& info) { return std::string(info.param.name); });

// With no total, no text may sit on the total's line at y 110.3.
TEST_F(ShippingTest, EmptyTotalPrintsNothingInItsPlace) {
  print(1, 1, "");
  for (const PrintOp& op : texts(1)) EXPECT_GT(std::abs(op.y - (kY + 110.3)), 1e-6) << op.text.toStdString();
}

struct VolumeCase {
  QString lblmax;
  int fim;
  QString expected;
  double pt;
};

class ShippingVolume : public ShippingTest, public ::testing::WithParamInterface<VolumeCase> {};

// texto_volume pads the volume to the digits of lblmax, so "120" turns 3 into "003/120"; with
// lblmax empty or longer than four characters it writes the volume unpadded over fim, as "3/5" and
// "3/9".
TEST_P(ShippingVolume, VolumeTextIsPaddedToTheLastNumber) {
  const VolumeCase& c = GetParam();
  item.lblmax = c.lblmax;
  // m_fim shows only when lblmax has no usable length.
  const bool padded = !c.lblmax.isEmpty() && c.lblmax.size() <= 4;
  EXPECT_EQ(labels::shipping::texto_volume(3, c.lblmax, c.fim), c.expected);
  // Without a count no volume can be looked up: the run refuses it.
  if (c.lblmax.isEmpty()) return;
  // Box codes for D17 are made for as many volumes as lblmax reads, so volume 3 can be found.
  item.lsteanpack = shipping_testing::volumes("D17", codes, c.lblmax.toInt());
  // Padded cases print only volume 3; the others run from 3 to fim, so volume 3 is still page 1.
  print(3, padded ? 3 : c.fim);
  const auto op = text(1, "Volume: " + c.expected);
  ASSERT_TRUE(op);
  EXPECT_NEAR(op->font.size_pt, c.pt, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Captions, ShippingVolume,
                         // The line fits 35.5 mm: 13 characters after 2 steps of
                         // 0.3, 15 after 9, 17 after 14.
                         ::testing::Values(VolumeCase{"7", 7, "3/7", 16},
                                           VolumeCase{"12", 12, "03/12", 15.4},
                                           VolumeCase{"120", 120, "003/120", 13.3},
                                           VolumeCase{"1200", 1200, "0003/1200", 11.8},
                                           VolumeCase{"", 5, "3/5", 16},
                                           VolumeCase{"12000", 9, "3/9", 16}));

// Entries are trimmed and read as item|box|volume/count; "03/012" matches volume 3 of 12 and,
// coming before "3/12", gives A03, while other items and other counts are passed over.
TEST(ShippingBoxCode, VolumeAndCountAreComparedAsNumbers) {
  const QStringList list = {"M1|WRONG|3/12", " D17 | A03 | 03/012 ", "D17|B03|3/12", "D17|C03|3/11"};
  EXPECT_EQ(labels::shipping::caixas_do_item(list, " D17", "12 ").codigo(3), "A03");
  EXPECT_EQ(labels::shipping::caixas_do_item(list, "D17", "11").codigo(3), "C03");
  // None of these reads as volume 3: a dash instead of a slash, too few fields, another volume.
  const QStringList none = {"D17|Z03|3-12", "D17|short", "D17|Y03|4/12"};
  const auto caixas = labels::shipping::caixas_do_item(none, "D17", "12");
  EXPECT_EQ(caixas.codigo(3), "");
  // The first entry whose volume does not read, for a volume without one.
  EXPECT_TRUE(caixas.ha_ilegivel);
  EXPECT_EQ(caixas.volume_ilegivel, "3-12");
  EXPECT_EQ(caixas.codigo_ilegivel, "Z03");
}

struct CampaignCase {
  QString campanha;
  std::vector<std::tuple<QString, double, double, double>> lines;  // text, centre, y, pt
};

class ShippingCampaign : public ShippingTest, public ::testing::WithParamInterface<CampaignCase> {};

// Campaign lines are the bold texts between y 15 and 30 on page 1; empty or blank campaigns must
// give none.
TEST_P(ShippingCampaign, CampaignOnOneOrTwoLines) {
  const CampaignCase& c = GetParam();
  item.txtcampanha = c.campanha;
  print(1, 1);
  std::vector<PrintOp> bold24;
  for (const PrintOp& op : texts(1))
    if (op.font.bold && op.y > kY + 15 && op.y < kY + 30) bold24.push_back(op);
  ASSERT_EQ(bold24.size(), c.lines.size());
  for (size_t i = 0; i < c.lines.size(); ++i) {
    const auto& [t, centre, y, pt] = c.lines[i];
    EXPECT_EQ(bold24[i].text, t);
    EXPECT_NEAR(bold24[i].font.size_pt, pt, 1e-9);
    // Narrowed about its centre to the room inside the frame's right half
    // (43.6 to 95.9 mm after margem_pack_x, 0.2 mm kept from each rule's
    // dots, which print whole).
    const double dot = printer.dot_mm();
    const double left = platform::dot_end_mm(kX + 43.6, dot) + 0.2 - kX;
    const double right = platform::dot_start_mm(kX + 95.9, dot) - 0.2 - kX;
    // The room is symmetric about the line's centre: twice its distance to the nearer edge.
    const double room = 2 * std::min(centre - left, right - centre);
    // A narrow text is centred at its natural width; a wider one is drawn exactly as wide as the
    // room.
    EXPECT_NEAR(bold24[i].x, kX + centre - std::min(w(t.size(), pt), room) / 2, 1e-6);
    EXPECT_NEAR(bold24[i].y, kY + y, 1e-6);
  }
}

// Two words split onto y 18.5 and 28.5 about x 71.5; a single word prints alone at y 25 about x
// 70.5, at 24 pt less two steps of 0.2.
INSTANTIATE_TEST_SUITE_P(
    Texts, ShippingCampaign,
    ::testing::Values(
        CampaignCase{"", {}}, CampaignCase{"   ", {}},
        // One word goes to line 2 alone and prints as one line, fitted: 2 steps.
        CampaignCase{"SUPERPROMOCAO", {{"SUPERPROMOCAO", 70.5, 25, 23.6}}},
        CampaignCase{"PROMOCAO DE VERAO", {{"PROMOCAO", 71.5, 18.5, 24}, {"DE VERAO", 71.5, 28.5, 24}}}));

// Results are first half, a bar, second half: a single word lands in the second half, an empty
// text gives only the bar, and a double space leaves no empty word.
TEST(ShippingSplit, CampaignSplitsNearItsMiddle) {
  const std::vector<std::pair<QString, QString>> table = {
      {"PROMOCAO DE VERAO", "PROMOCAO|DE VERAO"},
      {"LIQUIDA TOTAL DE VERAO", "LIQUIDA DE|TOTAL VERAO"},
      {"SUPERPROMOCAO", "|SUPERPROMOCAO"},
      {"", "|"},
      {"A  B", "A|B"},
  };
  for (const auto& [in, out] : table) EXPECT_EQ(SEPARA_STRING(in), out) << in.toStdString();
}

TEST_F(ShippingTest, GridRowsKeepTheSizeOfTheFirstPage) {
  // Ten two-digit sizes and nine spaces make 29 characters.
  item.txtgrade1 = "33 34 35 36 37 38 39 40 41 42";
  print(1, 3);
  std::vector<double> sizes;
  for (const PrintOp& op : printer.of_kind(PrintOp::Text))
    if (op.text == item.txtgrade1) sizes.push_back(op.font.size_pt);
  ASSERT_EQ(sizes.size(), 3u);
  // 29 characters fit 35.5 mm after 36 steps of 0.3.
  EXPECT_NEAR(sizes[0], 17.5 - 36 * 0.3, 1e-9);
  // Later pages must reuse the first page's size exactly.
  EXPECT_EQ(sizes[1], sizes[0]);
  EXPECT_EQ(sizes[2], sizes[0]);
}

// Every page draws its frame as 18 filled boxes placed from the run's origin.
TEST_F(ShippingTest, FrameOfFilledRulesFromTheOrigin) {
  print(1, 2);
  for (int page = 1; page <= 2; ++page) {
    const auto boxes = on_page(PrintOp::FilledBox, page);
    ASSERT_EQ(boxes.size(), 18u);
    // The origin is kX less 2.7 and kY less 3: 0.3 and -0.9 mm.
    const double ox = 3 - 2.7, oy = 2.1 - 3;
    EXPECT_NEAR(boxes[0].x, ox + 2, 1e-5);    // left edge
    EXPECT_NEAR(boxes[0].y, oy + 4, 1e-5);
    EXPECT_NEAR(boxes[0].w, 0.4, 1e-5);
    // The left rule is 0.4 mm wide and 136 mm tall, from y 4 to 140 after the origin.
    EXPECT_NEAR(boxes[0].h, 136, 1e-5);
    EXPECT_NEAR(boxes[12].y, oy + 95, 1e-5);  // below the description, across the picture
    EXPECT_NEAR(boxes[17].y, oy + 139.6, 1e-5);
    // The last box ends at x 99 after the origin, the frame's right side.
    EXPECT_NEAR(boxes[17].x + boxes[17].w, ox + 99, 1e-5);
    // The frame comes after the picture it crosses.
    int picture = -1, first_box = -1;
    // Scans the whole record, skipping other pages, for the page's last picture and its first box.
    for (size_t i = 0; i < printer.ops.size(); ++i) {
      if (printer.ops[i].page != page) continue;
      if (printer.ops[i].kind == PrintOp::Picture) picture = int(i);
      if (printer.ops[i].kind == PrintOp::FilledBox && first_box < 0) first_box = int(i);
    }
    EXPECT_LT(picture, first_box);
  }
}

}  // namespace

namespace {

// The frame's inner edges after margem_pack_x: its left and right rules, and
// the divider of the lower band (46 to 46.3 after origem_x, 2.7 mm left).
constexpr double kFrameLeft = -0.3, kFrameRight = 95.9, kDividerLeft = 43.3;

// Right end of a recorded text: its left edge plus its natural width scaled by x_scale.
double ends_at(const PrintOp& op) { return op.x + w(op.text.size(), op.font.size_pt) * op.x_scale; }

}  // namespace

// Every one of these destinations is too wide for the frame at 34 pt, so each keeps that size and
// is narrowed with x_scale instead.
TEST_F(ShippingTest, LongDestinationPrintsWholeInsideItsFrame) {
  for (const QString& destino : {QString("CD RIO DE JANEIRO"), QString("LOJA CENTRO SHOPPING"),
                                 QString(40, 'M')}) {
    SCOPED_TRACE(destino.toStdString());
    // The record is emptied per destination and the text is looked up on the last page begun.
    printer.ops.clear();
    item.txtdestino1 = destino;
    print(1, 1);
    const auto op = text(printer.pages_started(), destino);
    ASSERT_TRUE(op);
    EXPECT_EQ(op->font.size_pt, 34);
    EXPECT_TRUE(op->font.bold);
    EXPECT_NEAR(op->y, kY + 2, 1e-6);
    EXPECT_LT(op->x_scale, 1);
    // Narrowed about its centre, 0.2 mm inside each rule.
    EXPECT_NEAR((op->x + ends_at(*op)) / 2, kX + 48, 1e-6);
    EXPECT_GE(op->x, kX + kFrameLeft + 0.2 - 1e-6);
    EXPECT_LE(ends_at(*op), kX + kFrameRight - 0.2 + 1e-6);
  }
}

TEST_F(ShippingTest, TotalStopsShortOfTheDividerAndTheQr) {
  pictures_present(codes);
  // Five-digit and signed totals all need narrowing; "12" fits and must keep x_scale 1.
  for (const QString& total : {QString("40000"), QString("-32768"), QString("99999"), QString("12")}) {
    SCOPED_TRACE(total.toStdString());
    printer.ops.clear();
    print(1, 1, total);
    const int page = printer.pages_started();
    const auto op = text(page, total);
    ASSERT_TRUE(op);
    EXPECT_NEAR(op->x, kX + 17, 1e-6);
    EXPECT_LE(ends_at(*op), kX + kDividerLeft - 0.2 + 1e-6);
    const auto qr = on_page(PrintOp::Picture, page);
    ASSERT_EQ(qr.size(), 1u);
    // The total must also end left of the QR picture's edge.
    EXPECT_LT(ends_at(*op), qr[0].x);
    EXPECT_EQ(op->x_scale < 1, total != "12");
  }
}

TEST_F(ShippingTest, DepartmentIsFittedOnceARun) {
  item.tem_departamento = true;
  pictures_present(codes);
  txtdepartamento = QString(300, 'D');
  print(1, 3);
  std::vector<PrintOp> found;
  for (const PrintOp& op : printer.of_kind(PrintOp::Text))
    if (op.text == txtdepartamento) found.push_back(op);
  ASSERT_EQ(found.size(), 3u);
  // Still too wide at its smallest size: narrowed inside the left half.
  EXPECT_NEAR(found[0].font.size_pt, 18 - 250 * 0.05, 1e-9);
  // All three pages carry the same size and scale, and every copy ends short of the divider.
  for (const PrintOp& op : found) {
    EXPECT_EQ(op.font.size_pt, found[0].font.size_pt);
    EXPECT_EQ(op.x_scale, found[0].x_scale);
    EXPECT_LE(ends_at(op), kX + kDividerLeft - 0.2 + 1e-6);
  }
}
