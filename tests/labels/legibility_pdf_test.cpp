// The cases where order data used to push a text over its neighbour or off its
// label, or condensed it for no reason, rendered to PDF through the Qt backend
// with the substituted fonts and read back: word boxes from pdftotext, the
// page rendered by Ghostscript once without its text and once with its text
// alone (a dot dark in both is text over a picture), and each element's ink
// drawn apart as it goes to the PDF (support/ink_check.h), with the factor
// each text was condensed by.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>

#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "labels/box_front/box_front.h"
#include "labels/box_front/box_front_pictures.h"
#include "labels/box_front/pack_accessory.h"
#include "labels/shared/label_ink.h"
#include "labels/small/small_labels.h"
#include "platform/qt_print_surface.h"
#include "support/doubles.h"
#include "support/ink_check.h"
#include "support/logos.h"

namespace {

constexpr int kDpi = 300;

struct Word {
  QString text;
  QRectF box_mm;
};

std::vector<Word> words(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-bbox", pdf, "-"});
  EXPECT_TRUE(p.waitForFinished(60000));
  std::vector<Word> out;
  QXmlStreamReader xml(p.readAllStandardOutput());
  const double mm = 25.4 / 72;
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"word") {
      const auto a = xml.attributes();
      const QRectF box(QPointF(a.value("xMin").toDouble() * mm, a.value("yMin").toDouble() * mm),
                       QPointF(a.value("xMax").toDouble() * mm, a.value("yMax").toDouble() * mm));
      out.push_back({xml.readElementText(), box});
    }
  }
  return out;
}

std::optional<Word> word(const std::vector<Word>& all, const QString& text) {
  for (const Word& w : all)
    if (w.text == text) return w;
  return std::nullopt;
}

QImage ghostscript(const QString& pdf, const QStringList& filters) {
  QTemporaryDir dir;
  const QString png = dir.filePath("page.png");
  QProcess gs;
  gs.start("gs", QStringList{"-q", "-dNOPAUSE", "-dBATCH", "-sDEVICE=pnggray",
                             QString("-r%1").arg(kDpi), "-dGraphicsAlphaBits=1",
                             "-dTextAlphaBits=1", "-o", png} +
                     filters + QStringList{pdf});
  EXPECT_TRUE(gs.waitForFinished(60000));
  return QImage(png).convertToFormat(QImage::Format_Grayscale8);
}

bool dark(const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 128; }

using labels::shared::InkRows;
using testing_support::sweep::InkFinding;
using testing_support::sweep::InkSurface;
using testing_support::sweep::TextInk;

// One page as its elements' ink: each text's dots and factor, the pictures
// and rules, and every place where a text's ink meets other ink.
struct Inked {
  std::vector<TextInk> texts;
  std::vector<testing_support::sweep::ShapeInk> shapes;
  std::vector<InkFinding> findings;

  const TextInk& text(const QString& t) const {
    const std::string name = "text \"" + t.toStdString() + "\"";
    for (const TextInk& k : texts)
      if (k.what.find(name) != std::string::npos) return k;
    ADD_FAILURE() << "no text " << t.toStdString();
    static const TextInk none;
    return none;
  }
};

int leftmost(const TextInk& t) {
  int x = INT_MAX;
  for (const QPoint& p : t.dots) x = std::min(x, p.x());
  return x;
}
int rightmost(const TextInk& t) {
  int x = INT_MIN;
  for (const QPoint& p : t.dots) x = std::max(x, p.x());
  return x;
}

class LegibilityPdf : public ::testing::Test {
 protected:
  LegibilityPdf() {
    estado.margem_oculta_col1 = 3;
    estado.margem_oculta_col2 = 45;
    estado.margem_oculta_topo = 3;
    estado.coluna_atual = 1;
    logo.fill(Qt::black);
  }
  QString pdf() const { return dir.filePath("labels.pdf"); }
  // The first page drawn by draw(), through the ink layers to a PDF.
  template <typename Draw>
  Inked inked(int page_h_twips, Draw&& draw, int dpi = kDpi) {
    testing_support::page_ink::PageInkSurface out(dir.filePath("inked.pdf"), dpi,
                                                  testing_support::sweep::ink_reading(dpi));
    InkSurface ink(out, {{0, 0}});
    ink.set_page_size_twips(9000, page_h_twips);
    draw(ink);
    EXPECT_TRUE(ink.read_back());
    if (ink.pages().empty()) return {};
    const testing_support::sweep::InkPage& page = ink.pages()[0];
    return {page.texts, page.shape_list, check_ink(page, {page.shapes.rect()}, {})};
  }
  labels::box_front::BoxFrontContext box_front(platform::PrintSurface& p, const QImage& brand,
                                                testing_support::ScriptedDialogs& dialogs) {
    estado.margem_fc_col1 = 3;
    estado.margem_fc_col2 = 45;
    estado.margem_fc_topo = 3;
    estado.coluna_atual = 1;
    return {p,     estado, fonte,    1.1f,      surfaces.Picture1(), surfaces.pictureReferencia(),
            surfaces.pictureNumero(), logo, brand, txtbarra, QString(), QString(), dialogs};
  }
  std::unique_ptr<platform::QtPrintSurface> printer(int page_h_twips) {
    auto p = platform::QtPrintSurface::for_pdf(pdf(), kDpi);
    p->set_page_size_twips(9000, page_h_twips);
    return p;
  }
  labels::small::SmallLabelContext context(platform::PrintSurface& p) {
    return {p,        estado, fonte, 1.1f, surfaces.Picture1(), txtbarra, logo, logo,
            logo,     logo,   logo,  logo, "Couro",             "",       ""};
  }

  QTemporaryDir dir;
  labels::shared::PrintState estado;
  QString fonte, txtbarra;
  labels::box_front::BoxFrontSurfaces surfaces;
  QImage logo{600, 80, QImage::Format_RGB32};  // 96 dpi: 11.6 mm of the 22 mm box
};

// The findings that name a text.
std::vector<InkFinding> findings_of(const Inked& page, const QString& t) {
  const std::string name = "text \"" + t.toStdString() + "\"";
  std::vector<InkFinding> out;
  for (const InkFinding& f : page.findings)
    if (f.first.find(name) != std::string::npos || f.second.find(name) != std::string::npos)
      out.push_back(f);
  return out;
}

TEST_F(LegibilityPdf, HiddenColourMovedUpClearsTheReference) {
  const QString cor = "AZUL MARINHO ESCURO METALIZADO";
  const Inked page = inked(1165, [&](platform::PrintSurface& p) {
    auto ctx = context(p);
    labels::small::Imprime_Oculta_40_20_2(ctx, "X", "TENIS", "234", "4001234", "7891234567895",
                                          "38", 1, cor);
  });
  const auto met = findings_of(page, cor);
  EXPECT_TRUE(met.empty()) << met.front().first << " / " << met.front().second;
  EXPECT_LT(page.text(cor).factor, 1);  // it would reach the reference's ink
}

// The accessory's whole part stands above line 1 of the description; only
// its comma's tail reaches the line's rows. A line gives way to that tail
// alone: an ordinary one, ending before it, keeps its width.
TEST_F(LegibilityPdf, AccessoryLineOneGivesWayOnlyToTheCommaInItsRows) {
  struct Case {
    QString descricao, preco;
    bool full_width;
  };
  const std::vector<Case> cases = {
      {"CARTEIRA FEMININA PRETO", "12,90", true},
      {"CARTEIRA FEMININA PRETO", "129,90", true},
      {"CARTEIRA FEMININA PRETO", "0,00", true},
      {"CARTEIRA FEMININA COURO LEGITIMO PRETO", "129,90", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.descricao + " / " + c.preco).toStdString());
    const Inked page = inked(1200, [&](platform::PrintSurface& p) {
      auto ctx = context(p);
      labels::small::Imprime_Acessorio_40_20_2(ctx, "X", c.descricao, "234", "4001234",
                                               "7891234567895", "", c.preco, 1, "B", "23", "");
    });
    const TextInk& line = page.text(c.descricao);
    const auto met = findings_of(page, c.descricao);
    EXPECT_TRUE(met.empty()) << met.front().first << " / " << met.front().second;
    EXPECT_EQ(line.factor == 1, c.full_width) << line.factor;
    if (!c.full_width) {
      // Narrowed short of the comma, not of the whole part's digits: its ink
      // runs on under them.
      const QString inteiro = c.preco.left(c.preco.indexOf(',') + 1);
      EXPECT_GT(rightmost(line), leftmost(page.text(inteiro)));
    }
  }
}

// The accessory's description lines under a price of 1 to 4 digits. An
// accent of line 1 lies in rows of its own, below the whole part's digits;
// the line ends short of the comma, whose tail alone reaches its rows: it
// keeps its width.
TEST_F(LegibilityPdf, AccessoryLinesBesidePricesOfOneToFourDigitsKeepTheirWidth) {
  const QString descricoes[] = {"PRETO ALGODÃO VERMELHO COURO LEGÍTIMO CARTEIRA",
                                "MOCHILA INFANTIL CAMURÇA COURO LEGÍTIMO AZUL MARINHO"};
  for (const int dpi : {203, 300}) {
    for (const QString& preco : {"9,90", "59,90", "129,90", "1.299,90"}) {
      for (const QString& descricao : descricoes) {
        SCOPED_TRACE((QString::number(dpi) + " dpi, " + preco + ": " + descricao).toStdString());
        const Inked page = inked(
            1200,
            [&](platform::PrintSurface& p) {
              auto ctx = context(p);
              labels::small::Imprime_Acessorio_40_20_2(ctx, "X", descricao, "234", "4001234",
                                                       "7891234567895", "", preco, 1, "B", "23",
                                                       "");
            },
            dpi);
        // Lines 1 and 2 at y 7.1 and 8.7 from the label's origin (3 mm down).
        int lines = 0;
        for (const TextInk& t : page.texts) {
          if (t.what.find("5 pt bold") == std::string::npos ||
              t.what.find(", +10.1) mm") == std::string::npos &&
                  t.what.find(", +11.7) mm") == std::string::npos)
            continue;
          ++lines;
          EXPECT_EQ(t.factor, 1) << t.what;
        }
        EXPECT_EQ(lines, 2);
        for (const InkFinding& f : page.findings) ADD_FAILURE() << f.first << " / " << f.second;
      }
    }
  }
}

// Each printer row's ink of a text as it printed (condensed by factor about
// x), for the least gap across to another's in the rows both have ink in.
InkRows printed_ink(platform::PrintSurface& p, const QString& font, double pt, bool bold,
                    double x, double y, const QString& text, double factor) {
  p.set_font(font, pt, bold);
  return p.text_ink_rows_at(x, y, text, factor);
}

double least_gap_in_shared_rows(const InkRows& left, const InkRows& right, double dot_mm) {
  const InkRows a = left.in_dot_rows(dot_mm), b = right.in_dot_rows(dot_mm);
  double gap = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < a.rows.size(); ++i) {
    const long j = std::lround((a.top_mm - b.top_mm) / dot_mm) + static_cast<long>(i);
    if (j < 0 || j >= static_cast<long>(b.rows.size())) continue;
    if (!a.rows[i].blank() && !b.rows[j].blank())
      gap = std::min(gap, b.rows[j].left - a.rows[i].right);
  }
  return gap;
}

// A hidden label's and a tag's line 2 long enough to reach the reference
// beside it: narrowed to end 0.2 mm short of the reference's ink in the
// printer rows they share, give or take the dots its last glyph lands on,
// its ink nowhere on the reference's, and alike at 203, 300 and 600 dpi.
TEST_F(LegibilityPdf, HiddenAndTagLinesReachingTheReferenceEndJustClearOfIt) {
  const QString descricao = "BOTA CANO CURTO FEMININA SAPATILHA SANDALIA ALGODÃO CURTO CANO";
  const QString linha2 = "SAPATILHA SANDALIA ALGODÃO CURTO CANO";
  estado.margem_col1_tag = 5;
  estado.margem_col2_tag = 108;
  estado.margem_sup_tag = 10;
  estado.margem_col1_picto = 25;
  estado.margem_col2_picto = 128;
  estado.margem_sup_picto = 30;
  struct Layout {
    const char* name;
    double x, y;  // the label's origin
    int page_h_twips;
    std::function<void(labels::small::SmallLabelContext&)> draw;
  };
  const Layout layouts[] = {
      {"hidden", 3 + 2.3, 3, 1165,
       [&](auto& ctx) {
         labels::small::Imprime_Oculta_40_20_2(ctx, "X", descricao, "888", "4001234",
                                               "7891234567895", "38", 1, "PRETO");
       }},
      {"tag", 5, 10, 8000,
       [&](auto& ctx) {
         labels::small::Imprime_Tag(ctx, descricao, "888", "4001234", "7891234567895", "38", 1,
                                    "PRETO");
       }},
  };
  for (const Layout& l : layouts) {
    std::vector<double> ends;  // where line 2's ink ends, by resolution
    for (const int dpi : {203, 300, 600}) {
      SCOPED_TRACE(testing::Message() << l.name << " at " << dpi << " dpi");
      estado.coluna_atual = 1;
      const Inked page = inked(
          l.page_h_twips,
          [&](platform::PrintSurface& p) {
            auto ctx = context(p);
            l.draw(ctx);
          },
          dpi);
      const double factor = page.text(linha2).factor;
      EXPECT_LT(factor, 1);
      for (const InkFinding& f : findings_of(page, linha2)) ADD_FAILURE() << f.first << " / " << f.second;
      auto p = platform::QtPrintSurface::for_pdf(dir.filePath("measure.pdf"), dpi);
      const InkRows line = printed_ink(*p, "Franklin Gothic Medium", 6, false, l.x + 0.5,
                                       l.y + 2.4, linha2, factor);
      const InkRows reference =
          printed_ink(*p, "Calibri", 20, true, l.x + 28, l.y - 1, "888", 1);
      // Clear, and by no more than the dots the printer can take from it.
      const double gap = least_gap_in_shared_rows(line, reference, 25.4 / dpi);
      EXPECT_GE(gap, 0.2 - 1e-9);
      EXPECT_LT(gap, 0.2 + 2 * 25.4 / dpi);
      ends.push_back(line.box().right());
    }
    for (const double end : ends) EXPECT_NEAR(end, ends.front(), 2 * 25.4 / 203) << l.name;
  }
}

TEST_F(LegibilityPdf, AccessoryPriceClearsTheLogoAndItsDigitsStayOnTheLabel) {
  // The run's stock, 3 mm from the top when the settings give no margin.
  auto p = printer(1200);
  auto ctx = context(*p);
  labels::small::Imprime_Acessorio_40_20_2(ctx, "X", "CINTO COURO LEGITIMO PRETO FIVELA", "234",
                                           "4001234", "7891234567895", "", "1234,56", 2, "B",
                                           "23", "");
  ASSERT_TRUE(p->end_doc());
  const QImage pictures = ghostscript(pdf(), {"-dFILTERTEXT"});
  const QImage text = ghostscript(pdf(), {"-dFILTERIMAGE", "-dFILTERVECTOR"});
  ASSERT_EQ(pictures.size(), text.size());
  int both = 0;
  for (int y = 0; y < text.height(); ++y)
    for (int x = 0; x < text.width(); ++x) both += dark(text, x, y) && dark(pictures, x, y);
  EXPECT_EQ(both, 0);
  // No text ink in the page's last rows: the digits end above its edge.
  int at_edge = 0;
  for (int y = text.height() - 2; y < text.height(); ++y)
    for (int x = 0; x < text.width(); ++x) at_edge += dark(text, x, y);
  EXPECT_EQ(at_edge, 0);
  const auto all = words(pdf());
  for (const QString& group : {QString("789123"), QString("4567895")}) ASSERT_TRUE(word(all, group));
}

TEST_F(LegibilityPdf, AccessoryLinesKeepClearOfANarrowedPromotion) {
  // A promotion too long for the label is narrowed about its start: its ink
  // starts a little further left than it would whole, and line 2 beside it
  // keeps clear of where it lands.
  const QString descricao = "ZCJIXEFOLATNTGJXBMAJKFVY TKGXNHLK RRWFODDWJX YKOU IX QZZZL TOQLORYR";
  for (const int dpi : {203, 300}) {
    SCOPED_TRACE(dpi);
    const Inked page = inked(
        1165,
        [&](platform::PrintSurface& p) {
          auto ctx = context(p);
          labels::small::Imprime_Acessorio_40_20_2(ctx, "S", descricao, "511", "S511",
                                                   "7891234567895", "", "0,00", 1, "AE", "26",
                                                   "AJ O YFWD");
        },
        dpi);
    EXPECT_LT(page.text("AJ O YFWD").factor, 1);
    const auto met = findings_of(page, "AJ O YFWD");
    EXPECT_TRUE(met.empty()) << met.front().first << " / " << met.front().second;
  }
}

TEST_F(LegibilityPdf, BoxFrontFourDigitPriceAndTheBrandLogoKeepApart) {
  // The logo (20.1 mm of the 38 mm box, black to its right edge) shares its
  // lowest rows with the whole part of the price: it gives way.
  auto p = printer(2660);
  testing_support::ScriptedDialogs dialogs;
  labels::box_front::BoxFrontContext ctx = box_front(*p, logo, dialogs);
  QString descricao = "TENIS CORRIDA", promocao;
  labels::box_front::Imprime_40_45_2(ctx, "S", descricao, "PRETO", "123", "4001234",
                                     "7891234567895", "36", "6282,13", 1, promocao, "23", "");
  ASSERT_TRUE(p->end_doc());
  const QImage pictures = ghostscript(pdf(), {"-dFILTERTEXT"});
  const QImage text = ghostscript(pdf(), {"-dFILTERIMAGE", "-dFILTERVECTOR"});
  ASSERT_EQ(pictures.size(), text.size());
  // The logo's rows, and a little below.
  const int bottom = static_cast<int>((3 + 11) / 25.4 * kDpi);
  int both = 0;
  for (int y = 0; y < bottom; ++y)
    for (int x = 0; x < text.width(); ++x) both += dark(text, x, y) && dark(pictures, x, y);
  EXPECT_EQ(both, 0);
  ASSERT_TRUE(word(words(pdf()), "6282,"));
}

// Brand names set across a wide picture, as a real "SIRAVEL" logo is, and the
// small marks: no picture pasted after a logo lands on its ink, neither the
// size picture of the box front without price nor the bars of the pack
// label, at 203 and 300 dpi.
TEST_F(LegibilityPdf, NoPicturePastedAfterALogoCoversItsInk) {
  using testing_support::banner_logo;
  using testing_support::stated;
  using testing_support::wordmark_logo;
  const QImage brand_name = wordmark_logo({1200, 300}), retail_name = wordmark_logo({1400, 240});
  const QImage brand_mark = stated(banner_logo({1100, 290}), 200);
  const QImage retail_mark = stated(banner_logo({1000, 160}), 300);
  struct Case {
    const char* name;
    bool pack;
    QString M_TIPO;
    const QImage& logo;
  };
  const Case cases[] = {
      {"box front, brand name", false, "S", brand_name},
      {"box front, retail name", false, "X", retail_name},
      {"box front, brand mark", false, "S", brand_mark},
      {"pack, brand name", true, "S", brand_name},
      {"pack, retail name", true, "X", retail_name},
      {"pack, retail mark", true, "X", retail_mark},
  };
  for (const int dpi : {203, 300}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << " at " << dpi << " dpi");
      testing_support::page_ink::PageInkSurface out(dir.filePath("logos.pdf"), dpi,
                                                    testing_support::sweep::ink_reading(dpi));
      InkSurface ink(out, {{0, 0}});
      ink.set_page_size_twips(9000, 2660);
      testing_support::ScriptedDialogs dialogs;
      box_front(ink, c.logo, dialogs);  // the margins
      labels::box_front::BoxFrontContext box{
          ink,    estado, fonte,    1.1f,      surfaces.Picture1(), surfaces.pictureReferencia(),
          surfaces.pictureNumero(), c.logo, c.logo, txtbarra, QString(), QString(), dialogs};
      if (c.pack) {
        labels::box_front::PackAccessorySurfaces pack_surfaces;
        QStringList List1 = {"1;CADARCO PRETO;MAT-A;UC0001;10"};
        QString txtuc, lblqtepack, x1, x2, y1, p190 = "290", p190a = "620", largura = "25";
        labels::box_front::PackAccessoryContext ctx{
            ink,          estado,       fonte,   pack_surfaces.pictacessorio(),
            pack_surfaces.pictacessorio2(), c.logo, c.logo, List1, "MAT-A", "CADARCO PRETO",
            txtuc,        lblqtepack,   1,       false,  false, x1, x2, y1, p190, p190a,
            largura,      dir.path(),   dialogs};
        QString descricao = "CADARCO PRETO", codbar;
        labels::box_front::Imprime_40_45_2_PackAcessorio(ctx, c.M_TIPO, descricao, "MAT-A",
                                                         codbar, "10", 10, "B", "1", "1");
      } else {
        QString descricao = "TENIS CORRIDA", promocao;
        labels::box_front::Imprime_40_45_2_fev2025(box, c.M_TIPO, descricao, "PRETO", "123",
                                                   "4001234", "7891234567895", "36", "0,00", 1,
                                                   promocao, "23", "B");
      }
      ASSERT_TRUE(ink.read_back());
      EXPECT_TRUE(dialogs.texts().isEmpty());
      const testing_support::sweep::InkPage& page = ink.pages()[0];
      // The logo's ink left at the end, and what later pictures landed on.
      const auto logo = std::find_if(page.shape_list.begin(), page.shape_list.end(), [&](const auto& s) {
        return s.what.find(std::to_string(c.logo.width()) + "x") != std::string::npos;
      });
      ASSERT_NE(logo, page.shape_list.end());
      const int index = static_cast<int>(logo - page.shape_list.begin());
      const int kept = static_cast<int>(std::count(page.picture_ink.begin(), page.picture_ink.end(), index));
      EXPECT_GT(kept, 0);
      for (const InkFinding& f : page.pictures_over_pictures)
        ADD_FAILURE() << f.first << " over " << f.second << ": " << f.dots << " dots, "
                      << 100 * f.dots / (f.dots + kept) << " % of its ink";
      for (const InkFinding& f : check_ink(page, {page.shapes.rect()}, {}))
        if (f.second.empty()) ADD_FAILURE() << f.first << " leaves the page";
    }
  }
}

// A brand logo black to its edges and to its lowest row, 38 x 10 mm at
// (X+2.5, Y): it shares rows with the priced label's whole part and reaches
// the complement line (Y+8) of the label without price. No text prints over
// its ink, and ordinary texts keep their width: the logo is pasted smaller.
TEST_F(LegibilityPdf, BrandLogoGivesWayToOrdinaryTexts) {
  QImage cropped(3000, 1000, QImage::Format_RGB32);
  cropped.setDotsPerMeterX(10000);
  cropped.setDotsPerMeterY(10000);
  cropped.fill(Qt::black);
  // Blank in its lowest rows and right of 11 mm: clear of the complement
  // line and of the size beside it.
  QImage blank_foot = cropped;
  {
    QPainter p(&blank_foot);
    p.fillRect(0, 700, 3000, 300, Qt::white);
    p.fillRect(1100, 0, 1900, 1000, Qt::white);
  }
  struct Case {
    const char* name;
    const QImage& brand;
    QString preco;       // empty: the label without price
    QString must_stay;   // the text that keeps its width
    bool pasted_whole;
  };
  const std::vector<Case> cases = {
      {"price beside a cropped logo", cropped, "129,90", "129,", false},
      {"short price beside a cropped logo", cropped, "9,90", "9,", false},
      {"complement under a cropped logo", cropped, "", "PALMILHA GEL", false},
      {"complement under a logo with a blank foot and side", blank_foot, "", "PALMILHA GEL", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Inked page = inked(2660, [&](platform::PrintSurface& p) {
      testing_support::ScriptedDialogs dialogs;
      labels::box_front::BoxFrontContext ctx = box_front(p, c.brand, dialogs);
      ctx.txtcomplemento = "PALMILHA GEL";
      QString descricao = "TENIS CORRIDA", promocao;
      if (c.preco.isEmpty())
        labels::box_front::Imprime_40_45_2_fev2025(ctx, "S", descricao, "PRETO", "123", "4001234",
                                                   "7891234567895", "36", "0,00", 1, promocao,
                                                   "23", "B");
      else
        labels::box_front::Imprime_40_45_2(ctx, "S", descricao, "PRETO", "123", "4001234",
                                           "7891234567895", "36", c.preco, 1, promocao, "23", "B");
    });
    EXPECT_EQ(page.text(c.must_stay).factor, 1);
    for (const InkFinding& f : page.findings)
      EXPECT_EQ(f.second.find("picture 3000x1000"), std::string::npos) << f.first << " over " << f.second;
    const auto logo_shape = std::find_if(page.shapes.begin(), page.shapes.end(), [](const auto& s) {
      return s.what.find("picture 3000x1000") != std::string::npos;
    });
    ASSERT_NE(logo_shape, page.shapes.end());
    EXPECT_EQ(logo_shape->what.find("in 38.0 x 10.0 mm") != std::string::npos, c.pasted_whole)
        << logo_shape->what;
  }
}

}  // namespace
