#include "support/sweep_layouts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>

#include <cmath>

#include "barcodes/code128.h"
#include "labels/box_front/box_front.h"
#include "labels/box_front/box_front_pictures.h"
#include "labels/box_front/pack_accessory.h"
#include "labels/shared/barcode_paste.h"
#include "labels/shared/text_measure.h"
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
QImage retail_logo() { return stated(banner_logo({1000, 160}), 300); }
QImage brand_logo() { return stated(banner_logo({1100, 290}), 200); }
// The same logos with their lowest rows blank, the last third of their
// height: what ordinary data print with.
QImage with_blank_foot(QImage logo) {
  QPainter(&logo).fillRect(0, logo.height() * 2 / 3, logo.width(), logo.height(), Qt::white);
  return logo;
}
QImage ordinary_retail_logo() { return with_blank_foot(retail_logo()); }
QImage ordinary_brand_logo() { return with_blank_foot(brand_logo()); }
// Brand names set across a wide picture, their ink from edge to edge: 1400
// px at 96 dpi are 370 mm, more than the retail banner's 355 mm source; 1200
// px are 317.5 mm, more than the brand's 300. Half the labels of any data
// print with them: they fill their boxes, and give way to what is pasted
// after them.
QImage retail_name() { return wordmark_logo({1400, 240}, QStringLiteral("TREVIAX")); }
QImage brand_name() { return wordmark_logo({1200, 300}); }

// The logos as their pictures are named on the page, by their sizes.
std::vector<ElementName> logo_names() {
  std::vector<ElementName> names;
  for (const QImage& logo : {retail_logo(), brand_logo(), retail_name(), brand_name()})
    names.push_back({"picture " + std::to_string(logo.width()) + "x" + std::to_string(logo.height()) + " px",
                     "a logo"});
  return names;
}

// Ordinary data: what the labels carry for most items. Each layout draws
// half its labels from them; every text of those should print at full
// width. A text fits its line when it measures no more than the line's width
// in the font the layout prints it in; the printer's font is left as it was.
struct Measure {
  platform::PrintSurface& printer;
  double operator()(const QString& font, double pt, bool bold, const QString& text) const {
    const platform::PrintFont was = printer.font();
    printer.set_font(font, pt, bold);
    const double w = printer.text_width_mm(text);
    printer.set_font(was.name, was.size_pt, was.bold);
    return w;
  }
  std::function<bool(const QString&)> within(const QString& font, double pt, bool bold,
                                             double mm) const {
    return [=, *this](const QString& t) { return (*this)(font, pt, bold, t) <= mm; };
  }
  // What f gives, the printer's font set for it meanwhile.
  template <typename F>
  auto in_font(const QString& font, double pt, bool bold, F&& f) const {
    const platform::PrintFont was = printer.font();
    printer.set_font(font, pt, bold);
    auto result = f();
    printer.set_font(was.name, was.size_pt, was.bold);
    return result;
  }
};

const QString kFranklinMedium = QStringLiteral("Franklin Gothic Medium");
const QString kFranklinSemilight = QStringLiteral("Franklin Gothic Semilight");

// The EAN-13's left quiet zone starts about where the layouts' sizes end (and
// the large reference of the label without price): a wide one is condensed
// to keep the zone clear, whatever else the label holds.
const std::string kQuietZone = "sizes condensed to keep the EAN-13's quiet zone";
const std::string kReferenceQuietZone =
    "large references condensed to keep the EAN-13's quiet zone";
// The digits under the bars in "Franklin Gothic Medium" (the box front's
// digits when the size is blank, the label without price's always) are wider
// in its stand-in than the bars they stand under at 203 dpi.
const std::string kDigits = "barcode digits condensed short of the bars";
// The accessory's description lines near their 52 mm (at 7 pt; 37 mm as
// printed) run under the comma of the price's whole part (line 1), whose tail
// lies in the line's rows, or under the promotion (line 2).
const std::string kUnderPrice = "description lines condensed short of the price's comma or the promotion";

// The pack label's turned code where label printers put it: 290 dots into
// column 1 but 575 past the 40 mm margin in column 2, about 0.67 mm further
// right on its label, where its digits would pass the label's right edge; a
// tail (Q) would in either column.
const std::string kCodeAcross = "turned codes condensed across short of the label's right edge";

// mm as dots of the printer's resolution, as an operator types them.
QString job_dots(const platform::PrintSurface& printer, double mm) {
  return QString::number(qRound(mm * printer.resolution_dpi() / 25.4));
}

// How far up the page the pack label's turned code runs, as it stands.
double turned_code_mm(const platform::PrintSurface& printer, const QString& code) {
  const QRectF ink = printer.rotated_text_ink_px(
      code, QStringLiteral("Arial"),
      labels::box_front::code_uc_font_height_px(printer.twips_per_pixel_y()));
  return ink.isEmpty() ? 0.0 : ink.right() * 25.4 / printer.resolution_dpi();
}

// The room above the turned code's place, where label printers put it, up to
// the label's top (the page's).
double turned_code_room_mm(const platform::PrintSurface& printer,
                           const labels::shared::PrintState& estado) {
  QString x1, x2, y1, p1, p2;
  const labels::box_front::PixelPoint at = labels::box_front::code_uc_position(
      estado.margem_fc_col1, estado.margem_fc_topo, 1, false, false, {x1, x2, y1, p1, p2},
      printer.resolution_dpi());
  return at.y * 25.4 / printer.resolution_dpi() - labels::shared::kInkClearanceMm;
}

// The condensing factor of a text drawn into a picture within some room: the
// ink's width beside that of the same text drawn whole.
double picture_factor(const QImage& drawn, const QImage& whole) {
  if (drawn == whole) return 1;
  const auto right = [](const QImage& img) {
    for (int x = img.width() - 1; x >= 0; --x)
      for (int y = 0; y < img.height(); ++y)
        if (qGray(img.pixel(x, y)) < 128) return x + 1;
    return 0;
  };
  const int full = right(whole);
  return full > 0 ? std::min(1.0, double(right(drawn)) / full) : 1.0;
}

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
    labels::box_front::BoxFrontSurfaces surfaces, whole;
    const QImage retail = retail_logo(), brand = brand_logo();
    const QImage plain_retail = ordinary_retail_logo(), plain_brand = ordinary_brand_logo();
    const QImage retail_word = retail_name(), brand_word = brand_name();
    QString txtbarra;
    ScriptedDialogs dialogs;
    const auto context = [&](const QImage& pctlogo1, const QImage& pctlogo2) {
      return labels::box_front::BoxFrontContext{
          printer,  estado,   fonte,     1.1f,      surfaces.Picture1(), surfaces.pictureReferencia(),
          surfaces.pictureNumero(), pctlogo1, pctlogo2, txtbarra, QString(), QString(), dialogs};
    };
    labels::box_front::BoxFrontContext any = context(retail, brand), plain = context(plain_retail, plain_brand),
                                       named = context(retail_word, brand_word);
    const Measure measure{printer};
    std::vector<ExpectedSymbol> symbols;
    for (int i = 0; i < count; ++i) {
      const bool ordinary = items.chance(0.5);
      labels::box_front::BoxFrontContext& ctx = ordinary ? plain : items.chance(0.5) ? named : any;
      const QString tipo = items.chance(0.5) ? "S" : "X";
      QString preco = priced_layout && items.chance(0.85) ? items.price() : "0,00";
      QString descricao, cor, tamanho, referencia;
      if (ordinary) {
        // The description as the layout splits it (at 32 mm, in the split's
        // font), each line no wider than that in the font it prints in.
        const bool bold = !priced_layout;
        descricao = items.trade_words(6, [&](const QString& d) {
          const qsizetype n =
              measure(kFranklinSemilight, 7, false, d) <= 32
                  ? d.size()
                  : labels::shared::first_prefix_reaching(d, 32, [&](const QString& t) {
                      return measure(kFranklinSemilight, 7, false, t);
                    });
          return measure(kFranklinMedium, 7, bold, d.left(n)) <= 32 &&
                 measure(kFranklinMedium, 7, bold, d.mid(n)) <= 32;
        });
        cor = items.trade_words(2, measure.within(kFranklinMedium, 7, bold, 32));
        // The fitted lines within their 30 mm at their start size.
        const double complement_pt = priced_layout ? 8 : 7, subsegment_pt = priced_layout ? 12 : 7;
        ctx.txtcomplemento = items.trade_words(3, measure.within(kFranklinMedium, complement_pt, true, 30));
        ctx.txtsubsegmento = items.chance(0.2) ? QStringLiteral("RECEM NASCIDO")
                                               : items.trade_words(2, measure.within(kFranklinMedium, subsegment_pt, true, 30));
        referencia = items.ordinary_reference();
        tamanho = items.ordinary_size();
        if (preco != "0,00") preco = items.ordinary_price();
      } else {
        ctx.txtsubsegmento = items.chance(0.2) ? QStringLiteral("RECEM NASCIDO") : items.text(40);
        ctx.txtcomplemento = items.text(40);
        descricao = items.text(60);
        cor = items.text(60);
        referencia = items.reference();
        tamanho = items.size();
      }
      QString promocao = items.words(20);
      // The item code ends with the reference.
      const QString codigo = items.digits(items.between(0, 9)) + referencia, codbar = items.ean13();
      // An ordinary band is one or two letters.
      const QString semana = items.week(), bandeira = items.words(ordinary ? 2 : 3);
      const QString descricao_dada = descricao;
      if (priced_layout)
        labels::box_front::Imprime_40_45_2(ctx, tipo, descricao, cor, referencia, codigo, codbar,
                                           tamanho, preco, 1, promocao, semana, bandeira);
      else
        labels::box_front::Imprime_40_45_2_fev2025(ctx, tipo, descricao, cor, referencia, codigo,
                                                   codbar, tamanho, preco, 1, promocao, semana,
                                                   bandeira);
      symbols.push_back(ean13_symbol(codbar));
      ExpectedSymbol& s = symbols.back();
      s.ordinary = ordinary;
      s.item = item_text({{"tipo", tipo}, {"subsegmento", ctx.txtsubsegmento},
                          {"complemento", ctx.txtcomplemento}, {"descricao", descricao_dada},
                          {"cor", cor}, {"referencia", referencia}, {"codigo", codigo},
                          {"tamanho", tamanho}, {"preco", preco}, {"promocao", promocao},
                          {"semana", semana}, {"bandeira", bandeira}});
      if (!priced_layout) {
        // The reference and the size are drawn into pictures, within the room
        // their places leave them.
        const auto named = [](const QImage& picture) {
          return "picture " + std::to_string(picture.width()) + "x" + std::to_string(picture.height()) + " px";
        };
        const QImage& drawn_ref = surfaces.pictureReferencia().picture();
        const QImage& ref = labels::box_front::reference_picture(whole.pictureReferencia(), referencia);
        s.picture_texts.push_back({"reference picture \"" + referencia.toStdString() + "\"",
                                   picture_factor(drawn_ref, ref), named(drawn_ref)});
        const QString size = tamanho.trimmed();
        if (!size.isEmpty() && dialogs.texts().isEmpty()) {
          const QImage& drawn_size = surfaces.pictureNumero().picture();
          const QImage& full = labels::box_front::size_picture(whole.pictureNumero(), size);
          s.picture_texts.push_back({"size picture \"" + tamanho.toStdString() + "\"",
                                     picture_factor(drawn_size, full), named(drawn_size)});
        }
      }
    }
    note_messages(dialogs, problems);
    return symbols;
  };
}

}  // namespace

PrintBatch box_front_with_price() { return box_front(true); }
PrintBatch box_front_without_price() { return box_front(false); }

// The turned code prints where label printers put it (no option), and on a
// sixth of the labels with the PDF option at positions 35 mm into each
// label, beside the bars.
SweepGeometry pack_accessory_geometry() {
  SweepGeometry g;
  // Only the turned texts condensed across and not along their run: the
  // font's name is followed by the size, then by any narrowing along the run.
  g.known_condensing = {{" px, condensed across", kCodeAcross}};
  // What the texts give way to, by name.
  g.names = logo_names();
  g.names.push_back({"picture 30x", "the Code 128 bars"});
  return g;
}

PrintBatch pack_accessory() {
  return [](platform::PrintSurface& printer, labels::shared::PrintState& estado, ItemData& items,
            int count, std::vector<std::string>& problems) {
    QString fonte = "Calibri";
    labels::box_front::PackAccessorySurfaces surfaces;
    const QImage retail = retail_logo(), brand = brand_logo();
    const QImage plain_retail = ordinary_retail_logo(), plain_brand = ordinary_brand_logo();
    TempFolder folder;
    ScriptedDialogs dialogs;
    QStringList List1;
    QString txtuc, lblqtepack;
    // The option boxes as the panel starts; the PDF positions (in the job's
    // dots) 35 mm into each label and 40 mm down.
    QString txtx1, txtx2, txty1, txt190 = "290", txt190a = "620", txtmax = "25";
    QString pdf_x1 = job_dots(printer, estado.margem_fc_col1 + 35),
            pdf_x2 = job_dots(printer, estado.margem_fc_col2 + 35),
            pdf_y = job_dots(printer, estado.margem_fc_topo + 40);
    const auto context = [&](const QImage& retail_logo, const QImage& brand_logo, bool chkpdf) {
      return labels::box_front::PackAccessoryContext{
          printer, estado, fonte, surfaces.pictacessorio(), surfaces.pictacessorio2(), retail_logo,
          brand_logo, List1, "MAT", "PACK", txtuc, lblqtepack, 1, chkpdf, false,
          chkpdf ? pdf_x1 : txtx1, chkpdf ? pdf_x2 : txtx2, chkpdf ? pdf_y : txty1, txt190, txt190a,
          txtmax, folder.path(), dialogs};
    };
    const QImage retail_word = retail_name(), brand_word = brand_name();
    labels::box_front::PackAccessoryContext any = context(retail, brand, false);
    labels::box_front::PackAccessoryContext plain = context(plain_retail, plain_brand, false);
    labels::box_front::PackAccessoryContext named = context(retail_word, brand_word, false);
    labels::box_front::PackAccessoryContext in_pdf = context(retail, brand, true);
    const Measure measure{printer};
    // The room of an ordinary code: from its place up to the label's top.
    const double code_room_mm = turned_code_room_mm(printer, estado);
    std::vector<ExpectedSymbol> symbols;
    for (int i = 0; i < count; ++i) {
      // Ordinary: a code of up to 16 characters that the label's height
      // above its place takes whole (any 16 digits, few runs of 16 capitals),
      // a material code of three letters and three digits, a description of
      // the four 25 mm lines at most that its rows take whole.
      const bool ordinary = items.chance(0.5);
      const int pick = ordinary ? 0 : items.between(1, 3);
      labels::box_front::PackAccessoryContext& ctx =
          pick == 0 ? plain : pick == 1 ? named : pick == 2 ? any : in_pdf;
      // One volume per call: each label its own material, description and code.
      QString uc = items.uc_code();
      if (ordinary) {
        uc = uc.left(16);
        while (turned_code_mm(printer, uc) > code_room_mm) uc.chop(1);
      }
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
      if (ordinary) {
        const auto width = [&](const QString& t) { return measure(fonte, 9, true, t); };
        descricao = items.trade_words(8, [&](const QString& d) {
          return labels::box_front::wrap_description(d, 25, width).size() <=
                 labels::box_front::kDescriptionRows;
        });
        material = QString(QChar('A' + items.between(0, 25))) + QChar('A' + items.between(0, 25)) +
                   QChar('A' + items.between(0, 25)) + items.digits(3);
      }
      const QString tipo = items.chance(0.5) ? "S" : "X";
      labels::box_front::Imprime_40_45_2_PackAcessorio(
          ctx, tipo, descricao, material, codbar, "10", 10, "B",
          QString::number(n), QString::number(n));
      symbols.push_back({ZXing::BarcodeFormat::Code128, uc.toStdString(),
                         static_cast<int>(barcodes::code128_modules(uc).size()), 10, 10,
                         Direction::Standing, QRectF(21, -50, 13.5, 200)});
      symbols.back().ordinary = ordinary;
      symbols.back().item = item_text({{"tipo", tipo}, {"descricao", descricao}, {"material", material},
                                       {"uc", uc}, {"volume", QString::number(n)},
                                       {"total", QString::number(total)},
                                       {"opcao", ctx.chkpdf ? "PDF" : ""}});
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
      // An item of one to four volumes; texts from empty to far past their
      // room, or ordinary: words of the trade within the room of their line.
      const bool ordinary = items.chance(0.5);
      const Measure measure{printer};
      const QString arial = QStringLiteral("Arial");
      const auto text = [&](int max_chars, double pt, bool bold, double mm) {
        return ordinary ? items.trade_words(3, measure.within(arial, pt, bold, mm))
                        : items.text(max_chars);
      };
      labels::shipping::ItemCaixa caixa;
      caixa.txtdestino1 = text(40, 34, true, 92);
      caixa.txtarquivo = items.digits(items.between(1, 10));
      caixa.txtsemana1 = items.week();
      caixa.txtcampanha = text(40, 24, true, 40);
      caixa.txtiniciopromocao =
          ordinary ? QString("%1/%2/25").arg(items.between(1, 28), 2, 10, QChar('0')).arg(items.between(1, 12), 2, 10, QChar('0'))
                   : items.words(10);
      caixa.txtfornecedor1 = text(40, 18, false, 92);
      caixa.txtcodigo1 = "M" + items.digits(6);
      caixa.txtdescricao1 = text(60, 17, false, 90);
      caixa.txtgrade1 = items.words(ordinary ? 20 : 40, 2);
      caixa.txtgrade2 = items.words(ordinary ? 20 : 40, 2);
      caixa.tem_departamento = items.chance(0.5);
      txtdepartamento = text(40, 18, false, 42);
      const int volumes = std::min(items.between(1, 4), count - done);
      // Volume numbers are 16-bit: the order loader refuses a larger count.
      const int total = volumes + (items.chance(0.5) ? items.between(0, 1500) : items.between(0, 32767 - volumes));
      caixa.lblmax = QString::number(total);
      for (int n = 1; n <= volumes; ++n) {
        QString code = items.digits(1);
        for (int k = items.between(5, ordinary ? 16 : 30); k > 0; --k)
          code += code_chars[items.between(0, code_chars.size() - 1)];
        caixa.lsteanpack << QString("%1|%2|%3/%4").arg(caixa.txtcodigo1, code).arg(n).arg(total);
        // The 42 mm square at (49.5, 91) mm, read with a margin around it.
        symbols.push_back({ZXing::BarcodeFormat::QRCode, code.toStdString(), 0, 0, 0,
                           Direction::Across, QRectF(47.5, 89, 46, 46)});
        symbols.back().ordinary = ordinary;
      }
      labels::shipping::ShippingContext ctx{
          printer,    estado,         fonte,
          caixa,      txtdepartamento, txtbarra,
          pictqrcode, imprime_qrcode, {QFileInfo(java).path(), program.path(), dialogs}};
      QString m_cd, m_codigo;
      const QString cor = text(60, 18, false, 40), m_total = QString::number(items.between(0, ordinary ? 9999 : 99999));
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
  // The frame's lowest rule ends a quarter of a millimetre above the stock's
  // lower edge.
  g.calibrated_top_mm = -1.5;
  // What the texts give way to, by name.
  g.names = {{"rule 0.4 x 136.0 mm", "the frame's right-hand rule"},
             {"rule 0.3 x", "a rule between the frame's boxes"}};
  return g;
}

namespace {

// The small labels' pictures and hidden canvas, and the sweep's label origins
// turned into each family's margins.
// The composition picture as a template has it: the words for upper, lining
// and sole at its left, blank where the pictograms go (12 mm into its box).
QImage composition_template() {
  QImage img(600, 120, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  for (const int top : {10, 50, 90}) p.fillRect(10, top, 200, 16, Qt::black);
  return img;
}

struct SmallLabels {
  explicit SmallLabels(platform::PrintSurface& printer, labels::shared::PrintState& estado)
      : ctx{make(printer, estado, retail, brand)},
        plain{make(printer, estado, plain_retail, plain_brand)},
        named{make(printer, estado, retail_word, brand_word)} {}
  labels::small::SmallLabelContext make(platform::PrintSurface& printer,
                                        labels::shared::PrintState& estado,
                                        const QImage& pctlogo1, const QImage& pctlogo2) {
    return {printer, estado,   fonte,    1.1f,  surfaces.Picture1(), txtbarra,
            pctlogo1, pctlogo2, base,    picto, picto,               picto,
            "Couro", "Tecido", "Sintético"};
  }
  // Ordinary data, or any data with either logos.
  labels::small::SmallLabelContext& pick(ItemData& items, bool ordinary) {
    return ordinary ? plain : items.chance(0.5) ? named : ctx;
  }
  QString fonte = "Estrangelo Edessa", txtbarra;
  labels::box_front::BoxFrontSurfaces surfaces;
  const QImage retail = retail_logo(), brand = brand_logo();
  const QImage plain_retail = ordinary_retail_logo(), plain_brand = ordinary_brand_logo();
  const QImage retail_word = retail_name(), brand_word = brand_name();
  const QImage base = composition_template(), picto = banner_logo({400, 40});
  labels::small::SmallLabelContext ctx;    // any data
  labels::small::SmallLabelContext plain;  // ordinary data
  labels::small::SmallLabelContext named;  // any data, brand names for logos
};

// A hidden label's or tag's data. Ordinary: a description of two lines of
// the 23 mm split at most, line 1 within 28 mm (the split lets it run a word
// past 23), line 2 within 23; a colour within 23 mm, all at 7 pt, where the
// split measures; a reference of three digits and an ordinary size.
struct SmallItem {
  QString descricao, referencia, codigo, tamanho, cor;
};
SmallItem small_item(ItemData& items, platform::PrintSurface& printer, bool ordinary) {
  SmallItem i{items.text(60), items.reference(), QString(), items.size(), items.text(60)};
  // The item code ends with the reference.
  const auto code = [&] { return items.digits(items.between(0, 9)) + i.referencia; };
  if (!ordinary) {
    i.codigo = code();
    return i;
  }
  const Measure measure{printer};
  const auto within = measure.within(kFranklinMedium, 7, false, 23);
  i.descricao = items.trade_words(5, [&](const QString& d) {
    const labels::small::DescricaoLinhas l = measure.in_font(kFranklinMedium, 7, false, [&] {
      return labels::small::quebra_descricao(printer, d, QString(), 23);
    });
    return measure(kFranklinMedium, 7, false, l.linha1) <= 28 && within(l.linha2);
  });
  i.cor = items.trade_words(2, within);
  i.referencia = items.ordinary_reference();
  i.codigo = code();
  i.tamanho = items.ordinary_size();
  return i;
}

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
      const bool ordinary = items.chance(0.5);
      const QString codbar = items.ean13(), tipo = items.chance(0.5) ? "S" : "X";
      const SmallItem it = small_item(items, printer, ordinary);
      labels::small::Imprime_Oculta_40_20_2(ordinary ? small.plain : small.ctx, tipo,
                                            it.descricao, it.referencia, it.codigo, codbar,
                                            it.tamanho, 1, it.cor);
      symbols.push_back(ean13_symbol(codbar));
      symbols.back().ordinary = ordinary;
      symbols.back().item = item_text({{"tipo", tipo}, {"descricao", it.descricao}, {"cor", it.cor},
                                       {"referencia", it.referencia}, {"codigo", it.codigo},
                                       {"tamanho", it.tamanho}});
    }
    return symbols;
  };
}

namespace {
// The hidden label's and the tag's sizes, by their length.
const std::vector<KnownCondensing> kSmallSizes = {{"at (+4.0, +8.5) mm", kQuietZone},
                                                  {"at (+1.0, +7.0) mm", kQuietZone},
                                                  {"at (+0.2, +7.8) mm", kQuietZone}};
// Their description lines stand 2.2 and 2.3 mm apart at 6 pt: a cedilla
// reaches an accented capital (Ã) on the line below.
// What their texts give way to, by name.
const std::vector<ElementName> kSmallNames = {{"at (+28.0, -1.0) mm", "the reference"}};
const std::vector<FixedOverlap> kAccentsBetweenLines = {
    {"at (+0.5, +0.2) mm", "at (+0.5, +2.4) mm", "cedilla over an accent on the line below"},
    {"at (+0.5, +2.4) mm", "at (+0.5, +4.7) mm", "cedilla over an accent on the line below"}};
}  // namespace

SweepGeometry hidden_geometry() {
  SweepGeometry g;
  g.known_condensing = kSmallSizes;
  g.fixed_overlaps = kAccentsBetweenLines;
  g.page_height_twips = 1165;  // the stock's page
  g.top_mm = 2.2;              // the settings' first top margin
  g.names = kSmallNames;
  return g;
}

SweepGeometry accessory_geometry() {
  SweepGeometry g;
  g.known_condensing = {{"at (+1.5, +7.1) mm", kUnderPrice},
                        {"at (+1.5, +7.2) mm", kUnderPrice},
                        {"at (+1.5, +8.7) mm", kUnderPrice}};
  // The two description lines stand 1.6 mm apart at 5 pt: a cedilla on
  // line 1 reaches the capitals of line 2.
  g.fixed_overlaps = {{"at (+1.5, +7.1) mm", "at (+1.5, +8.7) mm", "cedilla over line 2"}};
  // The test print's page, shorter than the run's, with the settings' first
  // top margin.
  g.page_height_twips = 1165;
  g.top_mm = 2.2;
  // The digits under the bars end at the stock's lower edge.
  g.calibrated_top_mm = -1.5;
  // What the texts give way to, by name: the price's whole part ends with
  // its comma, whose tail reaches the rows of description line 1.
  g.names = logo_names();
  g.names.insert(g.names.end(), {{"(Calibri 24 pt bold) at", "the price's comma"},
                                 {"(Franklin Gothic Medium 14 pt bold) at (+32.0,", "the promotion"}});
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
    const Measure measure{printer};
    for (int i = 0; i < count; ++i) {
      // Ordinary: the description and colour within the two 52 mm lines of
      // the split (measured at 7 pt), a band of one or two letters, a
      // promotion of one.
      const bool ordinary = items.chance(0.5);
      const QString codbar = items.ean13(), tipo = items.chance(0.5) ? "S" : "X";
      QString preco = items.chance(0.2) ? "0,00" : items.price();
      // The description and colour as the run joins them; the item code (a
      // master code's first 7 characters).
      QString descricao = items.text(60).trimmed() + " " + items.text(60).trimmed();
      const QString codigo = items.item_code();
      QString bandeira = items.words(3);
      const QString semana = items.week();
      QString promocao = items.chance(0.5) ? items.words(12) : QString();
      if (ordinary) {
        bandeira = items.words(2);
        const auto within = measure.within(kFranklinMedium, 7, false, 52);
        descricao = items.trade_words(8, [&](const QString& d) {
          const labels::small::LinhasAcessorio l = measure.in_font(kFranklinMedium, 7, false, [&] {
            return labels::small::quebra_descricao_acessorio(printer, d, 52);
          });
          return within(l.linha1) && within(l.linha2);
        });
        if (preco != "0,00") preco = items.ordinary_price();
        if (!promocao.isEmpty()) promocao = QString(QChar('A' + items.between(0, 25)));
      }
      labels::small::Imprime_Acessorio_40_20_2(small.pick(items, ordinary), tipo, descricao,
                                               codigo.right(3), codigo, codbar, "1", preco, 1,
                                               bandeira, semana, promocao);
      // The symbol's quiet zone starts 0.9 mm left of the label's ink.
      symbols.push_back(ean13_from(codbar, -1.5));
      symbols.back().ordinary = ordinary;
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
  g.known_condensing = kSmallSizes;
  g.fixed_overlaps = kAccentsBetweenLines;
  g.names = kSmallNames;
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
      const bool ordinary = items.chance(0.5);
      const QString codbar = items.ean13();
      const SmallItem it = small_item(items, printer, ordinary);
      labels::small::Imprime_Tag(ordinary ? small.plain : small.ctx, it.descricao, it.referencia,
                                 it.codigo, codbar, it.tamanho, 1, it.cor);
      ExpectedSymbol s = ean13_symbol(codbar);
      s.ordinary = ordinary;
      s.decode_mm = QRectF(0, -10, 45, 30);  // the text block
      s.item = item_text({{"descricao", it.descricao}, {"cor", it.cor},
                          {"referencia", it.referencia}, {"codigo", it.codigo},
                          {"tamanho", it.tamanho}});
      symbols.push_back(s);
    }
    return symbols;
  };
}

// Texts the layouts' own places condense with ordinary data, as the stand-in
// fonts measure: a complement or subsegment of the label without price longer
// than the room left of the size picture (some 18 mm at 7 pt bold: "RECEM
// NASCIDO" beside a size such as "40"), its ink in the same rows as the
// size's.
const std::string kBesideSize = "complement or subsegment condensed short of the size picture";

// The code line stands 2 mm above the first description line of the one-line
// layout: an accented capital there (Ã, Ç's cap) reaches the code's digits.
const FixedOverlap kAccentUnderCode{", +19.0) mm", ", +21.0) mm",
                                    "accented capital under the code line"};

// Four digits of the priced box front's whole part, its dot and comma, at
// 30 pt: with the cents, "R$" and "À VISTA" beside them they are wider than
// the label, and are condensed so that "À VISTA" still starts on it.
const std::string kFourDigits = "four-digit whole parts condensed to keep \"À VISTA\" on the label";

SweepGeometry box_front_geometry() {
  SweepGeometry g;
  g.known_condensing = {{"(Calibri 30 pt bold, narrowed", kFourDigits},
                        {"at (+4.1, +31.0) mm", kQuietZone},
                        {"at (+1.6, +31.0) mm", kQuietZone},
                        {"at (+1.2, +34.0) mm", kQuietZone},
                        {"reference picture", kReferenceQuietZone},
                        {", +39.5) mm", kDigits},
                        {"at (+2.0, +8.0) mm", kBesideSize},
                        {"at (+2.0, +12.5) mm", kBesideSize}};
  g.fixed_overlaps = {kAccentUnderCode};
  // What the texts give way to, by name.
  g.names = logo_names();
  g.names.insert(g.names.end(), {{"at (+11.4, +33.0) mm", "the EAN-13 bars"},
                                 {"picture 153x145 px", "the size picture"}});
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
