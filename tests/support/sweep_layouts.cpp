#include "support/sweep_layouts.h"

#include <QImage>

#include "barcodes/code128.h"
#include "labels/box_front/box_front.h"
#include "labels/box_front/box_front_pictures.h"
#include "labels/box_front/pack_accessory.h"
#include "platform/print_surface.h"
#include "support/doubles.h"
#include "support/logos.h"
#include "support/temp_folder.h"

namespace testing_support::sweep {

namespace {

// The whole label is read for its EAN-13.
ExpectedSymbol ean13_symbol(const QString& code) {
  return {ZXing::BarcodeFormat::EAN13, code.toStdString(), 95, 11, 7, Direction::Across,
          QRectF(0, -50, 40, 200)};
}

void note_messages(const ScriptedDialogs& dialogs, std::vector<std::string>& problems) {
  for (const QString& t : dialogs.texts()) problems.push_back("message: " + t.toStdString());
}

PrintBatch box_front(bool priced_layout) {
  return [priced_layout](platform::PrintSurface& printer, print_run::PrintState& estado,
                         ItemData& items, int count, std::vector<std::string>& problems) {
    QString fonte = "Franklin Gothic Semilight";
    labels::box_front::BoxFrontSurfaces surfaces;
    const QImage retail = banner_logo({1000, 160}), brand = banner_logo({1100, 290});
    QString txtbarra;
    ScriptedDialogs dialogs;
    labels::box_front::BoxFrontContext ctx{printer, estado, fonte, 1.1f, surfaces.Picture1(),
                                           surfaces.pictureReferencia(), surfaces.pictureNumero(),
                                           retail, brand, txtbarra, QString(), QString(), dialogs};
    std::vector<ExpectedSymbol> symbols;
    for (int i = 0; i < count; ++i) {
      ctx.txtsubsegmento = items.chance(0.2) ? QStringLiteral("RECEM NASCIDO") : items.words(40);
      ctx.txtcomplemento = items.words(40);
      const QString tipo = items.chance(0.5) ? "S" : "X";
      QString descricao = items.words(90), promocao = items.words(20);
      const QString cor = items.words(40), referencia = items.reference();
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
    }
    note_messages(dialogs, problems);
    return symbols;
  };
}

}  // namespace

PrintBatch box_front_with_price() { return box_front(true); }
PrintBatch box_front_without_price() { return box_front(false); }

PrintBatch pack_accessory() {
  return [](platform::PrintSurface& printer, print_run::PrintState& estado, ItemData& items,
            int count, std::vector<std::string>& problems) {
    QString fonte = "Calibri";
    labels::box_front::PackAccessorySurfaces surfaces;
    const QImage retail = banner_logo({1000, 160}), brand = banner_logo({1100, 290});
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
      const int total = items.between(1, 1200), n = items.between(1, total);
      ctx.cmb_vol11_count = total;
      // Volume n is the order's n-th record.
      List1.clear();
      for (int k = 1; k < n; ++k) List1 << QString("%1;OUTRO;OUTRO;UC%1;1").arg(k);
      List1 << QString("%1;PACK;MAT;%2;%3").arg(n).arg(uc).arg(items.between(1, 9999));
      // Words short enough for the 25 mm lines, and no more than five lines:
      // longer ones stop the label with a message, as they should.
      QString descricao = items.words(60, 8), material = items.words(20), codbar;
      if (descricao.trimmed().isEmpty()) descricao = "CADARCO";
      labels::box_front::Imprime_40_45_2_PackAcessorio(
          ctx, items.chance(0.5) ? "S" : "X", descricao, material, codbar, "10", 10, "B",
          QString::number(n), QString::number(n));
      symbols.push_back({ZXing::BarcodeFormat::Code128, uc.toStdString(),
                         static_cast<int>(barcodes::code128_modules(uc).size()), 10, 10,
                         Direction::Standing, QRectF(21, -50, 13.5, 200)});
    }
    note_messages(dialogs, problems);
    return symbols;
  };
}

std::vector<Layout> all_layouts() {
  return {{"box-front with price", box_front_with_price()},
          {"box-front without price", box_front_without_price()},
          {"pack accessory", pack_accessory()}};
}

}  // namespace testing_support::sweep
