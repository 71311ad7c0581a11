#include "support/sweep_layouts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>

#include <cmath>

#include "barcodes/code128.h"
#include "labels/box_front/box_front.h"
#include "labels/box_front/box_front_pictures.h"
#include "labels/box_front/pack_accessory.h"
#include "labels/shipping/shipping.h"
#include "labels/small/small_labels.h"
#include "platform/picture_surface.h"
#include "platform/print_surface.h"
#include "support/doubles.h"
#include "support/logos.h"
#include "support/temp_folder.h"

namespace testing_support::sweep {

namespace {

// The banners' logos as their files come: a retail logo of 1000 x 160 px that
// states 300 dpi (84.7 mm) and a brand logo of 1100 x 290 px that states
// 200 dpi (139.7 mm). Pasted from a 300 or 355 mm source region they take the
// left part of their box, as the layouts expect; a logo of 291 mm (the same
// pixels read as 96 dpi) would run under the reference by the layouts' own
// positions, whatever the data.
QImage stated(QImage picture, int dpi) {
  const int per_metre = static_cast<int>(std::lround(dpi / 0.0254));
  picture.setDotsPerMeterX(per_metre);
  picture.setDotsPerMeterY(per_metre);
  return picture;
}
QImage retail_logo() { return stated(banner_logo({1000, 160}), 300); }
QImage brand_logo() { return stated(banner_logo({1100, 290}), 200); }

// The whole label is read for its EAN-13.
ExpectedSymbol ean13_symbol(const QString& code) {
  return {ZXing::BarcodeFormat::EAN13, code.toStdString(), 95, 11, 7, Direction::Across,
          QRectF(0, -50, 40, 200)};
}

// The label's data as "name=\"value\"" pairs, for a finding.
std::string item_text(std::initializer_list<std::pair<const char*, QString>> fields) {
  std::string s;
  for (const auto& [name, value] : fields)
    s += (s.empty() ? "" : " ") + std::string(name) + "=\"" + value.toStdString() + "\"";
  return s;
}

void note_messages(const ScriptedDialogs& dialogs, std::vector<std::string>& problems) {
  for (const QString& t : dialogs.texts()) problems.push_back("message: " + t.toStdString());
}

PrintBatch box_front(bool priced_layout) {
  return [priced_layout](platform::PrintSurface& printer, labels::shared::PrintState& estado,
                         ItemData& items, int count, std::vector<std::string>& problems) {
    QString fonte = "Franklin Gothic Semilight";
    labels::box_front::BoxFrontSurfaces surfaces;
    const QImage retail = retail_logo(), brand = brand_logo();
    QString txtbarra;
    ScriptedDialogs dialogs;
    labels::box_front::BoxFrontContext ctx{printer, estado, fonte, 1.1f, surfaces.Picture1(),
                                           surfaces.pictureReferencia(), surfaces.pictureNumero(),
                                           retail, brand, txtbarra, QString(), QString(), dialogs};
    std::vector<ExpectedSymbol> symbols;
    for (int i = 0; i < count; ++i) {
      ctx.txtsubsegmento = items.chance(0.2) ? QStringLiteral("RECEM NASCIDO") : items.text(40);
      ctx.txtcomplemento = items.text(40);
      const QString tipo = items.chance(0.5) ? "S" : "X";
      QString descricao = items.text(60), promocao = items.words(20);
      const QString cor = items.text(60), referencia = items.reference();
      const QString codigo = items.digits(items.between(1, 12)), codbar = items.ean13();
      const QString tamanho = items.size();
      const QString preco = priced_layout && items.chance(0.85) ? items.price() : "0,00";
      const QString semana = items.week(), bandeira = items.words(3);
      if (priced_layout)
        labels::box_front::Imprime_40_45_2(ctx, tipo, descricao, cor, referencia, codigo, codbar,
                                           tamanho, preco, 1, promocao, semana, bandeira);
      else
        labels::box_front::Imprime_40_45_2_fev2025(ctx, tipo, descricao, cor, referencia, codigo,
                                                   codbar, tamanho, preco, 1, promocao, semana,
                                                   bandeira);
      symbols.push_back(ean13_symbol(codbar));
      symbols.back().item = item_text({{"tipo", tipo}, {"subsegmento", ctx.txtsubsegmento},
                                       {"complemento", ctx.txtcomplemento}, {"descricao", descricao},
                                       {"cor", cor}, {"referencia", referencia}, {"codigo", codigo},
                                       {"tamanho", tamanho}, {"preco", preco}, {"promocao", promocao},
                                       {"semana", semana}, {"bandeira", bandeira}});
    }
    note_messages(dialogs, problems);
    return symbols;
  };
}

}  // namespace

PrintBatch box_front_with_price() { return box_front(true); }
PrintBatch box_front_without_price() { return box_front(false); }

PrintBatch pack_accessory() {
  return [](platform::PrintSurface& printer, labels::shared::PrintState& estado, ItemData& items,
            int count, std::vector<std::string>& problems) {
    QString fonte = "Calibri";
    labels::box_front::PackAccessorySurfaces surfaces;
    const QImage retail = retail_logo(), brand = brand_logo();
    TempFolder folder;
    ScriptedDialogs dialogs;
    QStringList List1;
    QString txtuc, lblqtepack;
    // The turned code 35 mm into each label, beside the bars, at this resolution.
    const auto dots = [&](double mm) {
      return QString::number(qRound(mm * printer.resolution_dpi() / 25.4));
    };
    QString txtx1 = dots(estado.margem_fc_col1 + 35), txtx2 = dots(estado.margem_fc_col2 + 35);
    QString txty1 = dots(estado.margem_fc_topo + 40), txt190 = "290", txt190a = "620", txtmax = "25";
    labels::box_front::PackAccessoryContext ctx{
        printer, estado, fonte, surfaces.pictacessorio(), surfaces.pictacessorio2(), retail, brand,
        List1, "MAT", "PACK", txtuc, lblqtepack, 1, true, false, txtx1, txtx2, txty1, txt190,
        txt190a, txtmax, folder.path(), dialogs};
    std::vector<ExpectedSymbol> symbols;
    for (int i = 0; i < count; ++i) {
      // One volume per call: each label its own material, description and code.
      const QString uc = items.uc_code();
      // Totals up to 99999; the volume among the first records (each a line of the order).
      const int total = items.chance(0.5) ? items.between(1, 1200) : items.between(1, 99999);
      const int n = items.between(1, std::min(total, 1500));
      ctx.cmb_vol11_count = total;
      // Volume n is the order's n-th record.
      List1.clear();
      for (int k = 1; k < n; ++k) List1 << QString("%1;OUTRO;OUTRO;UC%1;1").arg(k);
      List1 << QString("%1;PACK;MAT;%2;%3").arg(n).arg(uc).arg(items.between(1, 9999));
      // Words short enough for the 25 mm lines, and no more than five lines:
      // longer ones stop the label with a message, as they should.
      QString descricao = items.words(60, 8), material = items.text(20), codbar;
      if (descricao.trimmed().isEmpty()) descricao = "CADARCO";
      const QString tipo = items.chance(0.5) ? "S" : "X";
      labels::box_front::Imprime_40_45_2_PackAcessorio(
          ctx, tipo, descricao, material, codbar, "10", 10, "B",
          QString::number(n), QString::number(n));
      symbols.push_back({ZXing::BarcodeFormat::Code128, uc.toStdString(),
                         static_cast<int>(barcodes::code128_modules(uc).size()), 10, 10,
                         Direction::Standing, QRectF(21, -50, 13.5, 200)});
      symbols.back().item = item_text({{"tipo", tipo}, {"descricao", descricao}, {"material", material},
                                       {"uc", uc}, {"volume", QString::number(n)},
                                       {"total", QString::number(total)}});
    }
    note_messages(dialogs, problems);
    return symbols;
  };
}

PrintBatch shipping_box() {
  return [](platform::PrintSurface& printer, labels::shared::PrintState& estado, ItemData& items,
            int count, std::vector<std::string>& problems) {
    std::vector<ExpectedSymbol> symbols;
    const QString java = QFileInfo(QStandardPaths::findExecutable("java")).canonicalFilePath();
    TempFolder program;
    QDir(program.path()).mkdir("tmp");
    if (java.isEmpty() || !QFile::copy(QR_JAR, program.file("Qr.jar"))) {
      problems.push_back("no Java runtime or no Qr.jar");
      return symbols;
    }
    ScriptedDialogs dialogs;
    QString fonte, txtdepartamento, txtbarra;
    QImage pictqrcode;
    bool imprime_qrcode = false;
    static const QString code_chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_.";
    for (int done = 0, item = 0; done < count; ++item) {
      // An item of one to four volumes; texts from empty to far past their room.
      labels::shipping::ItemCaixa caixa;
      caixa.txtdestino1 = items.text(40);
      caixa.txtarquivo = items.digits(items.between(1, 10));
      caixa.txtsemana1 = items.week();
      caixa.txtcampanha = items.text(40);
      caixa.txtiniciopromocao = items.words(10);
      caixa.txtfornecedor1 = items.text(40);
      caixa.txtcodigo1 = "M" + items.digits(6);
      caixa.txtdescricao1 = items.text(60);
      caixa.txtgrade1 = items.words(40, 2);
      caixa.txtgrade2 = items.words(40, 2);
      caixa.tem_departamento = items.chance(0.5);
      txtdepartamento = items.text(40);
      const int volumes = std::min(items.between(1, 4), count - done);
      // Volume numbers are 16-bit: the order loader refuses a larger count.
      const int total = volumes + (items.chance(0.5) ? items.between(0, 1500) : items.between(0, 32767 - volumes));
      caixa.lblmax = QString::number(total);
      for (int n = 1; n <= volumes; ++n) {
        QString code = items.digits(1);
        for (int k = items.between(5, 30); k > 0; --k)
          code += code_chars[items.between(0, code_chars.size() - 1)];
        caixa.lsteanpack << QString("%1|%2|%3/%4").arg(caixa.txtcodigo1, code).arg(n).arg(total);
        // The 42 mm square at (49.5, 91) mm, read with a margin around it.
        symbols.push_back({ZXing::BarcodeFormat::QRCode, code.toStdString(), 0, 0, 0,
                           Direction::Across, QRectF(47.5, 89, 46, 46)});
      }
      labels::shipping::ShippingContext ctx{
          printer,    estado,         fonte,
          caixa,      txtdepartamento, txtbarra,
          pictqrcode, imprime_qrcode, {QFileInfo(java).path(), program.path(), dialogs}};
      QString m_cd, m_codigo;
      const QString cor = items.text(60), m_total = QString::number(items.between(0, 99999));
      for (size_t k = symbols.size() - volumes; k < symbols.size(); ++k)
        symbols[k].item = item_text(
            {{"destino", caixa.txtdestino1}, {"campanha", caixa.txtcampanha},
             {"fornecedor", caixa.txtfornecedor1}, {"descricao", caixa.txtdescricao1},
             {"grade1", caixa.txtgrade1}, {"grade2", caixa.txtgrade2},
             {"departamento", caixa.tem_departamento ? txtdepartamento : QString()}, {"cor", cor},
             {"volume", QString("%1/%2").arg(k - (symbols.size() - volumes) + 1).arg(total)},
             {"m_total", m_total}});
      labels::shipping::Novo_EtiPack(ctx, "S", m_cd, "", "", "", "", cor, m_codigo, "", "", m_total,
                                     1, static_cast<std::int16_t>(volumes), "");
      done += volumes;
    }
    note_messages(dialogs, problems);
    return symbols;
  };
}

SweepGeometry shipping_box_geometry() {
  SweepGeometry g;
  // The 18 pt department and second grid line stand so close above the frame's
  // rules below them that a descender (Q, J, P) reaches the rule.
  g.fixed_overlaps = {{", +39.0) mm", "rule 97.0 x 0.6 mm at (-0.7, +45.4) mm", "department's descenders"},
                      {", +104.0) mm", "rule 44.3 x 0.3 mm at (-0.7, +110.0) mm",
                       "second grid line's descenders"}};
  // The settings' first PackX and PackY.
  g.col1_mm = 2.2;
  g.top_mm = 2.1;
  // One label a page: the label is the whole stock.
  g.left_reach_mm = g.col1_mm;
  g.label_width_mm = 158.75 - g.col1_mm;
  g.page_width_twips = 9000;
  g.page_height_twips = 7900;
  g.labels_per_page = 1;
  return g;
}

namespace {

// The small labels' pictures and hidden canvas, and the sweep's label origins
// turned into each family's margins.
struct SmallLabels {
  explicit SmallLabels(platform::PrintSurface& printer, labels::shared::PrintState& estado)
      : ctx{printer, estado,   fonte,    1.1f,     surfaces.Picture1(), txtbarra,
            retail,  brand,    base,     picto,    picto,               picto,
            "Couro", "Tecido", "Sintético"} {}
  QString fonte = "Estrangelo Edessa", txtbarra;
  labels::box_front::BoxFrontSurfaces surfaces;
  const QImage retail = retail_logo(), brand = brand_logo();
  const QImage base = banner_logo({600, 120}), picto = banner_logo({400, 40});
  labels::small::SmallLabelContext ctx;
};

// The label's column read for its EAN-13, quiet zones included.
ExpectedSymbol ean13_from(const QString& code, double left_mm) {
  ExpectedSymbol s = ean13_symbol(code);
  s.decode_mm.moveLeft(left_mm);
  return s;
}

}  // namespace

PrintBatch hidden_label() {
  return [](platform::PrintSurface& printer, labels::shared::PrintState& estado, ItemData& items,
            int count, std::vector<std::string>&) {
    // The label's texts start 2.3 mm right of column 1's margin, 5 mm of column 2's.
    estado.margem_oculta_col1 = estado.margem_fc_col1 - 2.3f;
    estado.margem_oculta_col2 = estado.margem_fc_col2 - 5;
    estado.margem_oculta_topo = estado.margem_fc_topo;
    SmallLabels small(printer, estado);
    std::vector<ExpectedSymbol> symbols;
    for (int i = 0; i < count; ++i) {
      const QString codbar = items.ean13(), tipo = items.chance(0.5) ? "S" : "X";
      const QString descricao = items.text(60), referencia = items.reference();
      const QString codigo = items.digits(items.between(1, 12)), tamanho = items.size();
      const QString cor = items.text(60);
      labels::small::Imprime_Oculta_40_20_2(small.ctx, tipo, descricao, referencia, codigo, codbar,
                                            tamanho, 1, cor);
      symbols.push_back(ean13_symbol(codbar));
      symbols.back().item = item_text({{"tipo", tipo}, {"descricao", descricao}, {"cor", cor},
                                       {"referencia", referencia}, {"codigo", codigo},
                                       {"tamanho", tamanho}});
    }
    return symbols;
  };
}

SweepGeometry hidden_geometry() {
  SweepGeometry g;
  g.page_height_twips = 1165;  // the stock's page
  g.top_mm = 2.2;              // the settings' first top margin
  return g;
}

SweepGeometry accessory_geometry() {
  SweepGeometry g;
  // The test print's page, shorter than the run's, with the settings' first
  // top margin.
  g.page_height_twips = 1165;
  g.top_mm = 2.2;
  return g;
}

PrintBatch accessory_label() {
  return [](platform::PrintSurface& printer, labels::shared::PrintState& estado, ItemData& items,
            int count, std::vector<std::string>&) {
    // The label's ink runs from 5.5 mm right of its origin (column 1's margin
    // less 4.8, column 2's less 1.5) to 45.5.
    estado.margem_oculta_col1 = estado.margem_fc_col1 + 4.8f - 5.5f;
    estado.margem_oculta_col2 = estado.margem_fc_col2 + 1.5f - 5.5f;
    estado.margem_oculta_topo = estado.margem_fc_topo;
    SmallLabels small(printer, estado);
    std::vector<ExpectedSymbol> symbols;
    for (int i = 0; i < count; ++i) {
      const QString codbar = items.ean13(), tipo = items.chance(0.5) ? "S" : "X";
      const QString preco = items.chance(0.2) ? "0,00" : items.price();
      // The description and colour as the run joins them; the item code (a
      // master code's first 7 characters).
      const QString descricao = items.text(60).trimmed() + " " + items.text(60).trimmed();
      QString codigo = items.words(2) + items.digits(items.between(1, 7));
      codigo = codigo.left(7);
      const QString bandeira = items.words(3), semana = items.week();
      const QString promocao = items.chance(0.5) ? items.words(12) : QString();
      labels::small::Imprime_Acessorio_40_20_2(small.ctx, tipo, descricao, codigo.right(3), codigo,
                                               codbar, "1", preco, 1, bandeira, semana, promocao);
      // The symbol's quiet zone starts 0.9 mm left of the label's ink.
      symbols.push_back(ean13_from(codbar, -1.5));
      symbols.back().item = item_text({{"tipo", tipo}, {"descricao", descricao}, {"codigo", codigo},
                                       {"preco", preco}, {"bandeira", bandeira},
                                       {"semana", semana}, {"promocao", promocao}});
    }
    return symbols;
  };
}

SweepGeometry tag_geometry() {
  SweepGeometry g;
  g.col1_mm = 5;
  g.col2_mm = 108;
  g.top_mm = 10;
  g.label_width_mm = 100;
  g.page_width_twips = 12000;
  g.page_height_twips = 8000;
  return g;
}

PrintBatch tag() {
  return [](platform::PrintSurface& printer, labels::shared::PrintState& estado, ItemData& items,
            int count, std::vector<std::string>&) {
    estado.margem_col1_tag = estado.margem_fc_col1;
    estado.margem_col2_tag = estado.margem_fc_col2;
    estado.margem_sup_tag = estado.margem_fc_topo;
    // The pictogram block below the text block, 20 mm in.
    estado.margem_col1_picto = estado.margem_fc_col1 + 20;
    estado.margem_col2_picto = estado.margem_fc_col2 + 20;
    estado.margem_sup_picto = estado.margem_fc_topo + 20;
    SmallLabels small(printer, estado);
    std::vector<ExpectedSymbol> symbols;
    for (int i = 0; i < count; ++i) {
      const QString codbar = items.ean13(), descricao = items.text(60);
      const QString referencia = items.reference(), codigo = items.digits(items.between(1, 12));
      const QString tamanho = items.size(), cor = items.text(60);
      labels::small::Imprime_Tag(small.ctx, descricao, referencia, codigo, codbar, tamanho, 1, cor);
      ExpectedSymbol s = ean13_symbol(codbar);
      s.decode_mm = QRectF(0, -10, 45, 30);  // the text block
      s.item = item_text({{"descricao", descricao}, {"cor", cor}, {"referencia", referencia},
                          {"codigo", codigo}, {"tamanho", tamanho}});
      symbols.push_back(s);
    }
    return symbols;
  };
}

// The first detail line stands at Y + 8 (the complement at Y + 9.3 beside a
// price) and the brand logo's box runs down to Y + 10: a logo with ink in its
// lowest rows meets them whatever the item.
SweepGeometry box_front_geometry() {
  SweepGeometry g;
  g.fixed_overlaps = {
      {"at (+2.0, +8.0) mm", "picture 1100x290 px", "first detail line under the brand logo"},
      {", +9.3) mm", "picture 1100x290 px", "complement under the brand logo"}};
  return g;
}

// A description of five lines puts its last one at Y + 30, the row of
// "PACK: n".
SweepGeometry pack_accessory_geometry() {
  SweepGeometry g;
  g.fixed_overlaps = {{"at (+1.0, +30.0) mm", "text \"PACK: ", "fifth description line"}};
  return g;
}

std::vector<Layout> all_layouts() {
  return {{"box-front with price", box_front_with_price(), box_front_geometry()},
          {"box-front without price", box_front_without_price(), box_front_geometry()},
          {"pack accessory", pack_accessory(), pack_accessory_geometry()},
          {"shipping box", shipping_box(), shipping_box_geometry()},
          {"hidden", hidden_label(), hidden_geometry()},
          {"accessory", accessory_label(), accessory_geometry()},
          {"tag", tag(), tag_geometry()}};
}

}  // namespace testing_support::sweep
