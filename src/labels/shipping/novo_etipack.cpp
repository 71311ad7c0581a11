// The shipping-box label, one page per volume. Positions are millimetres after
// margem_pack_x / margem_pack_y; the rules are placed from origem_x / origem_y.
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "labels/shared/barcode_paste.h"
#include "labels/shipping/shipping.h"
#include "platform/dialogs.h"
#include "platform/print_surface.h"
#include "platform/text_codec.h"
#include "platform/text_fit.h"
#include "platform/units.h"
#include "settings/numbers.h"

namespace labels::shipping {

namespace {

using platform::trim_blanks;

const QString kArial = QStringLiteral("ARIAL");
const QString kFonteEtiqueta = QStringLiteral("Franklin Gothic Medium");

// A fit rule: the size drops by the step while the text is wider than the
// bound, at most so many times.
struct Ajuste {
  double inicio_pt, passo_pt, largura_mm;
  int passos;
};
constexpr Ajuste kDepartamento{18, 0.05, 42.5, 250};
constexpr Ajuste kCampanhaUmaLinha{24, 0.2, 54.2, 42};
constexpr Ajuste kCampanhaDuasLinhas{24, 0.2, 54.2, 60};
constexpr Ajuste kFornecedor{18, 0.2, 92, 65};
constexpr Ajuste kDescricao{17, 0.2, 90, 61};
constexpr Ajuste kGrade{17.5, 0.3, 35.5, 61};
constexpr Ajuste kTotalGrande{44, 0.3, 25, 61};
constexpr Ajuste kVolume{16, 0.3, 35.5, 61};

// The sizes a fit rule tries, from its start: a size of zero or below is
// refused by the printer, and the last one applied stays.
std::vector<double> tamanhos(const Ajuste& a) {
  std::vector<double> t{a.inicio_pt};
  for (int passo = 1; passo <= a.passos; ++passo) {
    const double proximo = a.inicio_pt - passo * a.passo_pt;
    t.push_back(proximo > 0 ? proximo : t.back());
  }
  return t;
}

// Supplier and description are cut before fitting.
constexpr int kMaxCaracteres = 26;

// The frame's filled boxes (left, top, right, bottom), mm after origem_x/y.
constexpr std::array<std::array<double, 4>, 18> kMoldura = {{
    {2, 4, 2.4, 140},      // left edge
    {98.6, 4, 99, 140},    // right edge
    {2, 140, 46.3, 140},   // bottom of the left half
    {2, 4, 99, 4.4},       // top edge
    {2, 19, 99, 19.4},     // below the destination
    {46, 19, 46.3, 49},    // divider of the upper band
    {2, 34, 46.3, 34.4},   // left half, above the week
    {2, 48.4, 99, 49},     // below the upper band
    {2, 40, 46.3, 40.4},   // left half, above the department
    {2, 64, 99, 64.4},     // below the supplier
    {46, 64, 46.3, 79.9},  // divider of the master-code band
    {2, 79.9, 99, 80.3},   // below the master-code band
    {2, 95, 99, 95.4},     // below the description
    {2, 105, 46.3, 105.3}, // left half, between the grid rows
    {2, 130, 46.3, 130.3}, // left half, above the volume line
    {2, 113, 46.3, 113.3}, // left half, above the total
    {46, 95, 46.3, 140},   // divider of the lower band
    {2, 139.6, 99, 140},   // bottom edge
}};

// The QR picture's square, mm after the offsets.
constexpr double kQrX = 49.5, kQrY = 91;

// Where the frame's rules leave room for text, mm after margem_pack_x: inside
// the left and right edges, and either side of the dividers (46 and 46.3 after
// origem_x, 2.7 mm left of margem_pack_x).
struct Faixa {
  double esquerda, direita;
};
constexpr double kDeslocaOrigemMm = 2.7;
constexpr Faixa kInteira{2.4 - kDeslocaOrigemMm, 98.6 - kDeslocaOrigemMm};
constexpr Faixa kMetadeEsquerda{kInteira.esquerda, 46 - kDeslocaOrigemMm};
constexpr Faixa kMetadeDireita{46.3 - kDeslocaOrigemMm, kInteira.direita};

class Pagina {
 public:
  explicit Pagina(ShippingContext& ctx)
      : p_(ctx.printer), x0_(ctx.estado.margem_pack_x), y0_(ctx.estado.margem_pack_y) {}

  void centrado(const QString& texto, double pt, bool negrito, double centro, double y,
                const Faixa& faixa) {
    p_.set_font(kArial, pt, negrito);
    escreve_centrado(texto, centro, y, faixa);
  }

  // A text fitted by a rule: as much of it as can reach the rule's width at
  // its smallest size, and the size the rule reaches for that.
  struct Ajustado {
    QString texto;
    double pt = 0;
  };
  Ajustado ajusta(const QString& texto, const Ajuste& a, bool negrito) {
    const std::vector<double> t = tamanhos(a);
    p_.set_font(kArial, t.back(), negrito);
    const QString alcance = p_.reaching(texto, a.largura_mm);
    const int k = platform::first_fitting(static_cast<int>(t.size()), [&](int i) {
      p_.set_font(kArial, t[i], negrito);
      return largura(alcance) <= a.largura_mm;
    });
    p_.set_font(kArial, t[k], negrito);
    return {alcance, t[k]};
  }

  void ajustado_centrado(const QString& texto, const Ajuste& a, bool negrito, double centro,
                         double y, const Faixa& faixa) {
    escreve_centrado(ajusta(texto, a, negrito).texto, centro, y, faixa);
  }

  // Centred on its line; a text wider than the room its rules leave either
  // side of the centre (or the page's edges) is narrowed about the centre.
  void escreve_centrado(const QString& texto, double centro, double y, const Faixa& faixa) {
    if (texto.isEmpty()) return;
    const double c = x0_ + centro;
    const double sala = 2 * std::max(0.0, std::min(c - limite_esquerdo(faixa),
                                                   limite_direito(faixa) - c));
    const QString alcance = p_.reaching(texto, sala);
    const double ocupa = std::min(largura(alcance), sala);
    p_.print_text_within(c - ocupa / 2, y0_ + y, alcance, sala);
  }

  // From its left edge at x, short of the rule on its right.
  void a_esquerda(const QString& texto, double x, double y, const Faixa& faixa) {
    if (texto.isEmpty()) return;
    p_.print_text_within(x0_ + x, y0_ + y, texto, limite_direito(faixa) - (x0_ + x));
  }

  platform::PrintSurface& printer() { return p_; }
  double x0() const { return x0_; }
  double y0() const { return y0_; }

 private:
  // The text's width in the current font, measured once a call: every page
  // repeats its texts but the volume line and the box code.
  double largura(const QString& texto) {
    const platform::PrintFont& f = p_.font();
    const QString chave = f.name + u'\x1f' + QString::number(f.size_pt, 'g', 17) +
                          (f.bold ? u'b' : u'r') + texto;
    const auto medida = larguras_.constFind(chave);
    if (medida != larguras_.constEnd()) return *medida;
    return *larguras_.insert(chave, p_.text_width_mm(texto));
  }

  // A rule prints every dot its box reaches into: the white is kept from
  // those dots.
  double limite_esquerdo(const Faixa& f) const {
    return platform::dot_end_mm(std::max(x0_ + f.esquerda, 0.0), p_.dot_mm()) +
           labels::shared::kInkClearanceMm;
  }
  double limite_direito(const Faixa& f) const {
    const double pagina = platform::twips_to_mm(p_.page_width_twips());
    return platform::dot_start_mm(std::min(x0_ + f.direita, pagina), p_.dot_mm()) -
           labels::shared::kInkClearanceMm;
  }

  platform::PrintSurface& p_;
  double x0_, y0_;
  QHash<QString, double> larguras_;
};

struct LinhasCampanha {
  QString linha1, linha2;
};

LinhasCampanha linhas_da_campanha(const QString& txtcampanha) {
  if (trim_blanks(txtcampanha).isEmpty()) return {};
  const QString dividido = SEPARA_STRING(txtcampanha);
  const QString parte1 = dividido.section(u'|', 0, 0);
  const QString parte2 = dividido.section(u'|', 1, 1);
  if (trim_blanks(parte1).isEmpty()) return {parte2, QString()};
  return {parte1, parte2};
}

// The texts that are the same on every page (the two grid rows and the
// department) as fitted on the first page of a call.
struct TamanhosGrade {
  std::optional<Pagina::Ajustado> linha1, linha2, departamento;
};

// Fitted on the first page; later pages print at the kept size.
void ajustado_uma_vez(Pagina& pg, const QString& texto, const Ajuste& a,
                      std::optional<Pagina::Ajustado>& guardado, double centro, double y,
                      const Faixa& faixa) {
  if (!guardado)
    guardado = pg.ajusta(texto, a, false);
  else
    pg.printer().set_font(kArial, guardado->pt, false);
  pg.escreve_centrado(guardado->texto, centro, y, faixa);
}

// One page: volume n, its box code and the QR picture the exchange decoded for it.
void desenha_pagina(ShippingContext& ctx, Pagina& pg, int n, const VolumeQr& caixa,
                    const QString& m_cd, const QString& m_cor, QString& m_codigo,
                    const QString& m_total, int m_fim, const LinhasCampanha& campanha,
                    TamanhosGrade& grade) {
  const ItemCaixa& item = ctx.item;
  m_codigo = caixa.codigo;
  const QString volume = texto_volume(n, item.lblmax, m_fim);

  // The destination prints whole inside the frame, narrowed when it is long.
  pg.centrado(m_cd, 34, true, 48, 2, kInteira);

  pg.centrado(QStringLiteral("Pedido:"), 16, false, 20.5, 16.6, kMetadeEsquerda);
  pg.centrado(item.txtarquivo, 20, false, 21.2, 22.8, kMetadeEsquerda);
  pg.centrado(QStringLiteral("Semana CD: ") + item.txtsemana1, 12, false, 21.5, 31.7,
              kMetadeEsquerda);

  if (!item.tem_departamento) ctx.txtdepartamento = QStringLiteral("ACESSÓRIOS");
  ajustado_uma_vez(pg, ctx.txtdepartamento, kDepartamento, grade.departamento, 21.5, 39,
                   kMetadeEsquerda);
  if (!item.tem_departamento) ctx.txtdepartamento.clear();

  const bool linha1 = !trim_blanks(campanha.linha1).isEmpty();
  const bool linha2 = !trim_blanks(campanha.linha2).isEmpty();
  if (linha1 && !linha2) {
    pg.ajustado_centrado(campanha.linha1, kCampanhaUmaLinha, true, 70.5, 25, kMetadeDireita);
  } else if (linha1 || linha2) {
    pg.ajustado_centrado(campanha.linha1, kCampanhaDuasLinhas, true, 71.5, 18.5, kMetadeDireita);
    pg.ajustado_centrado(campanha.linha2, kCampanhaDuasLinhas, true, 71.5, 28.5, kMetadeDireita);
  }

  const QString inicio = trim_blanks(item.txtiniciopromocao);
  if (!inicio.isEmpty())
    pg.centrado(QStringLiteral("Início: ") + inicio, 16, false, 70, 39, kMetadeDireita);

  pg.ajustado_centrado(trim_blanks(item.txtfornecedor1).left(kMaxCaracteres), kFornecedor, false,
                       47.7, 50.5, kInteira);
  pg.centrado(QStringLiteral("Cód. Master:"), 16, false, 21.5, 62.6, kMetadeEsquerda);
  pg.centrado(item.txtcodigo1, 22, true, 20.5, 68.3, kMetadeEsquerda);
  pg.centrado(QStringLiteral("Cor:"), 16, false, 70, 62.6, kMetadeDireita);
  pg.centrado(m_cor, 18, false, 70, 68.8, kMetadeDireita);
  pg.centrado(QStringLiteral("Descrição:"), 16, false, 48, 78, kInteira);
  pg.ajustado_centrado(trim_blanks(item.txtdescricao1).left(kMaxCaracteres), kDescricao, false,
                       47.5, 84.8, kInteira);

  ctx.txtbarra = m_codigo;

  ajustado_uma_vez(pg, item.txtgrade1, kGrade, grade.linha1, 21.7, 95, kMetadeEsquerda);
  ajustado_uma_vez(pg, item.txtgrade2, kGrade, grade.linha2, 21.7, 104, kMetadeEsquerda);

  platform::PrintSurface& p = pg.printer();
  p.set_font(kArial, 12, false);
  pg.a_esquerda(QStringLiteral("Total:"), 5, 120, kMetadeEsquerda);
  // Not a number, or outside 16 bits: printed as a small total. Either way it
  // stops short of the divider, and so of the QR picture beyond it.
  const auto total = settings::whole_number16(m_total);
  if (!total || *total < 1000) {
    p.set_font(kArial, 44, false);
    pg.a_esquerda(m_total, 17, 110.3, kMetadeEsquerda);
  } else {
    pg.a_esquerda(pg.ajusta(m_total, kTotalGrande, false).texto, 17, 114.4, kMetadeEsquerda);
  }

  pg.ajustado_centrado(QStringLiteral("Volume: ") + volume, kVolume, false, 21, 130,
                       kMetadeEsquerda);

  if (ctx.imprime_qrcode) {
    // Whatever has become of the file since: "tmp" is shared with every
    // other copy of the program.
    ctx.pictqrcode = caixa.figura;
    p.paint_picture(ctx.pictqrcode, pg.x0() + kQrX, pg.y0() + kQrY, kLadoQrMm, kLadoQrMm);
  }

  p.set_font(kArial, 12, false);
  pg.escreve_centrado(m_codigo, 70, 130, kMetadeDireita);

  const double ox = ctx.estado.origem_x, oy = ctx.estado.origem_y;
  for (const auto& b : kMoldura) p.fill_box(ox + b[0], oy + b[1], ox + b[2], oy + b[3]);

  p.new_page();
}

}  // namespace

QString SEPARA_STRING(const QString& linha) {
  const int metade = static_cast<int>(linha.size()) / 2 + 1;
  QString linha1, linha2;
  if (!linha.isEmpty()) {
    for (const QString& palavra : linha.split(u' ')) {
      // Every word is tried on line 1, also after an earlier one went to line 2.
      if ((linha1 + palavra).size() < metade)
        linha1 += palavra + u' ';
      else
        linha2 += palavra + u' ';
    }
  }
  return trim_blanks(linha1) + u'|' + trim_blanks(linha2);
}

QString texto_volume(int n, const QString& lblmax, int m_fim) {
  const int largura = static_cast<int>(lblmax.size());
  if (largura < 1 || largura > 4) return QString::number(n) + u'/' + QString::number(m_fim);
  return QStringLiteral("%1").arg(n, largura, 10, QChar(u'0')) + u'/' + lblmax;
}

void Novo_EtiPack(ShippingContext& ctx, const QString& /*M_TIPO*/, QString& m_cd,
                  const QString& /*m_pedido*/, const QString& /*m_master*/,
                  const QString& /*m_fornecedor*/, const QString& /*m_descricao*/,
                  const QString& m_cor, QString& m_codigo, const QString& /*m_grade*/,
                  const QString& /*m_qte*/, const QString& m_total, std::int16_t m_inicio,
                  std::int16_t m_fim, const QString& /*m_semana*/) {
  ctx.imprime_qrcode = true;
  // Every page's box code and its whole picture are checked here, before the
  // document starts, and each picture is kept for its page: no label goes out
  // without its QR.
  ctx.troca.resolucao_dpi = ctx.printer.resolution_dpi();
  std::vector<VolumeQr> caixas;
  if (!Gera_QrCode(ctx.item, ctx.troca, m_inicio, m_fim, caixas)) {
    ctx.troca.dialogs.message(kErroGerarQr.toString(), platform::MessageButtons::Ok,
                              platform::MessageIcon::Critical);
    return;
  }
  // No more of the campaign than can reach its two lines at their smallest
  // size is split between them.
  ctx.printer.set_font(kArial, tamanhos(kCampanhaDuasLinhas).back(), true);
  const LinhasCampanha campanha = linhas_da_campanha(
      ctx.printer.reaching(ctx.item.txtcampanha, 2 * kCampanhaDuasLinhas.largura_mm));

  ctx.fonte_etiqueta = kFonteEtiqueta;
  ctx.printer.set_font_name(ctx.fonte_etiqueta);
  ctx.estado.origem_x = ctx.estado.margem_pack_x - 2.7f;
  ctx.estado.origem_y = ctx.estado.margem_pack_y - 3.0f;

  m_cd = ctx.item.txtdestino1;
  Pagina pagina(ctx);
  TamanhosGrade grade;
  // One page per volume from m_inicio to m_fim: the exchange handed back one
  // box each, in that order.
  for (size_t i = 0; i < caixas.size(); ++i)
    desenha_pagina(ctx, pagina, m_inicio + static_cast<int>(i), caixas[i], m_cd, m_cor, m_codigo,
                   m_total, m_fim, campanha, grade);
}

}  // namespace labels::shipping
