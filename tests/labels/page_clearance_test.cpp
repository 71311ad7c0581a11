// Texts that give way to their neighbours, judged on the page as printed: the
// labels are printed to PDF by the Qt surface, each text in a colour of its
// own, and rendered back by poppler without smoothing at the job's
// resolution (support/page_ink.h). The white between two inks is counted in
// the rendered dots of the rows both have ink in; nothing is measured the
// way the layouts measured it.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "barcodes/ean13.h"
#include "labels/box_front/box_front.h"
#include "labels/box_front/box_front_frame.h"
#include "labels/box_front/box_front_pictures.h"
#include "labels/box_front/pack_accessory.h"
#include "labels/shared/label_ink.h"
#include "labels/shipping_fixture.h"
#include "labels/small/small_labels.h"
#include "support/doubles.h"
#include "support/logos.h"
#include "support/page_ink.h"
#include "support/pdf_pages.h"

namespace {

using testing_support::page_ink::least_white_mm;
using testing_support::page_ink::Page;
using testing_support::page_ink::PageInkSurface;

constexpr double kLeastWhiteMm = 0.2;

class PageClearance : public ::testing::Test {
 protected:
  PageClearance() {
    estado.margem_oculta_col1 = 3;
    estado.margem_oculta_col2 = 45;
    estado.margem_oculta_topo = 3;
    estado.margem_col1_tag = 5;
    estado.margem_col2_tag = 108;
    estado.margem_sup_tag = 10;
    estado.margem_col1_picto = 25;
    estado.margem_col2_picto = 128;
    estado.margem_sup_picto = 30;
    estado.margem_fc_col1 = 3;
    estado.margem_fc_col2 = 45;
    estado.margem_fc_topo = 3;
    logo.fill(Qt::white);
  }

  labels::small::SmallLabelContext context(platform::PrintSurface& p) {
    return {p,    estado, fonte, 1.1f, surfaces.Picture1(), txtbarra, logo, logo,
            logo, logo,   logo,  logo, "Couro",             "",       ""};
  }
  // With brand names for logos, their ink across the whole picture.
  labels::small::SmallLabelContext context_with_logos(platform::PrintSurface& p) {
    return {p,    estado, fonte, 1.1f, surfaces.Picture1(), txtbarra, retail, brand,
            logo, logo,   logo,  logo, "Couro",             "",       ""};
  }
  labels::box_front::BoxFrontContext box_front(platform::PrintSurface& p,
                                               const QString& complemento = {},
                                               const QString& subsegmento = {}) {
    return {p,      estado,      fonte,   1.1f, surfaces.Picture1(), surfaces.pictureReferencia(),
            surfaces.pictureNumero(), retail, brand, txtbarra, subsegmento, complemento, dialogs};
  }

  // Every page of what draw prints at dpi on pages w x h twips, rendered.
  std::vector<Page> printed_on(int dpi, int page_w_twips, int page_h_twips,
                               const std::function<void(platform::PrintSurface&)>& draw) {
    PageInkSurface page(dir.filePath("page.pdf"), dpi);
    page.set_page_size_twips(page_w_twips, page_h_twips);
    estado.coluna_atual = 1;
    draw(page);
    std::vector<Page> pages = page.rendered();
    if (pages.empty()) ADD_FAILURE() << "nothing printed";
    return pages;
  }
  std::vector<Page> printed(int dpi, int page_h_twips,
                            const std::function<void(labels::small::SmallLabelContext&)>& draw) {
    return printed_on(dpi, 9000, page_h_twips, [&](platform::PrintSurface& p) {
      auto ctx = context(p);
      draw(ctx);
    });
  }

  QTemporaryDir dir;
  labels::shared::PrintState estado;
  QString fonte, txtbarra;
  labels::box_front::BoxFrontSurfaces surfaces;
  QImage logo{600, 80, QImage::Format_RGB32};
  // Brand names set across the whole picture, as wide as the labels take.
  const QImage brand = testing_support::wordmark_logo({1200, 300});
  const QImage retail = testing_support::wordmark_logo({1400, 240});
  testing_support::ScriptedDialogs dialogs;
};

// The text drawn with its cell's top-left at (x, y); -1 when none was.
int text_at(const Page& page, double x, double y) {
  for (size_t t = 0; t < page.texts.size(); ++t)
    if (std::abs(page.texts[t].at_mm.x() - x) < 0.01 && std::abs(page.texts[t].at_mm.y() - y) < 0.01)
      return static_cast<int>(t);
  return -1;
}

struct SmallLayout {
  const char* name;
  double x[2], y;  // the label's origin in column 1 and 2
  int page_h_twips;
  std::function<void(labels::small::SmallLabelContext&, const QString& descricao,
                     const QString& referencia, const QString& cor)>
      draw;
};

const std::vector<SmallLayout>& hidden_and_tag() {
  static const std::vector<SmallLayout> layouts = {
      {"hidden", {3 + 2.3, 45 + 5}, 3, 1165,
       [](auto& ctx, const QString& d, const QString& r, const QString& c) {
         labels::small::Imprime_Oculta_40_20_2(ctx, "X", d, r, "40012" + r, "7891234567895", "38",
                                               1, c);
       }},
      // The shortest tag stock there is.
      {"tag", {5, 108}, 10, 3118,
       [](auto& ctx, const QString& d, const QString& r, const QString& c) {
         labels::small::Imprime_Tag(ctx, d, r, "40012" + r, "7891234567895", "38", 1, c);
       }},
  };
  return layouts;
}

// References that start with every digit, and those seen to meet lines.
QStringList every_leading_digit() {
  QStringList r = {"141", "711", "117", "646"};
  for (char d = '0'; d <= '9'; ++d) r << QString(QChar(d)) + "13";
  return r;
}

// Per label of the pages, in order: its reference and its three lines (1,
// 2 and the colour, at +0.2, +2.4 and +4.7 mm; -1 where a line printed
// nothing).
struct LabelTexts {
  int page, referencia;
  int linhas[3];
};
std::vector<LabelTexts> labels_of(const std::vector<Page>& pages, const SmallLayout& l) {
  std::vector<LabelTexts> out;
  for (size_t p = 0; p < pages.size(); ++p) {
    for (const double x : l.x) {
      const int ref = text_at(pages[p], x + 28, l.y - 1);
      if (ref < 0) continue;
      LabelTexts t{static_cast<int>(p), ref, {}};
      for (int i = 0; i < 3; ++i) {
        const double dy[] = {0.2, 2.4, 4.7};
        t.linhas[i] = text_at(pages[p], x + 0.5, l.y + dy[i]);
      }
      out.push_back(t);
    }
  }
  return out;
}

// Hidden labels or tags of these lines, one for every reference of
// every_leading_digit.
class HiddenAndTagLines : public PageClearance {
 protected:
  std::vector<Page> every_reference(const SmallLayout& l, int dpi, const QString& descricao,
                                    const QString& cor) {
    return printed(dpi, l.page_h_twips, [&](auto& ctx) {
      for (const QString& r : every_leading_digit()) l.draw(ctx, descricao, r, cor);
    });
  }
};

// The description's lines beside the reference at (+28, -1): lines long
// enough to reach it, for references that start with every digit, keep at
// least 0.2 mm of white from its ink in every dot row they share, at the
// resolutions label printers print at.
TEST_F(HiddenAndTagLines, KeepClearOfTheReferenceInEveryRow) {
  struct Lines {
    QString descricao, cor;
  };
  const std::vector<Lines> reaching = {
      {"RASTEIRA FEMININA TIRAS TRANÇADAS NOBUCK LEGÍTIMO", "PRETO"},
      {"BOTA CANO CURTO FEMININA SAPATILHA SANDALIA ALGODÃO CURTO CANO", "PRETO"},
      // Line 1 whole when it has no point to break at; the colour moved up.
      {"SAPATILHAFEMININAELASTICOTRANÇADO", "AZUL MARINHO ESCURO METALIZADO"},
      {"TÊNIS", "AZUL MARINHO ESCURO METALIZADO VELHO"},
  };
  for (const SmallLayout& l : hidden_and_tag()) {
    for (const int dpi : {203, 300, 600}) {
      for (const Lines& linhas : reaching) {
        SCOPED_TRACE(testing::Message() << l.name << " at " << dpi
                                        << " dpi: " << linhas.descricao.toStdString());
        const std::vector<Page> pages = every_reference(l, dpi, linhas.descricao, linhas.cor);
        const std::vector<LabelTexts> printed_labels = labels_of(pages, l);
        ASSERT_EQ(printed_labels.size(), static_cast<size_t>(every_leading_digit().size()));
        for (const LabelTexts& t : printed_labels) {
          const Page& page = pages[static_cast<size_t>(t.page)];
          SCOPED_TRACE(page.texts[t.referencia].what);
          int reached = 0;
          for (const int line : t.linhas) {
            if (line < 0 || page.texts[line].text.isEmpty()) continue;
            const double white =
                testing_support::page_ink::least_white_mm(page, line, {t.referencia});
            EXPECT_GE(white, kLeastWhiteMm - 1e-9) << page.texts[line].what;
            reached += page.texts[line].factor < 1;
          }
          EXPECT_GT(reached, 0) << "no line reached the reference";
        }
      }
    }
  }
}

// Lines that end short of the reference print at full width, whatever
// digit the reference starts with.
TEST_F(HiddenAndTagLines, ShortOfTheReferenceKeepTheirWidth) {
  const std::vector<std::pair<QString, QString>> ordinary = {
      {"TÊNIS CORRIDA", "PRETO"},
      {"SANDÁLIA FEMININA SALTO BLOCO", "CARAMELO"},
      {"BOTA MASCULINA COURO LEGÍTIMO", "MARROM CAFÉ"},
  };
  for (const SmallLayout& l : hidden_and_tag()) {
    for (const int dpi : {203, 300, 600}) {
      for (const auto& [descricao, cor] : ordinary) {
        SCOPED_TRACE(testing::Message() << l.name << " at " << dpi
                                        << " dpi: " << descricao.toStdString());
        const std::vector<Page> pages = every_reference(l, dpi, descricao, cor);
        const std::vector<LabelTexts> printed_labels = labels_of(pages, l);
        ASSERT_EQ(printed_labels.size(), static_cast<size_t>(every_leading_digit().size()));
        for (const LabelTexts& t : printed_labels) {
          const Page& page = pages[static_cast<size_t>(t.page)];
          for (const int line : t.linhas)
            if (line >= 0) EXPECT_EQ(page.texts[line].factor, 1) << page.texts[line].what;
        }
      }
    }
  }
}

// Every other place where a text gives way, judged the same way: one
// document of labels whose data starts with every digit, rendered once at
// each resolution; each text against what it gave way to.

// The texts a text is judged against, for messages.
std::string named(const Page& page, const std::vector<int>& texts) {
  std::string out;
  for (const int o : texts)
    out += (out.empty() ? "" : ", ") + page.texts[static_cast<size_t>(o)].what;
  return out;
}

// A picture may print a dot from its place: poppler stretches it over every
// dot its box touches (Ghostscript, which CUPS printers use, draws it in
// place). The layouts keep their texts clear of where it may print, so a
// text is judged strictly against the pictures on poppler's page too.
// At least 0.2 mm of white between text t's ink and each of `others` in
// every dot row they share (others: texts of the page, or Page::kShape).
void expect_clear_of(const Page& page, int t, std::vector<int> others) {
  if (t < 0) return ADD_FAILURE() << "a text expected there was not printed";
  others.erase(std::remove(others.begin(), others.end(), -1), others.end());
  const auto shape = std::find(others.begin(), others.end(), Page::kShape);
  if (shape != others.end()) {
    others.erase(shape);
    EXPECT_GE(least_white_mm(page, t, {Page::kShape}), kLeastWhiteMm - 1e-9)
        << page.texts[static_cast<size_t>(t)].what << " against the pictures, rules and boxes";
  }
  if (others.empty()) return;
  EXPECT_GE(least_white_mm(page, t, others), kLeastWhiteMm - 1e-9)
      << page.texts[static_cast<size_t>(t)].what << " against " << named(page, others);
}

// The text drawn as this string on the label whose origin is at x, width_mm
// wide; -1 when none was.
int text_on_label(const Page& page, double x, const QString& text, double width_mm = 40) {
  for (size_t t = 0; t < page.texts.size(); ++t) {
    const double at = page.texts[t].at_mm.x();
    if (page.texts[t].text == text && at > x - 1 && at < x + width_mm) return static_cast<int>(t);
  }
  return -1;
}

// Each of texts keeps its white from the pictures, rules and boxes; the
// least white any of them has from those.
double expect_clear_of_shapes(const Page& page, const std::vector<int>& texts) {
  double nearest = std::numeric_limits<double>::infinity();
  for (const int t : texts) {
    expect_clear_of(page, t, {Page::kShape});
    if (t >= 0) nearest = std::min(nearest, least_white_mm(page, t, {Page::kShape}));
  }
  return nearest;
}

double factor_of(const Page& page, int t) {
  return t < 0 ? 1 : page.texts[static_cast<size_t>(t)].factor;
}

// An EAN-13 that starts with digit d, with its own check digit.
QString ean13_from(int d) {
  const QString data = QString::number(d) + "78912345678";
  return data + QString::number(barcodes::ean13_check_digit(data));
}

// The box-front stock: margins 3 / 45 / 3, two labels a page.
constexpr double kBoxFrontX[2] = {3, 45}, kBoxFrontY = 3;
constexpr int kBoxFrontPageH = 2660;

struct PriceTexts {
  int inteiro, centavos, rs, avista;
  std::vector<int> all() const { return {inteiro, centavos, rs, avista}; }
};
PriceTexts price_texts(const Page& page, double x, const QString& preco, double width_mm) {
  return {text_on_label(page, x, preco.left(preco.indexOf(',') + 1), width_mm),
          text_on_label(page, x, preco.right(2), width_mm), text_on_label(page, x, "R$", width_mm),
          text_on_label(page, x, "À VISTA", width_mm)};
}

// The week, long enough to reach the RN mark printed after it, keeps clear
// of its ink.
void expect_week_clear_of_rn(const Page& page, double X, double Y) {
  const int week = text_at(page, X + 17, Y + 29.4), rn = text_at(page, X + 30, Y + 28.6);
  ASSERT_GE(rn, 0) << "no RN mark";
  expect_clear_of(page, week, {rn});
  EXPECT_LT(least_white_mm(page, week, {rn}), 1) << "the week did not reach the RN mark";
}

// The box front with price, its data long enough to reach every neighbour:
// the detail lines keep clear of the band and the price block beside them,
// the week of the RN mark, the EAN digits of the guard bars, and the logo
// gives way to the reference and the price (brand names whose ink runs
// across the picture), for prices and references of every leading digit.
TEST_F(PageClearance, BoxFrontWithPriceTextsKeepClearOfWhatTheyGaveWayTo) {
  const QString descricao = "BOTA CANO CURTO FEMININA SAPATILHA SANDALIA ALGODÃO CURTO CANO";
  for (const int dpi : {203, 300, 600}) {
    SCOPED_TRACE(testing::Message() << dpi << " dpi");
    const std::vector<Page> pages = printed_on(dpi, 9000, kBoxFrontPageH, [&](auto& p) {
      auto ctx = box_front(p, {}, "RECEM NASCIDO");
      for (int d = 0; d <= 9; ++d) {
        QString m_descricao = descricao, promocao;
        const QString digit = QString::number(d);
        labels::box_front::Imprime_40_45_2(
            ctx, d % 2 ? "S" : "X", m_descricao, "AZUL MARINHO ESCURO METALIZADO VELHO",
            digit + "23", digit + "0012345678901234567", ean13_from(d), "33/34", digit + "299,90",
            1, promocao, "SEMANA 23 LOTE", "BANDEIRA");
      }
    });
    ASSERT_EQ(pages.size(), 5u);
    for (int d = 0; d <= 9; ++d) {
      const Page& page = pages[static_cast<size_t>(d / 2)];
      const double X = kBoxFrontX[d % 2], Y = kBoxFrontY;
      SCOPED_TRACE(testing::Message() << "label of price " << d << "299,90");
      const PriceTexts price = price_texts(page, X, QString::number(d) + "299,90", 40);
      const int band = text_at(page, X + 35, Y + 18.7);
      const int referencia = text_at(page, X + 30, Y - 0.3);
      std::vector<int> beside_logo = price.all();
      beside_logo.push_back(referencia);
      EXPECT_LT(expect_clear_of_shapes(page, beside_logo), 1)
          << "the logo did not come up to the price or the reference";
      bool reached = false;
      for (const double dy : {18, 21, 24, 27}) {
        const int line = text_at(page, X + 2.3, Y + dy);
        expect_clear_of(
            page, line,
            {band, price.inteiro, price.centavos, price.rs, price.avista, Page::kShape});
        reached = reached || factor_of(page, line) < 1;
      }
      EXPECT_TRUE(reached) << "no detail line reached its neighbours";
      expect_week_clear_of_rn(page, X, Y);
      for (const double dx : {16.4, 27.7})
        expect_clear_of(page, text_at(page, X + dx, Y + 39.5), {Page::kShape});
    }
  }
}

// The box front without price: the complement and subsegment lines under
// the logo keep clear of the size picture beside them, the detail lines of
// the band and the size, the band of the size picture (which gives way to
// it), the week of the RN mark and the digits of the guard bars, for sizes,
// references and codes of every leading digit.
TEST_F(PageClearance, BoxFrontWithoutPriceTextsKeepClearOfWhatTheyGaveWayTo) {
  const QString descricao = "BOTA CANO CURTO FEMININA SAPATILHA SANDALIA ALGODÃO CURTO CANO";
  for (const int dpi : {203, 300, 600}) {
    SCOPED_TRACE(testing::Message() << dpi << " dpi");
    const std::vector<Page> pages = printed_on(dpi, 9000, kBoxFrontPageH, [&](auto& p) {
      auto ctx = box_front(p, "PALMILHA GEL ANATOMICA CONFORTO EXTRA", "RECEM NASCIDO");
      for (int d = 0; d <= 9; ++d) {
        QString m_descricao = descricao, promocao;
        const QString digit = QString::number(d);
        const QString tamanho = d % 2 ? digit + "3/" + digit + "4" : digit + "4";
        labels::box_front::Imprime_40_45_2_fev2025(
            ctx, d % 2 ? "S" : "X", m_descricao, "AZUL MARINHO ESCURO METALIZADO VELHO",
            digit + "23", digit + "0012345678901234567", ean13_from(d), tamanho, "0,00", 1,
            promocao, "SEMANA 23 LOTE", "BANDEIRA DA LOJA");
      }
    });
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join("; ").toStdString();
    for (int d = 0; d <= 9; ++d) {
      const Page& page = pages[static_cast<size_t>(d / 2)];
      const double X = kBoxFrontX[d % 2], Y = kBoxFrontY;
      SCOPED_TRACE(testing::Message() << "label " << d);
      const int complemento = text_at(page, X + 2, Y + 8);
      expect_clear_of(page, complemento, {Page::kShape});
      EXPECT_LT(factor_of(page, complemento), 1);
      expect_clear_of(page, text_at(page, X + 2, Y + 12.5), {Page::kShape});
      const int band = text_at(page, X + 35, Y + 18.7);
      expect_clear_of(page, band, {Page::kShape});
      bool reached = false;
      for (const double dy : {18, 21, 24, 27}) {
        const int line = text_at(page, X + 2.3, Y + dy);
        expect_clear_of(page, line, {band, Page::kShape});
        reached = reached || factor_of(page, line) < 1;
      }
      EXPECT_TRUE(reached) << "no detail line reached its neighbours";
      expect_week_clear_of_rn(page, X, Y);
      for (const double dx : {12.6, 15.7, 27.55})
        expect_clear_of(page, text_at(page, X + dx, Y + 39.5), {Page::kShape});
    }
  }
}

// Ordinary box fronts, with and without price, prices, references and
// sizes of every leading digit (a size of one character: two reach the
// symbol's quiet zone): nothing reaches a neighbour, every text prints at
// its width but the symbol's digits, whose room the guard bars fix.
TEST_F(PageClearance, OrdinaryBoxFrontTextsKeepTheirWidth) {
  const QString tails[] = {",90", "9,90", "29,90"};
  for (const int dpi : {203, 300, 600}) {
    for (const bool priced : {true, false}) {
      SCOPED_TRACE(testing::Message()
                   << dpi << " dpi, " << (priced ? "with" : "without") << " price");
      const std::vector<Page> pages = printed_on(dpi, 9000, kBoxFrontPageH, [&](auto& p) {
        auto ctx = box_front(p, "PALMILHA GEL", "FEMININO");
        for (int d = 0; d <= 9; ++d) {
          QString descricao = "TENIS CORRIDA", promocao;
          const QString digit = QString::number(d);
          const QString preco = digit + tails[d % 3];
          if (priced)
            labels::box_front::Imprime_40_45_2(ctx, d % 2 ? "S" : "X", descricao, "PRETO",
                                               digit + "23", "4001234", ean13_from(d), digit, preco,
                                               1, promocao, "23", "B");
          else
            labels::box_front::Imprime_40_45_2_fev2025(ctx, d % 2 ? "S" : "X", descricao, "PRETO",
                                                       digit + "23", "4001234", ean13_from(d),
                                                       digit, preco, 1, promocao, "23", "B");
        }
      });
      ASSERT_EQ(pages.size(), 5u);
      // The symbol's digits excepted: the guard bars fix their room.
      for (const Page& page : pages)
        for (const auto& t : page.texts)
          if (std::abs(t.at_mm.y() - (kBoxFrontY + 39.5)) > 0.01) EXPECT_EQ(t.factor, 1) << t.what;
    }
  }
}

// A size long enough to reach the box front's right edge gives way to it:
// 0.2 mm of white is left before the edge on the page as poppler renders it
// and as Ghostscript (as CUPS prints) does, wherever the margins put the
// label on the printer's dots.
TEST_F(PageClearance, ALongSizeKeepsItsWhiteFromTheLabelsEdge) {
  const QString sizes[] = {"951WCW", "WWWWWW", "MM/MMM", "888888"};
  for (const int dpi : {203, 300, 600}) {
    for (const double shift : {0.0, 0.04, 0.08}) {
      SCOPED_TRACE(testing::Message() << dpi << " dpi, margins moved " << shift << " mm");
      estado.margem_fc_col1 = static_cast<float>(3 + shift);
      estado.margem_fc_col2 = static_cast<float>(45 + shift);
      const std::vector<Page> pages = printed_on(dpi, 9000, kBoxFrontPageH, [&](auto& p) {
        auto ctx = box_front(p);
        for (const QString& tamanho : sizes) {
          QString descricao = "TENIS", promocao;
          labels::box_front::Imprime_40_45_2_fev2025(ctx, "X", descricao, "PRETO", "123",
                                                     "4001234", ean13_from(1), tamanho, "0,00", 1,
                                                     promocao, "23", "B");
        }
      });
      const std::vector<QImage> gs = testing_support::rasterise_pdf(
          dir.filePath("page.pdf"), dpi, testing_support::Rasteriser::Ghostscript);
      ASSERT_EQ(pages.size(), 2u);
      ASSERT_EQ(gs.size(), 2u);
      for (size_t i = 0; i < std::size(sizes); ++i) {
        SCOPED_TRACE(sizes[i].toStdString());
        const Page& page = pages[i / 2];
        const QImage& printed = gs[i / 2];
        const double k = dpi / 25.4;
        const double edge = (i % 2 ? 45 : 3) + shift + labels::box_front::frame::kLabelWidthMm;
        // Dots that reach into the last 0.2 mm of the label or past it, and
        // those of the millimetre before: the size reaches that far.
        const int near = static_cast<int>(std::floor((edge - kLeastWhiteMm) * k));
        const int before = static_cast<int>(std::floor((edge - kLeastWhiteMm - 1) * k));
        const int last_row = static_cast<int>((kBoxFrontY + 40) * k);
        int poppler_near = 0, gs_near = 0, reached = 0;
        for (int y = 0; y < last_row; ++y) {
          for (int x = before; x < near + static_cast<int>(2 * k); ++x) {
            const bool shape = page.at(x, y) == Page::kShape;
            if (x < near) {
              reached += shape;
              continue;
            }
            poppler_near += shape;
            gs_near += qGray(printed.pixel(x, y)) < 128;
          }
        }
        EXPECT_GT(reached, 0) << "the size does not reach the label's edge";
        EXPECT_EQ(poppler_near, 0) << "dots within 0.2 mm of the edge, as poppler prints";
        EXPECT_EQ(gs_near, 0) << "dots within 0.2 mm of the edge, as Ghostscript prints";
      }
    }
  }
}

// The accessory stock: margins 3 / 45 / 3 moved by the label's own offsets,
// two labels a page.
constexpr double kAccessoryX[2] = {3 - 4.8, 45 - 1.5}, kAccessoryY = 3;
constexpr double kAccessoryWidthMm = 45.5;
constexpr int kAccessoryPageH = 1200;

// The accessory label, its data long enough to reach every neighbour: the
// description lines keep clear of the price block (the comma's tail) and
// the promotion in their rows, the code row's texts of each other, and the
// logo gives way to the price, for prices of every leading digit and one to
// four digits.
TEST_F(PageClearance, AccessoryTextsKeepClearOfWhatTheyGaveWayTo) {
  // Line 1 as long as it can be: one word, cut where it outgrows the line.
  const QString descricao =
      "CARTEIRAFEMININACOURONOBUCKLEGITIMOPRETO ALGODÃO VERMELHO LISTRADO AZUL MARINHO ESCURO";
  const QString tails[] = {",90", "9,90", "29,90", "299,90"};
  std::vector<QString> precos;
  for (int d = 0; d <= 9; ++d)
    for (const int n : {d % 4, 3 - d % 4}) precos.push_back(QString::number(d) + tails[n]);
  for (const int dpi : {203, 300, 600}) {
    SCOPED_TRACE(testing::Message() << dpi << " dpi");
    const std::vector<Page> pages = printed_on(dpi, 9000, kAccessoryPageH, [&](auto& p) {
      auto ctx = context_with_logos(p);
      for (size_t i = 0; i < precos.size(); ++i) {
        const QString digit = precos[i].left(1);
        labels::small::Imprime_Acessorio_40_20_2(
            ctx, i % 2 ? "S" : "X", descricao, "234", digit + "00123456789012",
            ean13_from(digit.toInt()), "", precos[i], 1, "BANDEIRA", "SEMANA 23 LOTE",
            i % 4 < 2 ? "PROMOÇÃO" : "");
      }
    });
    ASSERT_EQ(pages.size(), precos.size() / 2);
    int logo_gave_way = 0;
    for (size_t i = 0; i < precos.size(); ++i) {
      const Page& page = pages[i / 2];
      const double X = kAccessoryX[i % 2], Y = kAccessoryY;
      SCOPED_TRACE(testing::Message() << "label of price " << precos[i].toStdString());
      const PriceTexts price = price_texts(page, X, precos[i], kAccessoryWidthMm);
      logo_gave_way += expect_clear_of_shapes(page, price.all()) < 1;
      const int promocao = text_at(page, X + 37.5, Y + 9.1);
      for (const double dy : {7.1, 8.7})
        expect_clear_of(
            page, text_at(page, X + 7, Y + dy),
            {price.inteiro, price.centavos, price.rs, price.avista, promocao, Page::kShape});
      const int linha1 = text_at(page, X + 7, Y + 7.1);
      if (linha1 >= 0)
        EXPECT_LT(least_white_mm(page, linha1, price.all()), 1) << "line 1 did not reach the price";
      const int codigo = text_at(page, X + 7, Y + 10.5),
                bandeira = text_at(page, X + 18.7, Y + 10.5),
                semana = text_at(page, X + 23.2, Y + 10.5);
      expect_clear_of(page, codigo, {bandeira, Page::kShape});
      expect_clear_of(page, bandeira, {semana, Page::kShape});
      expect_clear_of(page, semana, {Page::kShape});
      for (const int t : {codigo, bandeira, semana}) EXPECT_LT(factor_of(page, t), 1);
    }
    EXPECT_GT(logo_gave_way, 0) << "the logo came up to no price";
  }
}

// Ordinary accessory labels, prices of every leading digit and one to four
// digits, with and without a promotion: every text prints at its width.
TEST_F(PageClearance, OrdinaryAccessoryTextsKeepTheirWidth) {
  const QString tails[] = {",90", "9,90", "29,90", "299,90"};
  for (const int dpi : {203, 300, 600}) {
    SCOPED_TRACE(testing::Message() << dpi << " dpi");
    const std::vector<Page> pages = printed_on(dpi, 9000, kAccessoryPageH, [&](auto& p) {
      auto ctx = context_with_logos(p);
      for (int d = 0; d <= 9; ++d)
        for (const int n : {d % 4, 3 - d % 4})
          labels::small::Imprime_Acessorio_40_20_2(
              ctx, d % 2 ? "S" : "X", "CARTEIRA FEMININA PRETO", "234",
              QString::number(d) + "001234", ean13_from(d), "", QString::number(d) + tails[n], 1,
              "B", "23", n % 2 ? "P" : "");
    });
    ASSERT_EQ(pages.size(), 10u);
    for (const Page& page : pages)
      for (const auto& t : page.texts) EXPECT_EQ(t.factor, 1) << t.what;
  }
}

// The pack stock at the default margins 0 / 40 / 3.
constexpr double kPackX[2] = {0, 40}, kPackY = 3;

// Ten pack volumes, two across at the default margins, their UC codes
// d + code_tail for every leading digit d, volume 1 under the retail logo
// and volumes 2 to 10 under the brand's; with the position option, the
// turned code at the X typed in its boxes (dots of a 203 dpi printer).
struct PackRun {
  QString code_tail, descricao, material;
  bool position_option = false;
  QString txt190 = "290", txt190a = "620";
};

class PackClearance : public PageClearance {
 protected:
  PackClearance() {
    estado.margem_fc_col1 = kPackX[0];
    estado.margem_fc_col2 = kPackX[1];
    estado.margem_fc_topo = kPackY;
  }

  std::vector<Page> printed_packs(int dpi, const PackRun& run) {
    codes.clear();
    QStringList List1;
    for (int d = 0; d <= 9; ++d) {
      codes << QString::number(d) + run.code_tail;
      List1 << QString("%1;CADARCO;MAT-A;%2;10").arg(d + 1).arg(codes.back());
    }
    return printed_on(dpi, 9000, kBoxFrontPageH, [&](auto& p) {
      labels::box_front::PackAccessorySurfaces pack;
      QString txtuc, lblqtepack, x1, x2, y1, p190 = run.txt190, p190a = run.txt190a, largura = "25";
      labels::box_front::PackAccessoryContext ctx{
          p,      estado,  fonte,   pack.pictacessorio(), pack.pictacessorio2(), retail,  brand,
          List1,  "MAT-A", "CADARCO", txtuc,              lblqtepack,            10,      false,
          run.position_option,      x1,  x2,  y1,  p190,  p190a,  largura, dir.path(), dialogs};
      for (const QString M_TIPO : {"X", "S"}) {
        QString descricao = run.descricao, codbar;
        labels::box_front::Imprime_40_45_2_PackAcessorio(
            ctx, M_TIPO, descricao, run.material, codbar, "10", 10, "B", M_TIPO == "X" ? "1" : "2",
            M_TIPO == "X" ? "1" : "10");
      }
    });
  }

  QStringList codes;  // of volumes 1 to 10
};

// The pack labels: the material code, the description's lines, the pack
// and the volume keep clear of the standing bars beside them, for UC codes
// of every leading digit; the turned code, too long for its label, ends
// short of the label's top and right edge.
TEST_F(PackClearance, TextsKeepClearOfTheBarsAndTheTurnedCodeOfTheLabelsEdges) {
  const PackRun run{"7890123456789012345678",
                    "CADARCO ELASTICO PRETO ALGODÃO LEGÍTIMO REFORÇADO TRANÇADO EXTRA",
                    "MAT-A-1234567890123"};
  for (const int dpi : {203, 300, 600}) {
    SCOPED_TRACE(testing::Message() << dpi << " dpi");
    const std::vector<Page> pages = printed_packs(dpi, run);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join("; ").toStdString();
    ASSERT_EQ(pages.size(), 5u);
    for (size_t i = 0; i < 10; ++i) {
      const Page& page = pages[i / 2];
      const double X = kPackX[i % 2], Y = kPackY;
      SCOPED_TRACE(testing::Message() << "volume " << i + 1);
      const int material = text_at(page, X + 1, Y + 8.5);
      expect_clear_of(page, material, {Page::kShape});
      EXPECT_LT(factor_of(page, material), 1) << "the material code did not reach the bars";
      for (const double dy : {14, 18, 22, 26, 30, 35})
        if (const int t = text_at(page, X + 1, Y + dy); t >= 0)
          expect_clear_of(page, t, {Page::kShape});
      const int code = page.find(codes[static_cast<int>(i)]);
      ASSERT_GE(code, 0) << "no turned code";
      const auto& rows = page.rows[static_cast<size_t>(code)];
      ASSERT_FALSE(rows.empty());
      int right = 0;
      for (const Page::Row& r : rows) right = std::max(right, r.last);
      EXPECT_GE(rows.front().y * page.dot_mm, kLeastWhiteMm - 1e-9) << "white above the code";
      EXPECT_GE(X + 40 - (right + 1) * page.dot_mm, kLeastWhiteMm - 1e-9)
          << "white right of the code";
      EXPECT_LT(factor_of(page, code), 1);
    }
  }
}

// The turned code placed by the position option under the logo (12.5 mm
// into each label), long enough to reach it but not the label's top: its
// run stops short of the logo's ink in its own columns.
TEST_F(PackClearance, TurnedCodeUnderTheLogoKeepsClearOfIt) {
  const PackRun run{"7890123456789012", "CADARCO", "MAT-A", true, "100", "420"};
  for (const int dpi : {203, 300, 600}) {
    SCOPED_TRACE(testing::Message() << dpi << " dpi");
    const std::vector<Page> pages = printed_packs(dpi, run);
    ASSERT_EQ(pages.size(), 5u);
    for (size_t i = 0; i < 10; ++i) {
      const Page& page = pages[i / 2];
      SCOPED_TRACE(testing::Message() << "volume " << i + 1);
      const int code = page.find(codes[static_cast<int>(i)]);
      ASSERT_GE(code, 0) << "no turned code";
      const double white =
          testing_support::page_ink::least_white_above_mm(page, code, {Page::kShape});
      EXPECT_GE(white, kLeastWhiteMm - 1e-9)
          << page.texts[static_cast<size_t>(code)].what;
      EXPECT_LT(factor_of(page, code), 1) << "the code did not reach the logo";
    }
  }
}

// The symbol's modules as they printed: its bars' dots in the row at y_mm,
// from x_mm on for the 35 mm of its box, make the symbol's 95 modules.
double module_mm(const Page& page, double x_mm, double y_mm) {
  const int y = static_cast<int>(y_mm / page.dot_mm);
  int first = -1, last = -1;
  for (int x = static_cast<int>(x_mm / page.dot_mm);
       x < static_cast<int>((x_mm + 35) / page.dot_mm); ++x)
    if (page.at(x, y) == Page::kShape) {
      if (first < 0) first = x;
      last = x;
    }
  return first < 0 ? 0 : (last - first + 1) * page.dot_mm / 95;
}

// Sizes beside an EAN-13, of every leading digit, one and three places
// wide: each keeps 11 modules of the symbol, as it printed, and 0.2 mm more
// of white before its first bar.
TEST_F(PageClearance, SizesBesideTheBarsKeepClearOfTheQuietZone) {
  struct Layout {
    const char* name;
    double x[2], y;  // the label's origin in column 1 and 2
    int page_h_twips;
    double ean_dx, ean_dy;  // a row through the bars, from the origin
    std::function<void(platform::PrintSurface&, const QString& tamanho, int d)> draw;
  };
  const Layout layouts[] = {
      {"box front with price",
       {3, 45},
       3,
       kBoxFrontPageH,
       11.4,
       36,
       [&](platform::PrintSurface& p, const QString& tamanho, int d) {
         auto ctx = box_front(p);
         QString descricao = "TENIS", promocao;
         labels::box_front::Imprime_40_45_2(ctx, "X", descricao, "PRETO", "123", "4001234",
                                            ean13_from(d), tamanho, QString::number(d) + "9,90", 1,
                                            promocao, "23", "B");
       }},
      {"hidden",
       {3 + 2.3, 45 + 5},
       3,
       1165,
       9.3,
       12,
       [&](platform::PrintSurface& p, const QString& tamanho, int d) {
         auto ctx = context(p);
         labels::small::Imprime_Oculta_40_20_2(ctx, "X", "TENIS", "123", "4001234", ean13_from(d),
                                               tamanho, 1, "PRETO");
       }},
      {"tag",
       {5, 108},
       10,
       3118,
       9.3,
       12,
       [&](platform::PrintSurface& p, const QString& tamanho, int d) {
         auto ctx = context(p);
         labels::small::Imprime_Tag(ctx, "TENIS", "123", "4001234", ean13_from(d), tamanho, 1,
                                    "PRETO");
       }},
  };
  QStringList tamanhos;
  for (int d = 0; d <= 9; ++d) {
    const QString digit = QString::number(d);
    tamanhos << digit + "4" << digit + "3/" + digit + "4";
  }
  for (const Layout& l : layouts) {
    for (const int dpi : {203, 300, 600}) {
      SCOPED_TRACE(testing::Message() << l.name << " at " << dpi << " dpi");
      const std::vector<Page> pages = printed_on(dpi, 9000, l.page_h_twips, [&](auto& p) {
        for (int i = 0; i < tamanhos.size(); ++i) l.draw(p, tamanhos[i], i / 2);
      });
      ASSERT_EQ(pages.size(), static_cast<size_t>(tamanhos.size() / 2));
      int reached = 0;
      for (int i = 0; i < tamanhos.size(); ++i) {
        const Page& page = pages[static_cast<size_t>(i / 2)];
        const double X = l.x[i % 2];
        SCOPED_TRACE(tamanhos[i].toStdString());
        const int size = text_on_label(page, X, tamanhos[i]);
        ASSERT_GE(size, 0) << "no size printed";
        const double module = module_mm(page, X + l.ean_dx, l.y + l.ean_dy);
        ASSERT_GT(module, 0) << "no bars";
        const double white = least_white_mm(page, size, {Page::kShape}, 11 * module + 1);
        EXPECT_GE(white, 11 * module + kLeastWhiteMm - 1e-9)
            << page.texts[static_cast<size_t>(size)].what << ": " << white / module << " modules";
        reached += white < 11 * module + 1;
      }
      EXPECT_GT(reached, 0) << "no size reached the quiet zone";
    }
  }
}

// The shipping-box label: one page per volume, each text narrowed within the
// rules either side of it, the total short of the divider before the QR.
class ShippingPageClearance : public shipping_testing::ShippingTest {
 protected:
  // One page per call, volume d + 1 of ten: its box code and total start
  // with digit d.
  std::vector<Page> printed(int dpi, const std::function<QString(int d)>& total) {
    item.lblmax = "10";
    // With a department the exchange runs once: later calls reuse its pictures.
    item.tem_departamento = true;
    codes.clear();
    for (int d = 0; d <= 9; ++d) codes << box_code(d);
    item.lsteanpack = shipping_testing::volumes(item.txtcodigo1, codes, 10);
    PageInkSurface page(dir.filePath("shipping.pdf"), dpi);
    page.set_page_size_twips(6000, 8500);
    labels::shipping::ShippingContext ctx{page,       estado,         fonte,   item,
                                          txtdepartamento, txtbarra, pictqrcode, imprime_qrcode,
                                          {java_folder, program_folder, dialogs, tempo_ms}};
    for (int d = 0; d <= 9; ++d) {
      QString m_cd, m_codigo;
      const auto n = static_cast<std::int16_t>(d + 1);
      labels::shipping::Novo_EtiPack(ctx, "S", m_cd, "", "", "", "", cor, m_codigo, "", "",
                                     total(d), n, n, "");
    }
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("; ").toStdString();
    std::vector<Page> pages = page.rendered();
    EXPECT_EQ(pages.size(), 10u);
    return pages;
  }

  std::function<QString(int)> box_code = [](int d) { return QString::number(d) + "0001234"; };
  QString cor = "AZUL";
  // txtdepartamento of the fixture is blank otherwise.
  void SetUp() override { txtdepartamento = "CALÇADOS"; }
  QTemporaryDir dir;
};

// Texts long enough to reach the rules either side, a box code and a total
// of every leading digit: each text keeps clear of the rules and the QR
// picture in every row they share.
TEST_F(ShippingPageClearance, TextsKeepClearOfTheRulesAndTheQr) {
  item.txtdestino1 = "LOJA 7 SHOPPING CENTER NORTE SAO PAULO CAPITAL";
  item.txtarquivo = "9876543210987654321";
  item.txtsemana1 = "31 DE DEZEMBRO DE 2026 ULTIMA SEMANA";
  item.txtcampanha = "LIQUIDAÇÃO DE VERÃO CALÇADOS FEMININOS E MASCULINOS";
  item.txtiniciopromocao = "31/12/2026 ATE 31/01/2027";
  item.txtfornecedor1 = "FORNECEDOR DE CALÇADOS SAO PAULO LTDA";
  item.txtcodigo1 = "D17000000000000000";
  item.txtdescricao1 = "TENIS CORRIDA MASCULINO AMORTECEDOR";
  item.txtgrade1 = "33 34 35 36 37 38 39 40 41 42 43 44";
  item.txtgrade2 = "10 10 10 10 10 10 10 10 10 10 10 10";
  txtdepartamento = "CALÇADOS FEMININOS ESPORTIVOS";
  cor = "AZUL MARINHO ESCURO METALIZADO";
  box_code = [](int d) { return QString::number(d) + "XWWWWWWWWWWWWWWWWWWWWWW"; };
  for (const int dpi : {203, 300, 600}) {
    SCOPED_TRACE(testing::Message() << dpi << " dpi");
    // Five digits: past 16 bits the total prints large, short of the divider.
    const std::vector<Page> pages = printed(dpi, [](int d) { return QString::number(d) + "9999"; });
    for (size_t n = 0; n < pages.size(); ++n) {
      const Page& page = pages[n];
      SCOPED_TRACE(testing::Message() << "volume " << n + 1);
      for (size_t t = 0; t < page.texts.size(); ++t)
        expect_clear_of(page, static_cast<int>(t), {Page::kShape});
      EXPECT_LT(factor_of(page, page.find(item.txtdestino1)), 1);
      EXPECT_LT(factor_of(page, page.find(codes[static_cast<int>(n)])), 1);
      if (n >= 3) {  // 39999 and up: past 16 bits
        const int total = page.find(QString::number(n) + "9999");
        ASSERT_GE(total, 0);
        EXPECT_LT(least_white_mm(page, total, {Page::kShape}), 1)
            << "the total did not reach the divider";
      }
    }
  }
}

// An ordinary item, box codes and totals of every leading digit: every text
// prints at its width.
TEST_F(ShippingPageClearance, OrdinaryTextsKeepTheirWidth) {
  for (const int dpi : {203, 300, 600}) {
    SCOPED_TRACE(testing::Message() << dpi << " dpi");
    const std::vector<Page> pages = printed(dpi, [](int d) { return QString::number(d) + "2"; });
    for (const Page& page : pages)
      for (const auto& t : page.texts) EXPECT_EQ(t.factor, 1) << t.what;
  }
}

}  // namespace
