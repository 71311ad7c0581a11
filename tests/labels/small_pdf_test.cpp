// Hidden, accessory and tag labels rendered to PDF through the Qt backend with
// the substituted fonts and read back as a label printer would rasterise them,
// for generated items: every EAN-13 decodes to its code, the digits under it
// are its code's, its modules are whole printer dots and no ink lies in its
// quiet zones.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <random>

#include "barcodes/ean13.h"
#include "labels/box_front/box_front_pictures.h"
#include "labels/small/small_labels.h"
#include "platform/picture_surface.h"
#include "platform/qt_print_surface.h"
#include "labels/shared/barcode_paste.h"
#include "support/bar_runs.h"
#include "support/pdf_pages.h"
#include "support/zxing_decode.h"

namespace {

// A generated item: whatever the order file may hold.
struct Item {
  QString descricao, cor, referencia, codigo, codbar, tamanho, preco, promocao;
};

QString ean(std::mt19937& rng) {
  std::uniform_int_distribution<int> digit(0, 9);
  QString d12 = "789";
  while (d12.size() < 12) d12 += QChar(u'0' + digit(rng));
  for (int check = 0; check < 10; ++check)
    if (barcodes::ean13_valido(d12 + QChar(u'0' + check))) return d12 + QChar(u'0' + check);
  return {};
}

template <typename T>
const T& pick(std::mt19937& rng, const std::vector<T>& from) {
  return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(rng)];
}

std::vector<Item> items(int count) {
  std::mt19937 rng(20261214);
  const std::vector<QString> words = {"TÊNIS", "BOTA", "SANDÁLIA", "CANO", "ALTO", "WWWWWWWWWWWW",
                                      "COURO-LEGÍTIMO", "38/39", "N.5", "MASCULINO", "AB12", "É"};
  const std::vector<QString> sizes = {"", " ", "5", "W", "34", "WW", "355", "1/2", "WWW", "33/34"};
  const std::vector<QString> refs = {"123", "WWW", "888", "A1", ""};
  const std::vector<QString> prices = {"0,00", "", "12,90", "1.299,90", "99999,99", "1290", "W"};
  const std::vector<QString> promos = {"", "P", "10%", "LEVE 3 PAGUE 2"};
  std::vector<Item> out;
  for (int i = 0; i < count; ++i) {
    QString d;
    const int n = std::uniform_int_distribution<int>(0, 9)(rng);
    for (int w = 0; w < n; ++w) d += (w ? " " : "") + pick(rng, words);
    out.push_back({d, pick(rng, words), pick(rng, refs), "WWW" + pick(rng, refs), ean(rng),
                   pick(rng, sizes), pick(rng, prices), pick(rng, promos)});
  }
  return out;
}

QImage picture(QSize size) {
  QImage img(size, QImage::Format_RGB32);
  img.fill(Qt::black);
  return img;
}

// One family: its page, its margins and where a label's symbol box lies.
struct Family {
  const char* name;
  int page_w_twips, page_h_twips;
  double col_x[2];  // label origins of columns 1 and 2, mm
  double top;       // label origin y, mm
  // The symbol's box from the label origin: the accessory's moves with its
  // description lines, so it is given per item.
  std::function<QRectF(const Item&, platform::PrintSurface&)> box;
  std::function<void(labels::small::SmallLabelContext&, const Item&)> draw;
};

struct Case {
  int dpi;
  int count;
};

class SmallLabelsPdf : public ::testing::TestWithParam<Case> {
 protected:
  void sweep(Family& f) {
    const Case c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("labels.pdf");
    auto printer = platform::QtPrintSurface::for_pdf(path, c.dpi);
    printer->set_page_size_twips(f.page_w_twips, f.page_h_twips);
    estado.coluna_atual = 1;
    const std::vector<Item> all = items(c.count);
    std::vector<QRectF> boxes;  // page coordinates, label order
    labels::small::SmallLabelContext ctx{*printer, estado,  fonte,  1.1f,  surfaces.Picture1(),
                                         txtbarra, logo,    logo,   base,  picto, picto, picto,
                                         "Couro",  "",      "Tecido"};
    for (const Item& item : all) {
      // Two labels an item: a row of the stock.
      for (int column = 0; column < 2; ++column)
        boxes.push_back(f.box(item, *printer).translated(f.col_x[column], f.top));
      f.draw(ctx, item);
    }
    ASSERT_TRUE(printer->end_doc());
    // The digits under each label's bars are its code's, in their two groups.
    QProcess text;
    text.start("pdftotext", {"-raw", path, "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    for (const Item& item : all) {
      EXPECT_EQ(printed.count(item.codbar.left(6)), 2) << item.codbar.toStdString();
      EXPECT_EQ(printed.count(item.codbar.mid(6)), 2) << item.codbar.toStdString();
    }
    const auto pages = testing_support::rasterise_pdf(path, c.dpi);
    ASSERT_EQ(pages.size(), all.size());
    const auto dots = [&](double mm) { return qRound(mm * c.dpi / 25.4); };
    for (size_t label = 0; label < boxes.size(); ++label) {
      const Item& item = all[label / 2];
      const QImage& page = pages[label / 2];
      SCOPED_TRACE(testing::Message() << f.name << " label " << label << " at " << c.dpi
                                      << " dpi: " << item.descricao.toStdString() << " | "
                                      << item.tamanho.toStdString() << " | "
                                      << item.preco.toStdString());
      QRectF box = boxes[label];
      box.moveLeft(labels::shared::dot_aligned_mm(box.left(), c.dpi));
      const double module =
          labels::shared::snapped_barcode_width_mm(surfaces.Picture1().picture().width(), box.width(),
                                              c.dpi) / surfaces.Picture1().picture().width();
      // The label's own column on the page.
      const double left = label % 2 ? f.col_x[1] : 0;
      const double right = label % 2 ? f.page_w_twips / 56.7 : f.col_x[1];
      EXPECT_EQ(test_support::decode_region(
                    page, QRect(dots(left), 0, dots(right) - dots(left), page.height()),
                    ZXing::BarcodeFormat::EAN13),
                item.codbar.toStdString());
      // Bars from 11 modules into the picture, 95 modules long, over the top
      // 10/27 of the box; the quiet zones 11 before and 7 after, clear of ink.
      const double bars_left = box.left() + 11 * module, bars_right = bars_left + 95 * module;
      const int y0 = dots(box.top()) + 1, y1 = dots(box.top() + box.height() * 10 / 27) - 1;
      const QImage g = page.convertToFormat(QImage::Format_Grayscale8);
      int ink = 0;
      for (int y = y0; y <= y1; ++y) {
        for (int x = dots(bars_left - 11 * module) + 1; x < dots(bars_left) - 1; ++x)
          ink += qGray(g.pixel(x, y)) < 128;
        for (int x = dots(bars_right) + 1; x < dots(bars_right + 7 * module) - 1; ++x)
          ink += qGray(g.pixel(x, y)) < 128;
      }
      EXPECT_EQ(ink, 0) << "dark dots in the quiet zones";
      const int row = (y0 + y1) / 2;
      testing_support::expect_whole_dot_modules(
          testing_support::bar_runs(dots(bars_left) - 2, dots(bars_right) + 2,
                                    [&](int x) { return qGray(g.pixel(x, row)) < 128; }),
          95);
    }
  }

  labels::shared::PrintState estado;
  QString fonte = "Estrangelo Edessa";
  labels::box_front::BoxFrontSurfaces surfaces;
  QString txtbarra;
  QImage logo = picture({400, 60}), base = picture({300, 50}), picto = picture({200, 20});
};

TEST_P(SmallLabelsPdf, HiddenLabels) {
  estado.margem_oculta_col1 = 3;
  estado.margem_oculta_col2 = 45;
  estado.margem_oculta_topo = 3;
  Family f{"hidden", 9000, 1165, {5.3, 50}, 3,
           [](const Item&, platform::PrintSurface&) { return QRectF(9.3, 10, 35, 8); },
           [](labels::small::SmallLabelContext& ctx, const Item& i) {
             labels::small::Imprime_Oculta_40_20_2(ctx, i.preco.isEmpty() ? "S" : "X",
                                                   i.descricao, i.referencia, i.codigo, i.codbar,
                                                   i.tamanho, 2, i.cor);
           }};
  sweep(f);
}

TEST_P(SmallLabelsPdf, AccessoryLabels) {
  // The stock calibrated to the top of the label.
  estado.margem_oculta_col1 = 3;
  estado.margem_oculta_col2 = 45;
  estado.margem_oculta_topo = 0;
  Family f{"accessory", 9000, 1200, {-1.8, 43.5}, 0,
           [](const Item& i, platform::PrintSurface& p) {
             p.set_font("Franklin Gothic Medium", 7, false);
             const auto l = labels::small::quebra_descricao_acessorio(p, i.descricao + " " + i.cor, 52);
             return l.linha2.trimmed().isEmpty() ? QRectF(4.6, 12, 35, 11) : QRectF(4.6, 12.7, 35, 10);
           },
           [](labels::small::SmallLabelContext& ctx, const Item& i) {
             labels::small::Imprime_Acessorio_40_20_2(ctx, "X", i.descricao + " " + i.cor,
                                                      i.referencia, i.codigo, i.codbar, "2",
                                                      i.preco, 2, "B", "23/24", i.promocao);
           }};
  sweep(f);
}

TEST_P(SmallLabelsPdf, Tags) {
  estado.margem_sup_tag = 10;
  estado.margem_sup_picto = 30;
  estado.margem_col1_tag = 5;
  estado.margem_col2_tag = 45;
  estado.margem_col1_picto = 25;
  estado.margem_col2_picto = 70;
  Family f{"tag", 12000, 8000, {5, 45}, 10,
           [](const Item&, platform::PrintSurface&) { return QRectF(9.3, 10, 35, 8); },
           [](labels::small::SmallLabelContext& ctx, const Item& i) {
             labels::small::Imprime_Tag(ctx, i.descricao, i.referencia, i.codigo, i.codbar,
                                        i.tamanho, 2, i.cor);
           }};
  sweep(f);
}

INSTANTIATE_TEST_SUITE_P(PrinterResolutions, SmallLabelsPdf,
                         ::testing::Values(Case{203, 16}, Case{300, 16}, Case{600, 3}),
                         [](const auto& info) { return std::to_string(info.param.dpi); });

}  // namespace
