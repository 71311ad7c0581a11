// Texts that give way to their neighbours, judged on the page as printed: the
// labels are printed to PDF by the Qt surface, each text in a colour of its
// own, and rendered back by poppler without smoothing at the job's
// resolution (support/page_ink.h). The white between two inks is counted in
// the rendered dots of the rows both have ink in; nothing is measured the
// way the layouts measured it.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <functional>

#include "labels/box_front/box_front_pictures.h"
#include "labels/shared/label_ink.h"
#include "labels/small/small_labels.h"
#include "support/page_ink.h"

namespace {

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
    logo.fill(Qt::white);
  }

  labels::small::SmallLabelContext context(platform::PrintSurface& p) {
    return {p,    estado, fonte, 1.1f, surfaces.Picture1(), txtbarra, logo, logo,
            logo, logo,   logo,  logo, "Couro",             "",       ""};
  }

  // Every page of what draw prints at dpi, rendered.
  std::vector<Page> printed(int dpi, int page_h_twips,
                            const std::function<void(labels::small::SmallLabelContext&)>& draw) {
    PageInkSurface page(dir.filePath("page.pdf"), dpi);
    page.set_page_size_twips(9000, page_h_twips);
    estado.coluna_atual = 1;
    auto ctx = context(page);
    draw(ctx);
    std::vector<Page> pages = page.rendered();
    if (pages.empty()) ADD_FAILURE() << "nothing printed";
    return pages;
  }

  QTemporaryDir dir;
  labels::shared::PrintState estado;
  QString fonte, txtbarra;
  labels::box_front::BoxFrontSurfaces surfaces;
  QImage logo{600, 80, QImage::Format_RGB32};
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

// The description's lines beside the reference at (+28, -1): lines long
// enough to reach it, for references that start with every digit, keep at
// least 0.2 mm of white from its ink in every dot row they share, at the
// resolutions label printers print at.
TEST_F(PageClearance, HiddenAndTagLinesKeepClearOfTheReferenceInEveryRow) {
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
  const QStringList referencias = every_leading_digit();
  for (const SmallLayout& l : hidden_and_tag()) {
    for (const int dpi : {203, 300, 600}) {
      for (const Lines& linhas : reaching) {
        SCOPED_TRACE(testing::Message() << l.name << " at " << dpi
                                        << " dpi: " << linhas.descricao.toStdString());
        const std::vector<Page> pages = printed(dpi, l.page_h_twips, [&](auto& ctx) {
          for (const QString& r : referencias) l.draw(ctx, linhas.descricao, r, linhas.cor);
        });
        const std::vector<LabelTexts> printed_labels = labels_of(pages, l);
        ASSERT_EQ(printed_labels.size(), static_cast<size_t>(referencias.size()));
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
TEST_F(PageClearance, HiddenAndTagLinesShortOfTheReferenceKeepTheirWidth) {
  const std::vector<std::pair<QString, QString>> ordinary = {
      {"TÊNIS CORRIDA", "PRETO"},
      {"SANDÁLIA FEMININA SALTO BLOCO", "CARAMELO"},
      {"BOTA MASCULINA COURO LEGÍTIMO", "MARROM CAFÉ"},
  };
  const QStringList referencias = every_leading_digit();
  for (const SmallLayout& l : hidden_and_tag()) {
    for (const int dpi : {203, 300, 600}) {
      for (const auto& [descricao, cor] : ordinary) {
        SCOPED_TRACE(testing::Message() << l.name << " at " << dpi
                                        << " dpi: " << descricao.toStdString());
        const std::vector<Page> pages = printed(dpi, l.page_h_twips, [&](auto& ctx) {
          for (const QString& r : referencias) l.draw(ctx, descricao, r, cor);
        });
        const std::vector<LabelTexts> printed_labels = labels_of(pages, l);
        ASSERT_EQ(printed_labels.size(), static_cast<size_t>(referencias.size()));
        for (const LabelTexts& t : printed_labels) {
          const Page& page = pages[static_cast<size_t>(t.page)];
          for (const int line : t.linhas)
            if (line >= 0) EXPECT_EQ(page.texts[line].factor, 1) << page.texts[line].what;
        }
      }
    }
  }
}

}  // namespace
