// The cases where order data used to push a text over its neighbour or off its
// label, rendered to PDF through the Qt backend with the substituted fonts and
// read back: word boxes from pdftotext, and the page rendered by Ghostscript
// once without its text and once with its text alone (a dot dark in both is
// text over a picture).
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "labels/box_front/box_front.h"
#include "labels/box_front/box_front_pictures.h"
#include "labels/small/small_labels.h"
#include "platform/qt_print_surface.h"
#include "support/doubles.h"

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

TEST_F(LegibilityPdf, HiddenColourMovedUpClearsTheReference) {
  auto p = printer(1165);
  auto ctx = context(*p);
  labels::small::Imprime_Oculta_40_20_2(ctx, "X", "TENIS", "234", "4001234", "7891234567895",
                                        "38", 2, "AZUL MARINHO ESCURO METALIZADO");
  ASSERT_TRUE(p->end_doc());
  const auto all = words(pdf());
  const auto colour_end = word(all, "METALIZADO"), reference = word(all, "234");
  ASSERT_TRUE(colour_end && reference);
  EXPECT_LT(colour_end->box_mm.right(), reference->box_mm.left());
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

TEST_F(LegibilityPdf, BoxFrontFourDigitPriceStartsClearOfTheBrandLogo) {
  // The logo (20.1 mm of the 38 mm box, black to its right edge) shares its
  // lowest rows with the whole part of the price.
  estado.margem_fc_col1 = 3;
  estado.margem_fc_col2 = 45;
  estado.margem_fc_topo = 3;
  auto p = printer(2660);
  testing_support::ScriptedDialogs dialogs;
  labels::box_front::BoxFrontContext ctx{*p,   estado, fonte, 1.1f, surfaces.Picture1(),
                                         surfaces.pictureReferencia(), surfaces.pictureNumero(),
                                         logo, logo, txtbarra, QString(), QString(), dialogs};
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

}  // namespace
