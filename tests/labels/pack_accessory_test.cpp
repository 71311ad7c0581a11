#include "logo_checks.h"
#include "pack_accessory_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include "barcodes/code128.h"
#include "labels/shared/label_pictures.h"
#include "support/logos.h"
#include "platform/picture_surface.h"

namespace {

using namespace pack_testing;
const QString CAL = "Calibri";

struct Row {
  QString text;
  double x, y;
  double size_pt;
};

void expect_rows(const std::vector<PrintOp>& texts, const std::vector<Row>& rows) {
  ASSERT_EQ(texts.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "row " << i << " " << rows[i].text.toStdString());
    EXPECT_EQ(texts[i].text, rows[i].text);
    EXPECT_NEAR(texts[i].x, rows[i].x, 1e-4);
    EXPECT_NEAR(texts[i].y, rows[i].y, 1e-4);
    EXPECT_EQ(texts[i].font, (platform::PrintFont{CAL, rows[i].size_pt, true}));
  }
}

bool dark(const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 128; }

// ---- Whole label.

TEST_F(PackAccessoryTest, LabelPrintsEveryLineInPlace) {
  Args a;
  imprime(a);
  expect_rows(texts(), {
      {"MAT-A", 3, 11.5, 12},
      {"CADARCO PRETO", 3, 17, 9},
      {"", 3, 21, 9},
      {"", 3, 25, 9},
      {"", 3, 29, 9},
      {"PACK: 10", 3, 33, 12},
      {" 1/5", 3, 38, 9},
  });
  // Logo, barcode, the blank before the turned code, the turned code, then
  // the texts above.
  ASSERT_GE(printer.ops.size(), 6u);
  EXPECT_EQ(printer.ops[2].kind, PrintOp::Picture);
  EXPECT_EQ(printer.ops[3].kind, PrintOp::Picture);
  EXPECT_EQ(printer.ops[4].kind, PrintOp::Text);
  EXPECT_EQ(printer.ops[4].text, " ");
  const PrintOp& code = printer.ops[5];
  EXPECT_EQ(code.kind, PrintOp::RotatedText);
  EXPECT_EQ(code.text, "UC0001");
  // 290 dots right of the label and 300 below it on a 203 dpi printer, the
  // label 2 mm (16 dots) right of the default margin.
  EXPECT_EQ(code.x_px, 306);
  EXPECT_EQ(code.y_px, 303);
  EXPECT_EQ(code.face, "Arial");
  EXPECT_EQ(code.height_px, -28);  // 10 pt at 203 dpi
  EXPECT_EQ(code.escapement_tenths, 4500);

  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(fonte_etiqueta, "Calibri");
  EXPECT_EQ(a.m_codbar, "UC0001");
  EXPECT_EQ(estado.coluna_atual, 2);
}

TEST_F(PackAccessoryTest, BarcodeStandsOnEndFromTheBottomWithWholeDotsPerModule) {
  for (int dpi : {203, 300, 600}) {
    for (const QString uc : {"UC0001", "12345678", "UC-ABCDEFGH-123456789"}) {
      SCOPED_TRACE(testing::Message() << uc.toStdString() << " at " << dpi << " dpi");
      testing_support::RecordingPrinter p("p", dpi);
      labels::box_front::PackAccessoryContext c = on(p);
      List1[0] = "1;CADARCO PRETO;MAT-A;" + uc + ";10";
      estado.coluna_atual = 1;
      Args a;
      labels::box_front::Imprime_40_45_2_PackAcessorio(c, a.M_TIPO, a.m_descricao,
                                                       a.m_codigomaterial, a.m_codbar, a.m_qtd,
                                                       a.m_qtepack, a.m_bandeira, "1", "1");
      const auto pics = p.of_kind(PrintOp::Picture);
      ASSERT_EQ(pics.size(), 2u);
      const PrintOp& bar = pics[1];
      // The box: 18.5 mm wide at X+21, bottom edge at Y-0.75+42, never taller
      // than 1 mm past the 42 mm.
      EXPECT_NEAR(bar.x, 23, 1e-9);
      EXPECT_NEAR(bar.w, 18.5, 1e-9);
      EXPECT_NEAR(bar.y + bar.h, 3 - 0.75 + 42, 1e-9);
      EXPECT_LT(bar.h, 43);
      const double dots_per_px = bar.h * dpi / 25.4 / bar.picture.height();
      EXPECT_NEAR(dots_per_px, std::round(dots_per_px), 1e-9);
      EXPECT_GE(std::round(dots_per_px), 1);

      // Down the middle of the bars, read upward: the modules in order, start
      // character at the bottom, after 12 rows of quiet zone.
      const QString modules = barcodes::code128_modules(uc);
      const QImage& img = bar.picture;
      ASSERT_EQ(img.height(), modules.size() + 23);
      QString read;
      for (int i = 0; i < modules.size(); ++i)
        read += dark(img, 15, img.height() - 13 - i) ? '1' : '0';
      EXPECT_EQ(read.toStdString(), modules.toStdString());
      EXPECT_TRUE(surfaces.pictacessorio2().has_picture());
    }
  }
}

// ---- Columns and volumes.

TEST_F(PackAccessoryTest, VolumesFillTwoAcrossAndSkipOtherMaterialsWithoutMovingTheColumn) {
  volumes("1", "5");  // volume 4 is another material's
  struct Place { QString volume; double x; int page; int code_x; };
  const std::vector<Place> places = {
      {" 1/5", 3, 1, 306}, {" 2/5", 45.5, 1, 651}, {" 3/5", 3, 2, 306}, {" 5/5", 45.5, 2, 651}};
  std::vector<PrintOp> volume_ops;
  for (const PrintOp& op : texts())
    if (op.text.contains('/')) volume_ops.push_back(op);
  const auto codes = turned();
  ASSERT_EQ(volume_ops.size(), places.size());
  ASSERT_EQ(codes.size(), places.size());
  for (size_t i = 0; i < places.size(); ++i) {
    SCOPED_TRACE(places[i].volume.toStdString());
    EXPECT_EQ(volume_ops[i].text, places[i].volume);
    EXPECT_NEAR(volume_ops[i].x, places[i].x, 1e-4);
    EXPECT_EQ(volume_ops[i].page, places[i].page);
    // 2 mm past the default column 1 is 16 dots past its 290; 4.5 mm past
    // column 2's 40 is 36 dots past its 615.
    EXPECT_EQ(codes[i].x_px, places[i].code_x);
    EXPECT_EQ(codes[i].page, places[i].page);
  }
  EXPECT_FALSE(has_text("PACK: 8"));
  // The second row closed a page that only starts when drawn on.
  EXPECT_EQ(estado.coluna_atual, 1);
  EXPECT_EQ(printer.of_kind(PrintOp::BeginPage).size(), 2u);
  // The window shows the last volume looked up.
  EXPECT_EQ(txtuc, "UC0005");
  EXPECT_EQ(lblqtepack, "10");
}

TEST_F(PackAccessoryTest, VolumesThatPrintNothing) {
  struct Case { const char* what; QString from, to; std::int16_t col; };
  const std::vector<Case> cases = {
      {"another material's volume", "4", "4", 2},
      {"past the order", "6", "7", 1},
      {"first above last", "3", "2", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    estado.coluna_atual = c.col;
    volumes(c.from, c.to);
    EXPECT_TRUE(printer.ops.empty());
    EXPECT_EQ(estado.coluna_atual, c.col);
    EXPECT_TRUE(dialogs.shown.empty());
  }
  // A volume that matched nothing leaves the window's fields empty.
  EXPECT_TRUE(txtuc.isEmpty());
  EXPECT_TRUE(lblqtepack.isEmpty());
}

TEST_F(PackAccessoryTest, VolumeRangeTextsConvertAsSixteenBitWholeNumbers) {
  struct Case { QString from, to; QString first; QString message; };
  const std::vector<Case> cases = {
      {"2,5", "2", " 2/5", ""},   // half to even
      {"1,5", "2", " 2/5", ""},
      {" 3 ", "3", " 3/5", ""},
      {"abc", "2", "", "13-Type mismatch"},
      {"1", "", "", "13-Type mismatch"},
      {"1", "40000", "", "6-Overflow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.toStdString() << ".." << c.to.toStdString());
    fresh();
    volumes(c.from, c.to);
    const auto t = texts();
    if (c.first.isEmpty()) {
      EXPECT_TRUE(printer.ops.empty());
    } else {
      ASSERT_FALSE(t.empty());
      EXPECT_EQ(t.back().text, c.first);
    }
    EXPECT_EQ(dialogs.texts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
  }
}

TEST_F(PackAccessoryTest, VolumeWithoutUcCodeIsReportedAndSkipped) {
  List1[1] = "2;CADARCO PRETO;MAT-A;  ;10";
  volumes("1", "3");
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "Pack 2 sem código UC");
  EXPECT_EQ(dialogs.shown[0].buttons, platform::MessageButtons::Ok);
  // Volume 3 takes the column volume 2 would have had.
  std::vector<PrintOp> volume_ops;
  for (const PrintOp& op : texts())
    if (op.text.contains('/')) volume_ops.push_back(op);
  ASSERT_EQ(volume_ops.size(), 2u);
  EXPECT_EQ(volume_ops[0].text, " 1/5");
  EXPECT_EQ(volume_ops[1].text, " 3/5");
  EXPECT_NEAR(volume_ops[1].x, 45.5, 1e-4);
  EXPECT_EQ(turned().size(), 2u);
  EXPECT_EQ(pictures().size(), 4u);
  EXPECT_EQ(estado.coluna_atual, 1);
}

// ---- Logo.

TEST_F(PackAccessoryTest, LogoChosenByExactBannerLetter) {
  struct Case { QString M_TIPO; bool brand; };
  for (const Case& c : std::vector<Case>{{"S", true}, {"s", false}, {"X", false}, {"", false}}) {
    SCOPED_TRACE(c.M_TIPO.toStdString());
    fresh();
    Args a;
    a.M_TIPO = c.M_TIPO;
    imprime(a);
    const auto pics = pictures();
    ASSERT_EQ(pics.size(), 2u);
    const PrintOp& logo = pics[0];
    const double px_per_mm = 96 / 25.4;
    if (c.brand) {
      // 300 mm of a 1200 px picture, inked all over: the box would be filled,
      // so it gives way to the bars' box at X+21, from its corner.
      EXPECT_EQ(logo.picture, pctlogo2);
      EXPECT_NEAR(logo.x, 4.5, 1e-4);
      EXPECT_NEAR(logo.y, 1, 1e-4);
      EXPECT_NEAR(logo.w / logo.h, 3.8, 1e-9);
      // By the dots each may darken, the logo's a dot more every way: the
      // bars' box from the dot X+21 falls in.
      const double dot = printer.dot_mm();
      const auto dot_at = [dot](double mm) { return std::floor(mm / dot + 1e-6) * dot; };
      const double limit = dot_at(dot_at(2 + 21) - 0.2) - dot;
      EXPECT_NEAR(logo.x + logo.w, limit, 38.0 / 4096);
      EXPECT_LE(logo.x + logo.w, limit + 1e-9);
      EXPECT_NEAR(logo.source.width(), 300 * px_per_mm, 1e-6);
    } else {
      // 355 mm asked of a 600 px picture: its width at the box's scale.
      EXPECT_EQ(logo.picture, pctlogo1);
      EXPECT_NEAR(logo.x, 4, 1e-4);
      EXPECT_NEAR(logo.y, 3, 1e-4);
      EXPECT_NEAR(logo.w, 30 * 600 / (355 * px_per_mm), 1e-4);
      EXPECT_NEAR(logo.h, 6, 1e-4);
      EXPECT_EQ(logo.source, QRectF(0, 0, 600, 80));
    }
  }
}

// A brand name set across a wide picture has ink from edge to edge of the
// logo's box, and the bars' box at X+21 reaches its rows: the bars' picture,
// pasted after it, would cover its right half. The logo gives way to the
// bars' box and quiet zones: pasted smaller from its corner, aspect kept,
// just enough to keep 0.2 mm clear. A small mark pastes where the layout
// puts it.
TEST_F(PackAccessoryTest, LogoGivesWayToTheBarsPastedAfterIt) {
  const QImage brand_name = testing_support::wordmark_logo({1200, 300});   // 317.5 mm
  const QImage retail_name = testing_support::wordmark_logo({1400, 240});  // 370 mm
  const QImage brand_mark = testing_support::stated(testing_support::banner_logo({1100, 290}), 200);
  struct Case {
    const char* name;
    int dpi;
    QString M_TIPO;
    const QImage& logo;
    QRectF box;  // the logo's box from the origin, as the layout has it
    bool gives_way;
  };
  const std::vector<Case> cases = {
      {"brand name at 203 dpi", 203, "S", brand_name, {2.5, -2, 38, 10}, true},
      {"brand name at 300 dpi", 300, "S", brand_name, {2.5, -2, 38, 10}, true},
      {"retail name at 203 dpi", 203, "X", retail_name, {2, 0, 30, 6}, true},
      {"brand mark at 203 dpi", 203, "S", brand_mark, {2.5, -2, 38 * 139.7 / 300, 10}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (c.M_TIPO == "S" ? pctlogo2 : pctlogo1) = c.logo;
    testing_support::RecordingPrinter p("p", c.dpi);
    volume_one_on(p, c.M_TIPO);
    const auto pics = p.of_kind(PrintOp::Picture);
    ASSERT_EQ(pics.size(), 2u);  // logo, bars
    const PrintOp& logo = pics[0];
    const PrintOp& bars = pics[1];
    const QRectF box = c.box.translated(2, 3);
    if (!c.gives_way) {
      EXPECT_EQ(QRectF(logo.x, logo.y, logo.w, logo.h), box);
      continue;
    }
    // The bars' box, and 10 modules of quiet zone above and below the bars.
    const QRectF bars_box(bars.x, bars.y, bars.w, bars.h);
    const QRectF dark = labels::shared::picture_ink_rows(bars.picture, bars_box)
                            .as_pasted(p.dot_mm())
                            .box();
    const double module = bars.h / bars.picture.height();
    logo_testing::expect_just_clear_of(logo, box,
                                       labels::shared::InkRows::solid(bars_box.united(
                                           dark.adjusted(0, -10 * module, 0, 10 * module))),
                                       p.dot_mm());
  }
}

// ---- Description.

// The description takes the four rows above "PACK: n" (Y+14 to Y+26), every
// word of it: one that needs more rows is condensed, all its lines by one
// factor, as little as makes it fit, down to kDescriptionFloor. The label's
// other texts keep their places.
TEST_F(PackAccessoryTest, DescriptionKeepsToTheRowsAbovePackCondensedByOneFactor) {
  struct Case {
    const char* what;
    QString descricao, cleaned;
    std::vector<QString> rows;  // the four printed, trimmed
    double scale;               // of every line that fits its width
  };
  // 25 mm holds 15 characters of 9 pt bold, the trailing blank included.
  const double char_mm = 9 * 25.4 / 72 / 2;
  const std::vector<Case> cases = {
      {"break inside a word joins it", "CADARCO\r\nPRETO", "CADARCOPRETO",
       {"CADARCOPRETO", "", "", ""}, 1},
      {"break beside a blank keeps the words apart", "CADARCO \nPRETO", "CADARCO PRETO",
       {"CADARCO PRETO", "", "", ""}, 1},
      {"two blanks printed", "CADARCO  PRETO", "CADARCO  PRETO", {"CADARCO  PRETO", "", "", ""}, 1},
      {"four lines as they stand", "AAAAAAAAAA BBBBBBBBBB CCCCCCCCCC DDDDDDDDDD",
       "AAAAAAAAAA BBBBBBBBBB CCCCCCCCCC DDDDDDDDDD",
       {"AAAAAAAAAA", "BBBBBBBBBB", "CCCCCCCCCC", "DDDDDDDDDD"}, 1},
      {"five lines: two words a line, 22 characters in 25 mm",
       "AAAAAAAAAA BBBBBBBBBB CCCCCCCCCC DDDDDDDDDD EEEEEEEEEE",
       "AAAAAAAAAA BBBBBBBBBB CCCCCCCCCC DDDDDDDDDD EEEEEEEEEE",
       {"AAAAAAAAAA BBBBBBBBBB", "CCCCCCCCCC DDDDDDDDDD", "EEEEEEEEEE", ""}, 25 / (22 * char_mm)},
      {"an ordinary long description: 20 characters in 25 mm",
       "MEIA CANO ALTO ESPORTIVA COMPRESSÃO GRADUADA TAMANHO ÚNICO",
       "MEIA CANO ALTO ESPORTIVA COMPRESSÃO GRADUADA TAMANHO ÚNICO",
       {"MEIA CANO ALTO", "ESPORTIVA", "COMPRESSÃO GRADUADA", "TAMANHO ÚNICO"}, 25 / (20 * char_mm)},
      // A word wider than the line is condensed with the rest to the width.
      {"over-wide word: 21 characters in 25 mm", "CADARCO ENCERADOREDONDOPRETO 120CM",
       "CADARCO ENCERADOREDONDOPRETO 120CM", {"CADARCO", "ENCERADOREDONDOPRETO", "120CM", ""},
       25 / (21 * char_mm)},
      {"over-wide word in a five-line description: 25 characters in 25 mm",
       "AAAAAAAAAA BBBBBBBBBB CCCCCCCCCC DDDDDDDDDD EEEEEEEEEEEEEEEEEEEEEEEE",
       "AAAAAAAAAA BBBBBBBBBB CCCCCCCCCC DDDDDDDDDD EEEEEEEEEEEEEEEEEEEEEEEE",
       {"AAAAAAAAAA BBBBBBBBBB", "CCCCCCCCCC DDDDDDDDDD", "EEEEEEEEEEEEEEEEEEEEEEEE", ""},
       25 / (25 * char_mm)},
      {"empty description", "", "", {"", "", "", ""}, 1},
      {"line breaks only", "\r\n", "", {"", "", "", ""}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    Args a;
    a.m_descricao = c.descricao;
    imprime(a);
    EXPECT_EQ(a.m_descricao, c.cleaned);
    EXPECT_EQ(description(), c.rows);
    const auto t = texts();
    ASSERT_EQ(t.size(), 7u);
    EXPECT_EQ(t[0].text, "MAT-A");
    EXPECT_NEAR(t[0].y, 3 + 8.5, 1e-4);
    for (int i = 0; i < 4; ++i) {
      const PrintOp& row = t[1 + i];
      EXPECT_NEAR(row.x, 3, 1e-4);
      EXPECT_NEAR(row.y, 3 + 14 + 4 * i, 1e-4);
      if (row.text.isEmpty()) continue;
      if (row.text.size() * char_mm * c.scale <= 25) {
        EXPECT_NEAR(row.x_scale, c.scale, 1e-4) << row.text.toStdString();
      } else {
        EXPECT_LT(row.x_scale, c.scale) << "over-wide: narrowed short of the bars";
      }
    }
    EXPECT_EQ(t[5].text, "PACK: 10");
    EXPECT_NEAR(t[5].y, 3 + 30, 1e-4);
    EXPECT_EQ(t[6].text, " 1/5");
    EXPECT_NEAR(t[6].y, 3 + 35, 1e-4);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(estado.coluna_atual, 2);
  }
}

// Below the floor no word is dropped either: the label stops after its
// material code with the error of a description that has no room, and the
// column stays. The print run refuses such a description before it starts.
TEST_F(PackAccessoryTest, DescriptionPastTheFloorStopsTheLabel) {
  Args a;
  // Nine words of a line each at 25 mm; two a line take five rows, three
  // take 33 characters, condensed below 60 %.
  a.m_descricao = "AAAAAAAAAA BBBBBBBBBB CCCCCCCCCC DDDDDDDDDD EEEEEEEEEE FFFFFFFFFF "
                  "GGGGGGGGGG HHHHHHHHHH IIIIIIIIII";
  a.volFinal = "2";
  imprime(a);
  EXPECT_EQ(dialogs.texts(), QStringList{"9-Subscript out of range"});
  const auto t = texts();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].text, "MAT-A");
  EXPECT_EQ(estado.coluna_atual, 1);

  // A word that at 60 % would still be wider than 25 mm: 27 characters are
  // 42.9 mm, 26 (41.3 mm) would do.
  fresh();
  a.m_descricao = "CADARCO " + QString(26, 'E') + " PRETO";
  imprime(a);
  EXPECT_EQ(dialogs.texts(), QStringList{"9-Subscript out of range"});
  ASSERT_EQ(texts().size(), 1u);
  EXPECT_EQ(estado.coluna_atual, 1);
}

TEST_F(PackAccessoryTest, PositionOptionSetsWidthAndCodeSize) {
  // 17 characters: over 25 mm, under 30 mm.
  const QString desc = "ABCDEFGH IJKLMNO";
  struct Case {
    const char* what;
    bool chklog;
    QString txtmax, txtmax_after;
    double code_pt;
    std::vector<QString> lines;
  };
  const std::vector<QString> two = {"ABCDEFGH", "IJKLMNO", "", ""};
  const std::vector<QString> one = {"ABCDEFGH IJKLMNO", "", "", ""};
  const std::vector<Case> cases = {
      {"unticked: 25 mm, box untouched", false, "abc", "abc", 12, two},
      {"unticked ignores a wide box", false, "30", "30", 12, two},
      {"ticked, no number: 25 written back", true, "abc", "25", 10, two},
      {"ticked, 30", true, "30", "30", 10, one},
      {"ticked, 30,5 to even 30", true, "30,5", "30,5", 10, one},
      {"ticked, 0 is 25", true, "0", "0", 10, two},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    ctx.chklog = c.chklog;
    txtmax = c.txtmax;
    Args a;
    a.m_descricao = desc;
    imprime(a);
    EXPECT_EQ(txtmax, c.txtmax_after);
    const auto t = texts();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t[0].text, "MAT-A");
    EXPECT_EQ(t[0].font.size_pt, c.code_pt);
    EXPECT_EQ(description(), c.lines);
  }
}

// ---- Room: the texts beside the standing bars stop short of them.

TEST_F(PackAccessoryTest, TextsLeftOfTheBarsAreNarrowedShortOfThem) {
  ctx.chklog = true;
  txtmax = "60";  // description lines as wide as the option allows
  List1[0] = "1;CADARCO PRETO;MAT-A;UC0001;" + QString(30, '9');
  Args a;
  a.m_codigomaterial = QString(40, 'M');
  a.m_descricao = QString(30, 'D') + " " + QString(20, 'E');
  imprime(a);
  ASSERT_TRUE(dialogs.shown.empty());
  const auto pics = pictures();
  const PrintOp& bars = pics.back();  // the standing Code 128, pasted last
  ASSERT_NEAR(bars.x, 2 + 21, 1e-4);
  int first_dark = bars.picture.width();
  for (int y = 0; y < bars.picture.height(); ++y)
    for (int x = 0; x < first_dark; ++x)
      if (qGray(bars.picture.pixel(x, y)) < 128) first_dark = x;
  const double bars_left = bars.x + first_dark * bars.w / bars.picture.width();
  const auto t = texts();
  ASSERT_EQ(t.size(), 7u);
  for (const PrintOp& op : t) {
    SCOPED_TRACE(op.text.toStdString());
    const double end = op.x + op.text.size() * op.font.size_pt * 25.4 / 72 / 2 * op.x_scale;
    EXPECT_LE(end, bars_left - 0.2 + 1e-9);
  }
  EXPECT_LT(t[0].x_scale, 1);  // the material code
  EXPECT_EQ(t[6].x_scale, 1);  // the volume, short enough as it is
}

// ---- Turned code text.

// The PDF positions are a PDF printer's dots: 1850 of 600 dpi lie 33.8 mm
// into the label at 44.5 mm.
TEST_F(PackAccessoryTest, TurnedCodeUntrimmedAtItsPlaceWithBoxesWrittenBack) {
  testing_support::RecordingPrinter p("p", 600);
  labels::box_front::PackAccessoryContext c = on(p);
  c.chkpdf = true;
  txtuc = " UC01 ";
  labels::box_front::printCodeUC(c, 44.5f, 3, 2);
  const auto codes = p.of_kind(PrintOp::RotatedText);
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0].text, " UC01 ");
  EXPECT_EQ(codes[0].x_px, 1850);
  EXPECT_EQ(codes[0].y_px, 900);
  EXPECT_EQ(txtx2, "1850");
  EXPECT_EQ(txty1, "900");
  EXPECT_TRUE(txtx1.isEmpty());
}

TEST_F(PackAccessoryTest, TurnedCodeFontHeightFollowsThePrinterResolution) {
  for (const auto& [dpi, height] : std::vector<std::pair<int, int>>{{203, -28}, {300, -42}, {600, -83}}) {
    SCOPED_TRACE(dpi);
    testing_support::RecordingPrinter p("p", dpi);
    labels::box_front::PackAccessoryContext c = on(p);
    labels::box_front::printCodeUC(c, 2, 3, 1);
    ASSERT_EQ(p.of_kind(PrintOp::RotatedText).size(), 1u);
    EXPECT_EQ(p.of_kind(PrintOp::RotatedText)[0].height_px, height);
  }
}

// A long code keeps its reference point and height and is condensed along
// its run, short of the label's top (the page's) and of a logo standing in its
// path; an ordinary one prints as it stands. The logo gives way to the bars'
// box and quiet zones where they reach its rows, and stands in the code's
// path only above short bars. The recorder's run is half a character height
// per character.
TEST_F(PackAccessoryTest, TurnedCodeCondensedAlongItsRunToStayOnItsLabel) {
  struct Case {
    int dpi;
    QString uc;
    QString M_TIPO;
    bool logo_in_path;  // the logo's box shares the text's columns, above it
    bool condensed;
  };
  const QString digits = QString("1234567890").repeated(4);
  const std::vector<Case> cases = {
      {203, "UC0001", "X", false, false},
      {203, "UC0001", "S", false, false},  // beside bars that reach its rows
      {300, "UC0001", "X", false, false},
      {300, "UC0001", "S", false, false},
      {203, digits.left(19), "X", false, false},  // 266 dots of 303: fits below the top
      {203, digits.left(25), "X", false, true},
      {203, digits.left(16), "S", false, false},  // the logo ends above the bars' quiet zone
      {300, digits.left(19), "X", false, false},  // the same room at 300 dpi
      {300, digits.left(25), "X", false, true},
      {300, digits.left(40), "S", true, true},  // above bars too short to reach it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.uc.size() << " characters, banner " << c.M_TIPO.toStdString()
                                    << " at " << c.dpi << " dpi");
    testing_support::RecordingPrinter p("p", c.dpi);
    List1[0] = "1;CADARCO PRETO;MAT-A;" + c.uc + ";10";
    volume_one_on(p, c.M_TIPO);
    ASSERT_TRUE(dialogs.shown.empty());
    const auto codes = p.of_kind(PrintOp::RotatedText);
    ASSERT_EQ(codes.size(), 1u);
    const PrintOp& code = codes[0];
    // Where it was put, at its height, whatever its length: (306, 303) dots
    // of a 203 dpi printer, the same place in the dots of a 300 dpi one.
    EXPECT_EQ(code.text, c.uc);
    EXPECT_EQ(code.x_px, c.dpi == 203 ? 306 : 452);
    EXPECT_EQ(code.y_px, c.dpi == 203 ? 303 : 448);
    EXPECT_EQ(code.height_px, c.dpi == 203 ? -28 : -42);
    EXPECT_EQ(code.escapement_tenths, 4500);

    const double mm_per_dot = 25.4 / c.dpi;
    const int em = -code.height_px;
    const double top = (code.y_px - c.uc.size() * em * 0.5 * code.x_scale) * mm_per_dot;
    const double left = code.x_px * mm_per_dot, right = (code.x_px + em) * mm_per_dot;
    const PrintOp logo = p.of_kind(PrintOp::Picture)[0];
    const bool in_path = logo.x < right + 0.2 && left < logo.x + logo.w;
    ASSERT_EQ(in_path, c.logo_in_path);
    // The logo's ink by the dots it may darken: to the end of the dot its
    // foot falls in, and one more (it may print a dot from its place).
    const double logo_foot =
        std::ceil((logo.y + logo.h) / mm_per_dot - 1e-6) * mm_per_dot + mm_per_dot;
    const double limit = (in_path ? logo_foot : 0) + 0.2;
    EXPECT_GE(top, limit - 1e-9);
    if (c.condensed) {
      EXPECT_LT(code.x_scale, 1);
      EXPECT_NEAR(top, limit, 1e-9);  // condensed just enough
    } else {
      EXPECT_EQ(code.x_scale, 1);
    }
  }
}

// Whatever the resolution, margins, column and option, the code's reference
// point is where code_uc_position puts it, and its cell's depth (one
// character height in the recorder) ends short of its label's right edge:
// as it stands where it fits, else condensed across just that far. At the
// default margins the column-2 place is 0.67 mm further right on its label
// than column 1's.
TEST_F(PackAccessoryTest, TurnedCodeCondensedAcrossShortOfItsLabelsRightEdge) {
  struct Margins {
    float col1, col2, top;
  };
  enum Option { None, Position, Pdf };
  const Margins margins[] = {{0, 40, 3}, {5, 45, 5}, {-2, 38, 1}};
  for (const int dpi : {203, 300, 600}) {
    for (const Margins& m : margins) {
      for (const Option option : {None, Position, Pdf}) {
        for (const std::int16_t column : {1, 2}) {
          const float X = column == 1 ? m.col1 : m.col2;
          SCOPED_TRACE(testing::Message() << dpi << " dpi, margins " << m.col1 << "/" << m.col2
                                          << "/" << m.top << ", option " << option << ", column "
                                          << column);
          testing_support::RecordingPrinter p("p", dpi);
          labels::box_front::PackAccessoryContext c = on(p);
          c.chklog = option == Position;
          c.chkpdf = option == Pdf;
          const auto dots = [dpi](double mm) { return QString::number(qRound(mm * dpi / 25.4)); };
          // The PDF boxes 36.5 mm into each label: its far side past the edge.
          txtx1 = dots(m.col1 + 36.5);
          txtx2 = dots(m.col2 + 36.5);
          txty1 = dots(m.top + 38);
          txt190 = "290";
          txt190a = "620";
          txtuc = "UC0001";
          labels::box_front::printCodeUC(c, X, m.top, column);
          const auto codes = p.of_kind(PrintOp::RotatedText);
          ASSERT_EQ(codes.size(), 1u);
          const PrintOp& code = codes[0];
          QString x1 = txtx1, x2 = txtx2, y1 = txty1, p1 = txt190, p2 = txt190a;
          const labels::box_front::PixelPoint at = labels::box_front::code_uc_position(
              X, m.top, column, c.chkpdf, c.chklog, {x1, x2, y1, p1, p2}, dpi);
          EXPECT_EQ(code.x_px, at.x);
          EXPECT_EQ(code.y_px, at.y);
          EXPECT_EQ(code.x_scale, 1);
          const double mm_per_dot = 25.4 / dpi, em = -code.height_px;
          const double edge = X + 40 - 0.2;
          const double as_it_stands = (code.x_px + em) * mm_per_dot;
          const double far_side = (code.x_px + em * code.across_scale) * mm_per_dot;
          if (as_it_stands <= edge) {
            EXPECT_EQ(code.across_scale, 1);
          } else {
            EXPECT_GT(code.across_scale, 0);
            EXPECT_NEAR(far_side, edge, 1e-9);
          }
          if (option == None && m.col1 == 0 && dpi == 203) EXPECT_EQ(code.across_scale < 1, column == 2);
        }
      }
    }
  }
}

// The turned code gives way to the ink above it in its own columns, not to a
// box: a brand logo where the layout's box would put it whole, inked only in
// its left half, lets a code that the whole box would stop print at its full
// run.
TEST_F(PackAccessoryTest, TurnedCodeGivesWayOnlyToLogoInkInItsColumns) {
  for (const bool left_half_only : {false, true}) {
    SCOPED_TRACE(left_half_only ? "ink in the left half" : "ink everywhere");
    pctlogo2 = logo({1200, 100});
    if (left_half_only) QPainter(&pctlogo2).fillRect(600, 0, 600, 100, Qt::white);
    testing_support::RecordingPrinter p("p", 203);
    labels::box_front::PackAccessoryContext cx = on(p);
    txtuc = "1234567890123456";
    const labels::shared::InkRows ink =
        labels::shared::paste_logo_clear_of(p, pctlogo2, 2 + 2.5, 3 - 2, 38, 10, 300, 50, {});
    labels::box_front::printCodeUC(cx, 2, 3, 1, {ink});
    const auto codes = p.of_kind(PrintOp::RotatedText);
    ASSERT_EQ(codes.size(), 1u);
    if (left_half_only)
      EXPECT_EQ(codes[0].x_scale, 1);
    else
      EXPECT_LT(codes[0].x_scale, 1);
  }
}

// ---- Errors: the call stops, a positive number is shown, the run goes on.

TEST_F(PackAccessoryTest, ErrorStopsTheCallWhereItHappened) {
  struct Case {
    const char* what;
    QString uc;
    QString txt190;
    QString txtmax;
    QString message;
    size_t pictures;
    bool turned, code_line;
  };
  const std::vector<Case> cases = {
      {"position box past 16 bits: after the barcode", "UC0001", "40000", "25", "6-Overflow", 2,
       false, false},
      {"width box past 16 bits: after the material code", "UC0001", "290", "40000", "6-Overflow",
       2, true, true},
      {"code the drawer cannot carry: before the logo, which keeps clear of its bars",
       "UCÇ01", "290", "25", "9-Subscript out of range", 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    ctx.chklog = true;
    txt190 = c.txt190;
    txtmax = c.txtmax;
    List1[0] = "1;CADARCO PRETO;MAT-A;" + c.uc + ";10";
    volumes("1", "2");
    EXPECT_EQ(dialogs.texts(), QStringList{c.message});
    EXPECT_EQ(pictures().size(), c.pictures);
    EXPECT_EQ(turned().size(), c.turned ? 1u : 0u);
    EXPECT_EQ(has_text("MAT-A"), c.code_line);
    // Nothing after it: no description, no PACK line, no volume 2.
    EXPECT_FALSE(has_text("CADARCO PRETO"));
    EXPECT_FALSE(has_text(" 2/5"));
    EXPECT_EQ(estado.coluna_atual, 1);
  }
}

// ---- Erro.log.

TEST_F(PackAccessoryTest, ErroLogEmptiedOnlyWhenARegularFileAndNeverStopsTheRun) {
  const QString log = folder.file("Erro.log");
  {
    SCOPED_TRACE("existing file emptied");
    folder.write("Erro.log", "old errors\r\n");
    fresh();
    ctx.chklog = true;
    volumes("1", "1");
    EXPECT_TRUE(QFileInfo(log).isFile());
    EXPECT_EQ(QFileInfo(log).size(), 0);
    EXPECT_EQ(texts().size(), 7u);
  }
  {
    SCOPED_TRACE("missing file created, also when no label prints");
    QFile::remove(log);
    fresh();
    volumes("3", "2");
    EXPECT_TRUE(QFileInfo(log).isFile());
    EXPECT_EQ(QFileInfo(log).size(), 0);
  }
  {
    SCOPED_TRACE("unticked: not touched");
    folder.write("Erro.log", "kept");
    fresh();
    ctx.chklog = false;
    volumes("1", "1");
    EXPECT_EQ(folder.read("Erro.log"), "kept");
  }
  {
    SCOPED_TRACE("a link is not followed");
    QFile::remove(log);
    folder.write("elsewhere.txt", "not ours");
    ASSERT_TRUE(QFile::link(folder.file("elsewhere.txt"), log));
    fresh();
    ctx.chklog = true;
    volumes("1", "1");
    EXPECT_EQ(folder.read("elsewhere.txt"), "not ours");
    EXPECT_TRUE(QFileInfo(log).isSymLink());
    EXPECT_EQ(texts().size(), 7u);
    EXPECT_TRUE(dialogs.shown.empty());
  }
  {
    SCOPED_TRACE("a folder in its place is left alone");
    QFile::remove(log);
    ASSERT_TRUE(QDir(folder.path()).mkdir("Erro.log"));
    fresh();
    volumes("1", "1");
    EXPECT_TRUE(QFileInfo(log).isDir());
    EXPECT_EQ(texts().size(), 7u);
    EXPECT_TRUE(dialogs.shown.empty());
  }
  {
    SCOPED_TRACE("a program folder where no file can be made");
    folder.write("plain", "x");
    ctx.program_folder = folder.file("plain");  // a file, not a folder
    fresh();
    volumes("1", "2");
    EXPECT_EQ(texts().size(), 14u);
    EXPECT_TRUE(dialogs.shown.empty());
  }
}

}  // namespace
