// The cases where order data used to push a text over its neighbour or off its
// label, or condensed it for no reason, rendered to PDF through the Qt backend
// with the substituted fonts and read back: word boxes from pdftotext, the
// page rendered by Ghostscript once without its text and once with its text
// alone (a dot dark in both is text over a picture), and each element's ink
// drawn apart as it goes to the PDF (support/ink_check.h), with the factor
// each text was condensed by.
#include <gtest/gtest.h>

#include <climits>

#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "labels/box_front/box_front.h"
#include "labels/box_front/box_front_pictures.h"
#include "labels/small/small_labels.h"
#include "platform/qt_print_surface.h"
#include "support/doubles.h"
#include "support/ink_check.h"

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
    auto out = platform::QtPrintSurface::for_pdf(dir.filePath("inked.pdf"), dpi);
    InkSurface ink(*out, {{0, 0}});
    ink.set_page_size_twips(9000, page_h_twips);
    draw(ink);
    EXPECT_TRUE(ink.end_doc());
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

// A brand logo black to its edges and to its lowest row, 38 x 10 mm at
// (X+2.5, Y): it shares rows with the priced label's whole part and reaches
// the complement line (Y+8) of the label without price. No text prints over
// its ink, and ordinary texts keep their width: the logo is pasted smaller.
TEST_F(LegibilityPdf, BrandLogoGivesWayToOrdinaryTexts) {
  QImage cropped(3000, 1000, QImage::Format_RGB32);
  cropped.setDotsPerMeterX(10000);
  cropped.setDotsPerMeterY(10000);
  cropped.fill(Qt::black);
  QImage blank_foot = cropped;
  QPainter(&blank_foot).fillRect(0, 700, 3000, 300, Qt::white);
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
      {"complement under a logo with a blank foot", blank_foot, "", "PALMILHA GEL", true},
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
