#include "box_front_fixture.h"
#include "logo_checks.h"
#include "labels/shared/label_ink.h"
#include "platform/picture_surface.h"
#include "platform/pictures.h"
#include "support/logos.h"

#include "barcodes/barcode_error.h"

namespace {

using namespace box_front_testing;
const QString FGM = "Franklin Gothic Medium";
const QString CAL = "Calibri";

// ---- Whole labels: every text with its position and font.

TEST_F(BoxFrontTest, PricedLabelPrintsEveryLineInPlace) {
  Args a;
  com_preco(a);
  const double wc = w(2, 9), wi = w(3, 30), wr = w(2, 7), wv = w(7, 6);
  expect_rows(texts(), {
      {"23", 19, 32.4, CAL, 8, false},
      {"123", 32, 2.7, FGM, 12, true},
      {"12,", 2 + 39.3 - wc - wi + 0.1, 9.7, CAL, 30, true},
      {"90", 2 + 39.3 - wc - 0.1, 12, CAL, 9, true},
      {"R$", 2 + 38.5 - wc - wi - wr - 0.35, 16.4, "Malgun Gothic Semilight", 7, true},
      {"À VISTA", 2 + 38.5 - wc - wi - wr - wv - 1, 17.4, FGM, 6, false},
      {"B", 37, 21.7, FGM, 7, false},
      {"4001234", 4.3, 22, FGM, 7, true},
      {"TENIS CORRIDA", 4.3, 24, FGM, 7, false},
      {"PRETO", 4.3, 27, FGM, 7, false},
      {"36", 3.6, 34, CAL, 32, true},
      {"789123", 18.4, 42.5, CAL, 7, false},
      {"4567895", 29.7, 42.5, CAL, 7, false},
  });
  const auto pics = pictures();
  ASSERT_EQ(pics.size(), 2u);
  EXPECT_NEAR(pics[0].x, 13.4, 1e-4);  // barcode
  EXPECT_NEAR(pics[0].y, 36, 1e-4);
  EXPECT_NEAR(pics[1].x, 4.5, 1e-4);  // retail logo
  EXPECT_NEAR(pics[1].y, 4.5, 1e-4);
  EXPECT_NEAR(pics[1].h, 6, 1e-4);
}

TEST_F(BoxFrontTest, NoPriceLabelPrintsEveryLineInPlace) {
  ctx.txtcomplemento = "FORRO COURO";
  Args a;
  sem_preco(a);
  expect_rows(texts(), {
      {"23", 19, 32.4, CAL, 8, true},
      {"FORRO COURO", 4, 11, FGM, 7, true},
      {"B", 37, 21.7, FGM, 7, true},
      {"4001234", 4.3, 22, FGM, 7, true},
      {"TENIS CORRIDA", 4.3, 24, FGM, 7, true},
      {"PRETO", 4.3, 27, FGM, 7, true},
      {"7", 14.6, 42.5, FGM, 7, false},
      {"891234", 17.7, 42.5, FGM, 7, false},
      {"567895", 29.55, 42.5, FGM, 7, false},
  });
  // Barcode, reference, logo, size: the reference covers the barcode's left
  // edge and the size lies on top of the logo.
  const auto pics = pictures();
  ASSERT_EQ(pics.size(), 4u);
  EXPECT_NEAR(pics[0].x, 13.4, 1e-4);
  EXPECT_EQ(pics[0].h, 14);
  EXPECT_NEAR(pics[1].x, 4.4, 1e-4);
  EXPECT_NEAR(pics[1].y, 32.5, 1e-4);
  EXPECT_NEAR(pics[1].w, 11.5, 1e-4);
  EXPECT_NEAR(pics[1].h, 10.5, 1e-4);
  EXPECT_TRUE(has_dark_pixel(pics[1].picture));
  EXPECT_NEAR(pics[2].x, 4, 1e-4);
  EXPECT_NEAR(pics[2].y, 5, 1e-4);
  EXPECT_NEAR(pics[2].h, 6, 1e-4);
  EXPECT_NEAR(pics[3].x, 22, 1e-4);
  EXPECT_NEAR(pics[3].y, 0.5, 1e-4);
  EXPECT_TRUE(has_dark_pixel(pics[3].picture));
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(BoxFrontTest, CallLeavesSharedStateForTheNextLayout) {
  for (bool priced : {true, false}) {
    SCOPED_TRACE(priced ? "priced" : "no price");
    fresh();
    Args a;
    a.m_descricao = "TENIS\r\nCORRIDA\n";
    a.m_qte = 0;
    call(priced, a);
    EXPECT_EQ(fonte_etiqueta, "Franklin Gothic Semilight");
    EXPECT_EQ(a.m_descricao, "TENISCORRIDA");
    EXPECT_TRUE(a.m_promocao.isEmpty());
    EXPECT_TRUE(printer.ops.empty());
    a.m_qte = 1;
    a.m_codbar = "7890000000017";
    call(priced, a);
    EXPECT_EQ(txtbarra, "7890000000017");
    EXPECT_TRUE(has_text("TENISCORRIDA"));
    EXPECT_FALSE(has_text("PROMO"));
  }
}

// ---- Price block.

TEST_F(BoxFrontTest, PriceSplitsAtFirstCommaAndTakesLastTwoCharactersAsCents) {
  struct Case { QString preco, inteiro, centavos; };
  const std::vector<Case> cases = {
      {"12,90", "12,", "90"},
      {"1.234,50", "1.234,", "50"},
      {"15", "", "15"},
      {"12,9 ", "12,", "9 "},
      {"0,99", "0,", "99"},
      {"9.999,99", "9.999,", "99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preco.toStdString());
    fresh();
    Args a;
    a.m_preco = c.preco;
    com_preco(a);
    const auto t = texts();
    ASSERT_GE(t.size(), 6u);
    const PrintOp& inteiro = t[2];
    const PrintOp& centavos = t[3];
    const PrintOp& rs = t[4];
    const PrintOp& avista = t[5];
    EXPECT_EQ(inteiro.text, c.inteiro);
    EXPECT_EQ(centavos.text, c.centavos);
    EXPECT_EQ(rs.text, "R$");
    EXPECT_EQ(avista.text, "À VISTA");
    const double wc = w(c.centavos.size(), 9);
    // A whole part too long for the label is narrowed so that "À VISTA"
    // starts 0.2 mm inside it (X = 2).
    const double room = 38.5 - wc - w(2, 7) - w(7, 6) - 1 - 0.2;
    const double natural = w(c.inteiro.size(), 30), wi = std::min(natural, room);
    EXPECT_NEAR(inteiro.x_scale, natural > 0 ? wi / natural : 1, 1e-9);
    // Cents end 0.1 mm short of X+39.3; the integer part overlaps them by 0.2 mm.
    EXPECT_NEAR(centavos.x + wc, 2 + 39.2, 1e-4);
    EXPECT_NEAR(inteiro.x + wi, centavos.x + 0.2, 1e-4);
    // "R$" and "À VISTA" stand left of the price, placed from X+38.5.
    EXPECT_NEAR(rs.x + w(2, 7), 2 + 38.5 - wc - wi - 0.35, 1e-4);
    EXPECT_NEAR(avista.x + w(7, 6), rs.x + 0.35 - 1, 1e-4);
    EXPECT_GE(avista.x, 2 + 0.2 - 1e-9);
  }
}

TEST_F(BoxFrontTest, ZeroPriceTakesNoPriceVariantOfPricedLayout) {
  ctx.txtcomplemento = "FORRO";
  ctx.txtsubsegmento = "INFANTIL";
  Args a;
  a.m_preco = " 0,00 ";
  com_preco(a);
  EXPECT_FALSE(has_text("R$"));
  EXPECT_FALSE(has_text("À VISTA"));
  const PrintOp ref = text("123");
  EXPECT_NEAR(ref.x, 22, 1e-4);
  EXPECT_NEAR(ref.y, 0.5, 1e-4);
  EXPECT_EQ(ref.font, (platform::PrintFont{FGM, 30, true}));
  // Both lines centred on X+19.5.
  const PrintOp comp = text("FORRO");
  EXPECT_NEAR(comp.x + w(5, 8) / 2, 21.5, 1e-4);
  EXPECT_NEAR(comp.y, 12.3, 1e-4);
  EXPECT_EQ(comp.font, (platform::PrintFont{FGM, 8, true}));
  const PrintOp sub = text("INFANTIL");
  EXPECT_NEAR(sub.x + w(8, 12) / 2, 21.5, 1e-4);
  EXPECT_NEAR(sub.y, 15.5, 1e-4);
  EXPECT_EQ(sub.font.size_pt, 12);
  EXPECT_FALSE(text("B").font.bold);
}

// ---- Size.

// Sizes are trimmed of blanks and placed by their length; flip-flop and half
// sizes of four or more characters take the three-character place.
TEST_F(BoxFrontTest, PricedSizeLineByLength) {
  struct Case { QString tamanho, printed; double size_pt, x, y; QString digits_font; };
  const std::vector<Case> cases = {
      {"5", "5", 32, 6.1, 34, CAL},
      {"36", "36", 32, 3.6, 34, CAL},
      {"5 ", "5", 32, 6.1, 34, CAL},
      {" 36 ", "36", 32, 3.6, 34, CAL},
      {"M/G", "M/G", 22, 3.2, 37, CAL},
      {"33/34", "33/34", 22, 3.2, 37, CAL},
      {"35/36", "35/36", 22, 3.2, 37, CAL},
      {"37,5", "37,5", 22, 3.2, 37, CAL},
      {" 37,5 ", "37,5", 22, 3.2, 37, CAL},
      {"", "", 0, 0, 0, FGM},
      {"   ", "", 0, 0, 0, FGM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.tamanho.toStdString() + "'");
    fresh();
    Args a;
    a.m_tamanho = c.tamanho;
    com_preco(a);
    const auto t = texts();
    const bool printed = !c.printed.isEmpty();
    ASSERT_EQ(t.size(), printed ? 13u : 12u);
    const PrintOp& first_digits = t[t.size() - 2];
    EXPECT_EQ(first_digits.text, "789123");
    EXPECT_EQ(first_digits.font.name, c.digits_font);
    EXPECT_FALSE(first_digits.font.bold);
    if (printed) {
      const PrintOp& size = t[t.size() - 3];
      EXPECT_EQ(size.text, c.printed);
      EXPECT_EQ(size.font, (platform::PrintFont{CAL, c.size_pt, true}));
      EXPECT_NEAR(size.x, c.x, 1e-4);
      EXPECT_NEAR(size.y, c.y, 1e-4);
    }
  }
}

TEST_F(BoxFrontTest, NoPriceSizePictureByLength) {
  struct Case { QString tamanho, drawn; double x, y, w, h; };
  const std::vector<Case> cases = {
      {"5", "5", 25, 0.5, 18.5, 23.5},
      {"36", "36", 22, 0.5, 18.5, 23.5},
      {"5 ", "5", 25, 0.5, 18.5, 23.5},
      {" 36 ", "36", 22, 0.5, 18.5, 23.5},
      {"M/G", "M/G", 22, 2, 21, 30},
      {"33/34", "33/34", 22, 2, 21, 30},
      {"35/36 ", "35/36", 22, 2, 21, 30},
      {"37,5", "37,5", 22, 2, 21, 30},
      {"", "", 0, 0, 0, 0},
      {"  ", "", 0, 0, 0, 0},
  };
  labels::box_front::BoxFrontSurfaces drawn_alone;
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.tamanho.toStdString() + "'");
    fresh();
    Args a;
    a.m_tamanho = c.tamanho;
    sem_preco(a);
    const auto pics = pictures();
    const bool pasted = !c.drawn.isEmpty();
    ASSERT_EQ(pics.size(), pasted ? 4u : 3u);
    if (pasted) {
      EXPECT_NEAR(pics[3].x, c.x, 1e-4);
      EXPECT_NEAR(pics[3].y, c.y, 1e-4);
      EXPECT_NEAR(pics[3].w, c.w, 1e-4);
      EXPECT_NEAR(pics[3].h, c.h, 1e-4);
      // The trimmed size, at the size of its place, whole in the picture;
      // its ink alone, so that its ground covers nothing under the box.
      EXPECT_EQ(pics[3].picture, platform::ink_alone(labels::box_front::size_picture(
                                     drawn_alone.pictureNumero(), c.drawn)));
    }
  }
}

TEST_F(BoxFrontTest, OneDigitSizeIsDrawnLargerThanThreeCharacterSize) {
  // 100 pt below three characters, 38 pt from three on: compare the ink height.
  auto ink_rows = [](const QImage& img) {
    const QImage g = img.convertToFormat(QImage::Format_Grayscale8);
    int rows = 0;
    for (int y = 0; y < g.height(); ++y)
      for (int x = 0; x < g.width(); ++x)
        if (qGray(g.pixel(x, y)) < 128) { ++rows; break; }
    return rows;
  };
  Args one;
  one.m_tamanho = "8";
  sem_preco(one);
  const int tall = ink_rows(pictures().back().picture);
  printer.ops.clear();
  Args three;
  three.m_tamanho = "888";
  sem_preco(three);
  const int short_ = ink_rows(pictures().back().picture);
  EXPECT_GT(tall, 2 * short_);
}

// ---- Room: nothing in the EAN-13's left quiet zone (from X+11.4), nothing
// past the label's edge, whatever the data; wider texts are narrowed.

namespace {
constexpr double kQuietLeft = 2 + 11.4 - 0.2, kLabelRight = 2 + 40 - 0.2;
// Where a recorded text's ink ends, on the recorder's half-em widths.
double text_end(const PrintOp& op) { return op.x + w(op.text.size(), op.font.size_pt) * op.x_scale; }
// The rightmost dark column of a picture, or -1.
int last_dark_column(const QImage& img) {
  for (int x = img.width() - 1; x >= 0; --x)
    for (int y = 0; y < img.height(); ++y)
      if (qGray(img.pixel(x, y)) < 128) return x;
  return -1;
}
}  // namespace

TEST_F(BoxFrontTest, PricedSizeIsNarrowedShortOfTheQuietZone) {
  struct Case { QString tamanho; bool narrowed; };
  for (const Case& c : std::vector<Case>{{"5", false}, {"W", false}, {"36", true}, {"WWW", true}}) {
    SCOPED_TRACE(c.tamanho.toStdString());
    fresh();
    Args a;
    a.m_tamanho = c.tamanho;
    com_preco(a);
    const PrintOp size = text(c.tamanho);
    // The zone is kept from where the bars may print: up to a dot from their
    // place, taken from the dot their first one starts in.
    const double dot = printer.dot_mm();
    EXPECT_LE(text_end(size), kQuietLeft - dot + 1e-9);
    EXPECT_EQ(size.x_scale < 1, c.narrowed);
    if (c.narrowed) EXPECT_GT(text_end(size), kQuietLeft - 2 * dot);
  }
}

TEST_F(BoxFrontTest, EveryTextStaysInsideItsLabel) {
  Args a;
  a.m_descricao = QString(60, 'D');
  a.m_cor = QString(50, 'C');
  a.m_codigo = QString(40, '4');
  a.m_bandeira = "BANDEIRA";
  a.m_semana = "5353535353535353";
  a.m_referencia = "12345678";
  ctx.txtcomplemento = QString(200, 'F');
  ctx.txtsubsegmento = "RECEM NASCIDO";
  for (const QString& preco : {"9.999,99", "0,00"}) {
    for (const bool priced : {true, false}) {
      SCOPED_TRACE(preco.toStdString() + (priced ? " priced" : " no price"));
      fresh();
      Args b = a;
      b.m_preco = preco;
      call(priced, b);
      for (const PrintOp& op : texts()) {
        SCOPED_TRACE(op.text.toStdString());
        EXPECT_GE(op.x, 2);
        EXPECT_LE(text_end(op), kLabelRight + 1e-9);
      }
    }
  }
}

TEST_F(BoxFrontTest, NoPricePicturesKeepTheirInkInTheirRoom) {
  // Reference box at X+2.4, 11.5 mm wide: the left (11.4 - 2.4 - 0.2) / 11.5
  // of it. Three-character size box at X+20, 21 mm wide: up to the label edge.
  for (const QString& ref : {"000", "888", "WWW", "12345"}) {
    SCOPED_TRACE(ref.toStdString());
    fresh();
    Args a;
    a.m_referencia = ref;
    a.m_tamanho = "WWW";
    sem_preco(a);
    const auto pics = pictures();
    ASSERT_EQ(pics.size(), 4u);
    const QImage& reference = pics[1].picture;
    ASSERT_NEAR(pics[1].x, 2 + 2.4, 1e-4);
    EXPECT_GE(last_dark_column(reference), 0);
    EXPECT_LT(last_dark_column(reference), (11.4 - 2.4 - 0.2) / 11.5 * reference.width());
    const QImage& size = pics[3].picture;
    EXPECT_GE(last_dark_column(size), 0);
    EXPECT_LT(last_dark_column(size), (40 - 20 - 0.2) / 21 * size.width());
  }
}

// ---- Logos give way to the texts beside and below them: pasted smaller
// about their top-left corner, aspect kept, their ink kept 0.2 mm clear of
// the texts' (the recorder's text ink is its whole cell).

namespace {
// A logo with ink from its left edge to `ink_px` across and down to its
// lowest row: 300 mm at its natural size, the brand's whole source, so that
// it fills the 38 x 10 mm box.
QImage cropped_logo(int ink_px) {
  QImage img(3000, 1000, QImage::Format_RGB32);
  img.setDotsPerMeterX(10000);
  img.setDotsPerMeterY(10000);
  img.fill(Qt::white);
  QPainter(&img).fillRect(0, 0, ink_px, 1000, Qt::black);
  return img;
}
// The cell of a recorded text.
QRectF cell(const PrintOp& op) {
  return {op.x, op.y, w(op.text.size(), op.font.size_pt) * op.x_scale,
          op.font.size_pt * 25.4 / 72 * 1.2};
}
bool apart(const QRectF& a, const QRectF& b, double gap) {
  return a.right() + gap <= b.left() + 1e-6 || b.right() + gap <= a.left() + 1e-6 ||
         a.bottom() + gap <= b.top() + 1e-6 || b.bottom() + gap <= a.top() + 1e-6;
}
}  // namespace

TEST_F(BoxFrontTest, BrandLogoGivesWayToThePriceAndTheLinesUnderIt) {
  // The brand logo's box is 38 x 10 mm at (X+2.5, Y); its ink here reaches
  // its lowest row. Beside a price it shares the whole part's rows; on the
  // label without price its foot reaches the complement line at Y+8.
  struct Case {
    const char* name;
    bool priced;
    QString preco;
    int ink_px;
    bool scaled;
  };
  const std::vector<Case> cases = {
      {"short logo beside an ordinary price", true, "129,90", 900, false},
      {"cropped logo beside a short price", true, "9,90", 1700, false},
      {"cropped logo beside an ordinary price", true, "129,90", 1700, true},
      {"wide logo beside the reference and a four-digit price", true, "6282,13", 2900, true},
      {"logo over the complement line", false, "", 1000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    pctlogo2 = cropped_logo(c.ink_px);
    ctx.txtcomplemento = "PALMILHA GEL";
    Args a;
    a.M_TIPO = "S";
    a.m_preco = c.preco;
    call(c.priced, a);
    const PrintOp logo = pictures()[c.priced ? 1 : 2];
    // The corner and the aspect stay; the source is the same part.
    EXPECT_NEAR(logo.x, 2 + 2.5, 1e-9);
    EXPECT_NEAR(logo.y, 3, 1e-9);
    EXPECT_NEAR(logo.w / logo.h, 3.8, 1e-9);
    EXPECT_EQ(logo.source, QRectF(0, 0, 3000, 1000));
    EXPECT_EQ(logo.h < 10 - 1e-9, c.scaled);
    const QRectF ink(logo.x, logo.y, logo.w * c.ink_px / 3000, logo.h);
    for (const PrintOp& t : texts()) {
      SCOPED_TRACE(t.text.toStdString());
      EXPECT_TRUE(apart(ink, cell(t), 0.2));
      // Ordinary texts keep their width: the logo made room.
      if (t.text == "129," || t.text == "9," || t.text == "PALMILHA GEL") EXPECT_EQ(t.x_scale, 1);
    }
    if (c.scaled) {
      // No more than it must: three dots larger (the dots its ink and a
      // text's may darken, and the dot it may print from its place) would
      // meet some text.
      const double s =
          logo.h / 10 + 3 * printer.dot_mm() / std::min(38.0 * c.ink_px / 3000, 10.0) + 2.0 / 4096;
      const QRectF larger(logo.x, logo.y, 38 * s * c.ink_px / 3000, 10 * s);
      bool meets = false;
      for (const PrintOp& t : texts()) meets = meets || !apart(larger, cell(t), 0.2);
      EXPECT_TRUE(meets);
    }
  }
}

TEST_F(BoxFrontTest, LogoWithBlankFootPastesAsTheLayoutHasIt) {
  // Ink in the top 7 of the 10 mm, and in its left 14 mm: the complement at
  // Y+8 and the size from X+20 are clear of it.
  QImage logo = cropped_logo(1100);
  QPainter(&logo).fillRect(0, 700, 3000, 300, Qt::white);
  pctlogo2 = logo;
  ctx.txtcomplemento = "PALMILHA GEL";
  Args a;
  a.M_TIPO = "S";
  sem_preco(a);
  const PrintOp pasted = pictures()[2];
  EXPECT_EQ(QRectF(pasted.x, pasted.y, pasted.w, pasted.h), QRectF(4.5, 3, 38, 10));
  EXPECT_EQ(text("PALMILHA GEL").x_scale, 1);
}

// A brand name set across a wide picture has ink from edge to edge of the
// logo's box; the size picture, pasted after the logo and reaching over its
// box, would cover its right part. The logo gives way to the size's ink:
// pasted smaller from its corner, aspect kept, just enough to keep 0.2 mm
// clear; and the size is pasted as its ink alone, its ground clear. A small
// mark pastes where the layout puts it.
TEST_F(BoxFrontTest, LogoGivesWayToTheSizePictureBesideIt) {
  const QImage brand_name = testing_support::wordmark_logo({1200, 300});   // 317.5 mm
  const QImage retail_name = testing_support::wordmark_logo({1400, 240});  // 370 mm
  const QImage brand_mark = testing_support::stated(testing_support::banner_logo({1100, 290}), 200);
  const QImage retail_mark = testing_support::stated(testing_support::banner_logo({1000, 160}), 300);
  struct Case {
    const char* name;
    QString M_TIPO, tamanho;
    const QImage& logo;
    QRectF box;  // the logo's box from the origin, as the layout has it
    bool gives_way;
  };
  const std::vector<Case> cases = {
      {"brand name beside a two-character size", "S", "36", brand_name, {2.5, 0, 38, 10}, true},
      {"brand name beside a one-character size", "S", "5", brand_name, {2.5, 0, 38, 10}, true},
      {"brand name beside a three-character size", "S", "M/G", brand_name, {2.5, 0, 38, 10}, true},
      {"retail name beside a two-character size", "X", "36", retail_name, {2, 2, 30, 6}, true},
      {"brand mark beside a two-character size", "S", "36", brand_mark,
       {2.5, 0, 38 * 139.7 / 300, 10}, false},
      {"retail mark beside a two-character size", "X", "36", retail_mark,
       {2, 2, 30 * 1000 / 300 * 25.4 / 355, 6}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    (c.M_TIPO == "S" ? pctlogo2 : pctlogo1) = c.logo;
    Args a;
    a.M_TIPO = c.M_TIPO;
    a.m_tamanho = c.tamanho;
    sem_preco(a);
    const auto pics = pictures();
    ASSERT_EQ(pics.size(), 4u);  // symbol, reference, logo, size
    const PrintOp& logo = pics[2];
    const PrintOp& size = pics[3];
    // The size's ground is clear: light pixels leave what lies under them.
    for (int y = 0; y < size.picture.height(); ++y)
      for (int x = 0; x < size.picture.width(); ++x)
        if (qGray(size.picture.pixel(x, y)) >= 128) ASSERT_EQ(qAlpha(size.picture.pixel(x, y)), 0);
    const QRectF box = c.box.translated(2, 3);
    if (c.gives_way) {
      logo_testing::expect_just_clear_of(
          logo, box,
          labels::shared::picture_ink_rows(size.picture, QRectF(size.x, size.y, size.w, size.h),
                                           size.source)
              .as_pasted(printer.dot_mm()),
          printer.dot_mm());
    } else {
      EXPECT_NEAR(logo.x, box.x(), 1e-9);
      EXPECT_NEAR(logo.y, box.y(), 1e-9);
      EXPECT_NEAR(logo.w, box.width(), 1e-4);
      EXPECT_NEAR(logo.h, box.height(), 1e-9);
    }
  }
}

// The brand's box runs 0.5 mm past the label's edge (38 mm from X+2.5): a
// brand name filling it, with no size beside it, is pasted just small enough
// to end 0.2 mm short of the edge.
TEST_F(BoxFrontTest, LogoFillingItsBoxStaysOnTheLabel) {
  pctlogo2 = testing_support::wordmark_logo({1200, 300});
  for (const bool priced : {true, false}) {
    SCOPED_TRACE(priced ? "priced" : "no price");
    fresh();
    Args a;
    a.M_TIPO = "S";
    a.m_tamanho = "";
    a.m_referencia = "";
    a.m_preco = priced ? "" : "0,00";
    call(priced, a);
    const PrintOp logo = pictures()[priced ? 1 : 2];
    // Where its ink may print: the dots it reaches into and one more.
    const QRectF ink = labels::shared::picture_ink_rows(
        logo.picture, QRectF(logo.x, logo.y, logo.w, logo.h), logo.source)
                           .as_pasted(printer.dot_mm())
                           .box();
    EXPECT_NEAR(logo.x, 2 + 2.5, 1e-9);
    EXPECT_NEAR(logo.w / logo.h, 3.8, 1e-9);
    EXPECT_LE(ink.right(), 2 + 40 - 0.2 + 1e-9);
    EXPECT_NEAR(ink.right(), 2 + 40 - 0.2, printer.dot_mm() + 38.0 / 2048);
  }
}

// ---- Description split at 32 mm (recorder: 1.2347 mm per character at 7 pt).

TEST_F(BoxFrontTest, DescriptionSplitsAtFirstPrefixReaching32mm) {
  const QString alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";  // 26 chars = 32.1 mm
  struct Case { QString descricao, linha1, linha2; bool two_lines; };
  const std::vector<Case> cases = {
      {alphabet.left(25), alphabet.left(25), "", false},  // 30.9 mm
      {alphabet, alphabet, "", false},                     // cut after the last character
      {alphabet + " 123", alphabet, " 123", true},         // rest keeps its leading blank
      {alphabet + "   ", alphabet, "", false},             // blank rest is not printed
      {"", "", "", false},
      {"ABC\r\n" + alphabet, "ABC" + alphabet.left(23), alphabet.mid(23), true},
  };
  for (bool priced : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << (priced ? "priced " : "no price ") << c.descricao.toStdString());
      fresh();
      Args a;
      a.m_descricao = c.descricao;
      call(priced, a);
      const PrintOp code = text("4001234");
      const PrintOp colour = text("PRETO");
      EXPECT_NEAR(code.y, c.two_lines ? 21 : 22, 1e-4);
      EXPECT_NEAR(colour.y, c.two_lines ? 30 : 27, 1e-4);
      const auto t = texts();
      const auto it = std::find_if(t.begin(), t.end(), [](const PrintOp& op) { return op.text == "4001234"; });
      ASSERT_NE(it, t.end());
      EXPECT_EQ((it + 1)->text, c.linha1);
      EXPECT_NEAR((it + 1)->y, 24, 1e-4);
      if (c.two_lines) {
        EXPECT_EQ((it + 2)->text, c.linha2);
        EXPECT_NEAR((it + 2)->y, 27, 1e-4);
      } else {
        EXPECT_EQ((it + 2)->text, "PRETO");
      }
    }
  }
}

// ---- Logo by banner letter.

TEST_F(BoxFrontTest, LogoChosenByExactBannerLetter) {
  const double px_per_mm = 96 / 25.4;
  struct Case { QString tipo; bool brand; };
  const std::vector<Case> cases = {{"S", true}, {"s", false}, {"X", false}, {"", false}, {"SX", false}};
  for (bool priced : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << (priced ? "priced '" : "no price '") << c.tipo.toStdString() << "'");
      fresh();
      Args a;
      a.M_TIPO = c.tipo;
      call(priced, a);
      const auto pics = pictures();
      ASSERT_GE(pics.size(), 2u);
      const PrintOp& logo = pics[priced ? 1 : 2];
      if (c.brand) {
        // Wider than 300 mm: the left 300 mm fill the 38 x 10 box.
        EXPECT_EQ(logo.picture.size(), pctlogo2.size());
        EXPECT_NEAR(logo.x, 4.5, 1e-4);
        EXPECT_NEAR(logo.y, 3, 1e-4);
        EXPECT_NEAR(logo.w, 38, 1e-4);
        EXPECT_NEAR(logo.h, 10, 1e-4);
        EXPECT_NEAR(logo.source.width(), 300 * px_per_mm, 1e-3);
      } else {
        // Narrower than 355 mm: the picture keeps its scale in the box.
        EXPECT_EQ(logo.picture.size(), pctlogo1.size());
        const double box_w = priced ? 38 : 30;
        EXPECT_NEAR(logo.x, priced ? 4.5 : 4, 1e-4);
        EXPECT_NEAR(logo.y, priced ? 4.5 : 5, 1e-4);
        EXPECT_NEAR(logo.w, box_w * 600 / (355 * px_per_mm), 1e-4);
        EXPECT_NEAR(logo.h, 6, 1e-4);
        EXPECT_EQ(logo.source, QRectF(0, 0, 600, 80));
      }
    }
  }
}

// ---- RN mark and fitted lines.

TEST_F(BoxFrontTest, RnMarkForNewbornSubsegmentInAnyCase) {
  struct Case { QString sub; bool rn; };
  const std::vector<Case> cases = {
      {"RECEM NASCIDO", true}, {"  recem nascido  ", true}, {"RECEM NASCIDOS", false}, {"", false}};
  for (bool priced : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << priced << " '" << c.sub.toStdString() << "'");
      fresh();
      ctx.txtsubsegmento = c.sub;
      Args a;
      call(priced, a);
      EXPECT_EQ(has_text("RN"), c.rn);
      if (c.rn) {
        const PrintOp rn = text("RN");
        EXPECT_NEAR(rn.x, 32, 1e-4);
        EXPECT_NEAR(rn.y, 31.6, 1e-4);
        EXPECT_EQ(rn.font, (platform::PrintFont{CAL, 12, true}));
      }
      // The no-price label prints the subsegment line as well, untrimmed.
      if (!priced && c.rn) {
        const PrintOp sub = text(c.sub);
        EXPECT_NEAR(sub.x, 4, 1e-4);
        EXPECT_NEAR(sub.y, 15.5, 1e-4);
      }
    }
  }
}

TEST_F(BoxFrontTest, FittedLineShrinksIn005StepsUntil30mm) {
  // No-price complement, 7 pt start: 24 characters measure 29.6 mm.
  struct Case { int chars; double expected_pt; };
  const std::vector<Case> cases = {{24, 7.0}, {30, 5.65}, {25, 6.80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chars);
    fresh();
    ctx.txtcomplemento = QString(c.chars, QLatin1Char('A'));
    Args a;
    sem_preco(a);
    const PrintOp line = text(ctx.txtcomplemento);
    EXPECT_NEAR(line.font.size_pt, c.expected_pt, 1e-6);
    EXPECT_LE(w(c.chars, line.font.size_pt), 30 + 1e-9);
    if (c.expected_pt < 7) EXPECT_GT(w(c.chars, line.font.size_pt + 0.05), 30);
    EXPECT_NEAR(line.x, 4, 1e-4);
  }
}

TEST_F(BoxFrontTest, FittedLineTooLongStopsAtSmallestPositiveSize) {
  ctx.txtcomplemento = QString(2000, QLatin1Char('A'));
  Args a;
  sem_preco(a);
  const PrintOp line = text(ctx.txtcomplemento);
  EXPECT_GT(line.font.size_pt, 0);
  EXPECT_LE(line.font.size_pt, 0.05 + 1e-9);
}

TEST_F(BoxFrontTest, BlankComplementKeepsSubsegmentInItsOwnPlace) {
  ctx.txtcomplemento = "   ";
  ctx.txtsubsegmento = "INFANTIL";
  Args a;
  sem_preco(a);
  EXPECT_FALSE(has_text("   "));
  EXPECT_NEAR(text("INFANTIL").y, 15.5, 1e-4);
}

// ---- Two-across protocol through the layouts.

TEST_F(BoxFrontTest, LabelsFollowTwoAcrossProtocolInBothLayouts) {
  constexpr double L = 2 + 11.4, R = 44.5 + 11.4;
  struct Case {
    const char* name;
    std::int16_t start;
    std::vector<std::int16_t> quantities;
    std::vector<std::pair<int, double>> labels;  // (page, barcode x)
    int pages;
    std::int16_t coluna_final;
  };
  const std::vector<Case> cases = {
      {"0", 1, {0}, {}, 0, 1},
      {"1", 1, {1}, {{1, L}}, 1, 2},
      {"2", 1, {2}, {{1, L}, {1, R}}, 1, 1},
      {"3", 1, {3}, {{1, L}, {1, R}, {2, L}}, 2, 2},
      {"5", 1, {5}, {{1, L}, {1, R}, {2, L}, {2, R}, {3, L}}, 3, 2},
      {"3 then 2", 1, {3, 2}, {{1, L}, {1, R}, {2, L}, {2, R}, {3, L}}, 3, 2},
      {"0 from col 2", 2, {0}, {}, 0, 2},
      {"1 from col 2", 2, {1}, {{1, R}}, 1, 1},
      {"2 from col 2", 2, {2}, {{1, R}, {2, L}}, 2, 2},
      {"3 from col 2", 2, {3}, {{1, R}, {2, L}, {2, R}}, 2, 1},
      {"5 from col 2", 2, {5}, {{1, R}, {2, L}, {2, R}, {3, L}, {3, R}}, 3, 1},
  };
  for (bool priced : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << (priced ? "priced " : "no price ") << c.name);
      fresh();
      estado.coluna_atual = c.start;
      for (std::int16_t q : c.quantities) {
        Args a;
        a.m_qte = q;
        call(priced, a);
      }
      EXPECT_EQ(estado.coluna_atual, c.coluna_final);
      printer.end_doc();
      const auto bars = barcodes();
      ASSERT_EQ(bars.size(), c.labels.size());
      for (size_t i = 0; i < bars.size(); ++i) {
        EXPECT_EQ(bars[i].page, c.labels[i].first) << i;
        EXPECT_NEAR(bars[i].x, c.labels[i].second, 1e-4) << i;
        EXPECT_NEAR(bars[i].y, 36, 1e-4) << i;
      }
      EXPECT_EQ(printer.of_kind(PrintOp::BeginPage).size(), static_cast<size_t>(c.pages));
    }
  }
}

TEST_F(BoxFrontTest, BarcodeWidthIsWholeDotsPerPixelAtPrinterResolution) {
  for (int dpi : {0, 203, 300, 600}) {
    SCOPED_TRACE(dpi);
    estado.coluna_atual = 1;
    testing_support::RecordingPrinter p("p", dpi);
    labels::box_front::BoxFrontContext c{p, estado, fonte_etiqueta, 1.1f, surfaces.Picture1(),
                                         surfaces.pictureReferencia(), surfaces.pictureNumero(),
                                         pctlogo1, pctlogo2, txtbarra, QString(), QString(), dialogs};
    Args a;
    labels::box_front::Imprime_40_45_2(c, a.M_TIPO, a.m_descricao, a.m_cor, a.m_referencia,
                                       a.m_codigo, a.m_codbar, a.m_tamanho, a.m_preco, a.m_qte,
                                       a.m_promocao, a.m_semana, a.m_bandeira);
    const auto pics = p.of_kind(PrintOp::Picture);
    ASSERT_FALSE(pics.empty());
    const PrintOp& bar = pics[0];
    EXPECT_NEAR(bar.x, 13.4, 1e-4);
    EXPECT_EQ(bar.h, 14);
    EXPECT_LT(std::abs(bar.w - 35), 1.0);
    if (dpi == 0) {
      EXPECT_EQ(bar.w, 35);
    } else {
      const double dots_per_px = bar.w * dpi / 25.4 / bar.picture.width();
      EXPECT_NEAR(dots_per_px, std::round(dots_per_px), 1e-6);
    }
  }
}

// ---- Errors.

TEST_F(BoxFrontTest, PricedLayoutLetsBadCodeEndTheCall) {
  ctx.txtsubsegmento = "RECEM NASCIDO";
  Args a;
  a.m_codbar = "78912345A7895";
  a.m_qte = 3;
  try {
    com_preco(a);
    FAIL() << "no error";
  } catch (const barcodes::BarcodeError& e) {
    EXPECT_EQ(e.number(), barcodes::kErrInvalidBarText);
  }
  // Only what was drawn before the barcode: week line and RN mark.
  EXPECT_EQ(printer.texts(), (std::vector<QString>{"23", "RN"}));
  EXPECT_TRUE(pictures().empty());
  EXPECT_EQ(estado.coluna_atual, 2);
}

TEST_F(BoxFrontTest, NoPriceLayoutEndsSilentlyOnBarcodeErrorAndRunContinuesInColumnTwo) {
  for (std::int16_t start : {std::int16_t(1), std::int16_t(2)}) {
    SCOPED_TRACE(start);
    fresh();
    estado.coluna_atual = start;
    Args bad;
    bad.m_codbar = "78912";
    bad.m_qte = 2;
    sem_preco(bad);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(printer.texts(), (std::vector<QString>{"23"}));
    EXPECT_EQ(estado.coluna_atual, start + 1);
    Args good;
    sem_preco(good);
    const auto bars = barcodes();
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].page, text("23").page);
    EXPECT_NEAR(bars[0].x, 44.5 + 11.4, 1e-4);
    EXPECT_EQ(estado.coluna_atual, 1);
  }
}

TEST_F(BoxFrontTest, NoPriceLayoutShowsPositiveErrorNumberAndDescription) {
  estado.coluna_atual = 32767;
  Args a;
  sem_preco(a);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "6-Overflow");
  EXPECT_EQ(dialogs.shown[0].buttons, platform::MessageButtons::Ok);
  EXPECT_EQ(dialogs.shown[0].icon, platform::MessageIcon::None);
  EXPECT_TRUE(dialogs.shown[0].title.isEmpty());
  EXPECT_TRUE(printer.ops.empty());
}

}  // namespace

namespace {

using namespace box_front_testing;

double ends_at(const PrintOp& op) { return op.x + w(op.text.size(), op.font.size_pt) * op.x_scale; }

TEST_F(BoxFrontTest, LongCodeAndWeekStopShortOfTheBandAndTheRnMark) {
  ctx.txtsubsegmento = "RECEM NASCIDO";
  for (bool priced : {true, false}) {
    SCOPED_TRACE(priced ? "priced" : "no price");
    fresh();
    Args a;
    a.m_codigo = QString(30, '4');
    a.m_semana = "23 SEMANA DE VERAO";
    call(priced, a);
    const PrintOp codigo = text(a.m_codigo), banda = text("B"), rn = text("RN");
    const PrintOp semana = text("23 SEMANA DE VERAO");
    EXPECT_NEAR(codigo.x, 2 + 2.3, 1e-6);
    EXPECT_LE(ends_at(codigo), banda.x - 0.2 + 1e-6);
    EXPECT_NEAR(semana.x, 2 + 17, 1e-6);
    EXPECT_NEAR(semana.y, 3 + 29.4, 1e-6);
    EXPECT_LE(ends_at(semana), rn.x - 0.2 + 1e-6);
    // The band and the mark keep their places.
    EXPECT_NEAR(banda.x, 2 + 35, 1e-6);
    EXPECT_NEAR(rn.x, 2 + 30, 1e-6);
  }
}

}  // namespace

namespace {

TEST_F(BoxFrontTest, LongComplementGivesWayToTheSizeInkInItsOwnRows) {
  // The size picture beside the complement (Y+8) and subsegment (Y+12.5)
  // lines: a long line stops short of the size's ink in the rows of its own
  // cell (the recorder's ink), not of the size's whole box.
  ctx.txtcomplemento = "COMPLEMENTO MUITO LONGO DO ITEM";
  ctx.txtsubsegmento = "SUBSEGMENTO LONGO DO ITEM";
  int narrowed = 0, past_the_box = 0;
  for (const QString& tamanho : {QString("3"), QString("38"), QString("385"), QString("7")}) {
    SCOPED_TRACE(tamanho.toStdString());
    fresh();
    Args a;
    a.m_tamanho = tamanho;
    sem_preco(a);
    const PrintOp size = pictures()[3];
    // As the dots it may darken, a dot from its place.
    const labels::shared::InkRows ink =
        labels::shared::picture_ink_rows(size.picture, QRectF(size.x, size.y, size.w, size.h))
            .as_pasted(printer.dot_mm());
    ASSERT_FALSE(ink.empty());
    for (const QString& line : {ctx.txtcomplemento, ctx.txtsubsegmento}) {
      const PrintOp op = text(line);
      EXPECT_NEAR(op.x, 2 + 2, 1e-6);  // its place kept
      const double height = op.font.size_pt * 25.4 / 72 * 1.2;
      const QRectF beside = ink.in_rows(op.y, op.y + height);
      const double limit = std::min(beside.isEmpty() ? 99.0 : beside.left() - 0.2,
                                    std::min(op.x + 30, 2 + 40 - 0.2));
      EXPECT_NEAR(ends_at(op), std::min(limit, op.x + w(line.size(), op.font.size_pt)), 1e-6)
          << line.toStdString();
      narrowed += op.x_scale < 1;
      past_the_box += ends_at(op) > ink.box().left();
    }
  }
  EXPECT_GT(narrowed, 0);
  EXPECT_GT(past_the_box, 0);
}

}  // namespace
namespace {

TEST_F(BoxFrontTest, SizeTailIsCutShortAboveTheBand) {
  // The band's cell (the recorder's ink) starts at Y+18.7; the two-character
  // size box at Y-2.5 is 23.5 mm tall. Only a size with a tail under the band
  // is cut, and only when there is a band.
  struct Case { QString tamanho, bandeira; bool cut; };
  for (const Case& c : std::vector<Case>{
           {"5Q", "WS", true}, {"5Q", "", false}, {"36", "WS", false}, {"GG", "WS", false}}) {
    SCOPED_TRACE((c.tamanho + "/" + c.bandeira).toStdString());
    fresh();
    Args a;
    a.m_tamanho = c.tamanho;
    a.m_bandeira = c.bandeira;
    sem_preco(a);
    const PrintOp size = pictures()[3];
    ASSERT_NEAR(size.x, 2 + 20, 1e-6);
    EXPECT_NEAR(size.y, 3 - 2.5, 1e-6);
    if (!c.cut) {
      EXPECT_NEAR(size.h, 23.5, 1e-6);
      continue;
    }
    EXPECT_LE(size.y + size.h, 3 + 18.7 - 0.2 + 1e-6);
    EXPECT_GT(size.y + size.h, 3 + 18.7 - 0.2 - 23.5 / size.picture.height() - 1e-6);
    // Cut, not squeezed: the rows kept keep their scale.
    EXPECT_NEAR(size.h / size.source.height(), 23.5 / size.picture.height(), 1e-9);
  }
}

}  // namespace
