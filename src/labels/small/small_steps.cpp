#include "labels/small/small_steps.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

#include "labels/shared/label_ink.h"
#include "labels/shared/label_pictures.h"
#include "labels/shared/size_text.h"
#include "platform/print_surface.h"
#include "platform/text_codec.h"
#include "platform/text_fit.h"
#include "labels/shared/barcode_paste.h"

namespace labels::small {

namespace {

bool separador(QChar c) { return c == u' ' || c == u'-' || c == u'/' || c == u'.'; }

bool digito(QChar c) { return c >= u'0' && c <= u'9'; }

// The length of the shortest prefix wider than limite_mm; 0 when the whole
// text is not wider. Prefixes only grow, so every longer one is wide too.
qsizetype primeiro_prefixo_largo(platform::PrintSurface& printer, const QString& texto,
                                 double limite_mm) {
  const auto largura = [&](const QString& t) { return printer.text_width_mm(t); };
  const qsizetype cabe = platform::prefix_within(texto, limite_mm, largura, texto.size());
  return cabe == texto.size() ? 0 : cabe + 1;
}

// The description's two lines, each at most a label's width: no more of it
// can print, and no more is split.
constexpr double kDuasLinhasMm = 2 * 40;

}  // namespace

DescricaoLinhas quebra_descricao(platform::PrintSurface& printer, const QString& m_descricao,
                                 const QString& m_cor, double limite_mm) {
  const QString descricao = printer.reaching(m_descricao, kDuasLinhasMm);
  DescricaoLinhas l{descricao, QString(), m_cor};
  const qsizetype largo = primeiro_prefixo_largo(printer, descricao, limite_mm);
  if (largo > 0) {
    for (qsizetype n = largo; n <= descricao.size(); ++n) {
      const QChar c = descricao[n - 1];
      if (separador(c)) {
        l.linha1 = descricao.left(n);
        l.linha2 = descricao.mid(n);
        break;
      }
      if (n >= 2 && digito(c) && !digito(descricao[n - 2])) {
        l.linha1 = descricao.left(n - 1);
        l.linha2 = descricao.mid(n - 1);
        break;
      }
    }
  }
  if (l.linha2.isEmpty()) {
    l.linha2 = m_cor;
    l.cor.clear();
  }
  return l;
}

LinhasAcessorio quebra_descricao_acessorio(platform::PrintSurface& printer,
                                           const QString& descricao_inteira, double limite_mm) {
  const QString m_descricao = printer.reaching(descricao_inteira, kDuasLinhasMm);
  const qsizetype n = primeiro_prefixo_largo(printer, m_descricao, limite_mm);
  if (n == 0) return {m_descricao, QString()};
  for (qsizetype k = n - 1; k >= 0; --k) {
    // Line 2 starts after the separator, so a line 1 trimmed of leading
    // blanks does not repeat its text on line 2.
    if (separador(m_descricao[k]))
      return {platform::trim_blanks(m_descricao.left(k + 1)), m_descricao.mid(k + 1)};
  }
  // One long word: cut where it outgrows the line rather than lose it, between
  // two characters as the reader sees them (never inside a surrogate pair or
  // a joined emoji), at least one character on line 1.
  QTextBoundaryFinder limites(QTextBoundaryFinder::Grapheme, m_descricao);
  limites.setPosition(std::max<qsizetype>(1, n - 1));
  qsizetype cabe = limites.isAtBoundary() ? limites.position() : limites.toPreviousBoundary();
  if (cabe <= 0) {
    limites.toStart();
    cabe = limites.toNextBoundary();
  }
  return {m_descricao.left(cabe), m_descricao.mid(cabe)};
}

namespace steps {

labels::shared::PastedBarcode desenha_ean13(SmallLabelContext& ctx, const Caixa& caixa) {
  const QImage& picture = shared::ean13_picture(ctx.Picture1, ctx.txtbarra, ctx.fator_correcao);
  const double x = labels::shared::dot_aligned_mm(caixa.x, ctx.printer.resolution_dpi());
  return labels::shared::paste_barcode(ctx.printer, picture, x, caixa.y, caixa.w, caixa.h);
}

double room_in_label(double x, double label_right) {
  return label_right - labels::shared::kInkClearanceMm - x;
}

double room_before(const labels::shared::PastedBarcode& ean, double x, double label_right) {
  const double quiet = ean.quiet_left_mm(labels::shared::kEan13QuietLeft);
  return std::min(quiet - labels::shared::kInkClearanceMm - x, room_in_label(x, label_right));
}

void imprime_digitos_ean(platform::PrintSurface& printer, const QString& txtbarra, double x1,
                         double x2, double y) {
  const QString grupo1 = txtbarra.left(6), grupo2 = txtbarra.mid(6, 7);
  // Both groups on one line, up just enough to stay on the label.
  const double fundo = labels::shared::page_bottom_mm(printer);
  const double y_digitos = std::min(labels::shared::y_on_label(printer, y, grupo1, fundo),
                                    labels::shared::y_on_label(printer, y, grupo2, fundo));
  printer.print_text_at(x1, y_digitos, grupo1);
  printer.print_text_at(x2, y_digitos, grupo2);
}

namespace {

constexpr Caixa kCaixaEan{9.3, 10, 35, 8};
// Right edge of the text block: the reference at +28 ends about here, and the
// next label's block starts some 44 mm on.
constexpr double kDireitaMm = 39.5;

// The size by its place (labels::shared::size_text), kept short of the
// symbol's quiet zone.
void imprime_tamanho(platform::PrintSurface& p, double x, double y,
                     const labels::shared::SizeText& tamanho,
                     const labels::shared::PastedBarcode& ean) {
  struct Forma {
    double pt, dx, dy;
  };
  static constexpr Forma kFormas[] = {{20, 4, 8.5}, {26, 1, 7}, {20, 0.2, 7.8}};
  if (tamanho.place == 0) return;
  const Forma& f = kFormas[tamanho.place - 1];
  p.set_font_size(f.pt);
  p.print_text_within(x + f.dx, y + f.dy, tamanho.text,
                      room_before(ean, x + f.dx, x + kDireitaMm));
}

}  // namespace

void imprime_bloco_texto(SmallLabelContext& ctx, double x, double y, const BlocoTexto& b) {
  platform::PrintSurface& p = ctx.printer;
  const double direita = x + kDireitaMm;
  using labels::shared::print_clear_of;
  p.set_font(kCalibri, 20, true);
  const labels::shared::InkRows referencia = print_clear_of(p, x + 28, y - 1, b.m_referencia, direita);
  p.set_font_bold(false);
  ctx.txtbarra = b.m_codbar;
  const labels::shared::PastedBarcode ean =
      desenha_ean13(ctx, {x + kCaixaEan.x, y + kCaixaEan.y, kCaixaEan.w, kCaixaEan.h});
  p.set_font(kFranklinMedium, 6, false);
  const labels::shared::InkRows codigo = print_clear_of(p, x + 18.3, y + 7.5, b.m_codigo, direita);
  imprime_digitos_ean(p, ctx.txtbarra, x + 14.2, x + 25.4, y + 13.8);
  p.set_font_name(kCalibri);
  p.set_font_bold(true);
  const labels::shared::SizeText tamanho = labels::shared::size_text(b.m_tamanho);
  imprime_tamanho(p, x, y, tamanho, ean);
  if (tamanho.place == 0 && !b.descricao_sem_tamanho) return;
  // A long line stops short of the reference beside it (a colour moved up
  // under a short description runs there).
  p.set_font(kFranklinMedium, 6, false);
  print_clear_of(p, x + 0.5, y + 0.2, platform::trim_blanks(b.linhas.linha1), direita,
                 {referencia, codigo});
  print_clear_of(p, x + 0.5, y + 2.4, platform::trim_blanks(b.linhas.linha2), direita,
                 {referencia, codigo});
  print_clear_of(p, x + 0.5, y + 4.7, platform::trim_blanks(b.linhas.cor), direita,
                 {referencia, codigo});
}

}  // namespace steps
}  // namespace labels::small
