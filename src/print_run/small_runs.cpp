#include "print_run/small_runs.h"

#include <limits>

#include "barcodes/barcode_error.h"
#include "labels/small/small_labels.h"
#include "orders/box_front_loader.h"
#include "orders/size_grid.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/print_surface.h"
#include "platform/text_codec.h"
#include "print_run/header_label.h"
#include "print_run/print_command.h"
#include "print_run/size_checks.h"
#include "settings/numbers.h"
#include "settings/settings_file.h"

namespace print_run {

namespace {

using platform::trim_blanks;

QString carrega_margens_oculta(Execucao& execucao, labels::shared::PrintState& estado,
                              int altura_pagina_twips) {
  const auto lidas = margens_oculta(execucao.arquivo_ini, altura_pagina_twips);
  estado.margem_oculta_col1 = lidas.margens.col1;
  estado.margem_oculta_col2 = lidas.margens.col2;
  estado.margem_oculta_topo = lidas.margens.topo;
  return lidas.erro;
}

// Every size of the plan through the layout, called as layout(ctx,
// description, reference, size), then the document's end. A size whose call
// fails leaves what it drew and the run goes on.
template <typename Layout>
bool imprime_tamanhos(Execucao& execucao, platform::PrintSurface& printer, PecasPequenas& pecas,
                      const ItemOcultaJanela& item, const PlanoOculta& plano, Layout&& layout) {
  labels::small::SmallLabelContext ctx = contexto(printer, pecas);
  const QString descricao = trim_blanks(item.txtdescricao);
  const QString referencia = item.txtcodigo.right(3);
  for (const TamanhoAImprimir& t : plano.tamanhos) {
    try {
      layout(ctx, descricao, referencia, t);
    } catch (const barcodes::BarcodeError&) {
    }
  }
  return encerra_execucao(execucao, printer);
}

}  // namespace

labels::small::SmallLabelContext contexto(platform::PrintSurface& printer, PecasPequenas& p) {
  return {printer,     p.estado,       p.fonte_etiqueta, p.fator_correcao, p.Picture1,
          p.txtbarra,  p.pctlogo1,     p.pctlogo2,       p.pctbase,        p.pctcouro,
          p.pcttecido, p.pctsintetico, p.cmbcabedal,     p.cmbforro,       p.cmbsola};
}

PlanoOculta planeja_oculta(const QStringList& linhas, const ItemOcultaJanela& item, bool teste) {
  PlanoOculta plano;
  for (int j = 0; j < orders::kGridColumns; ++j) {
    const auto consulta = consulta_tamanho(linhas, item, j, plano, teste);
    if (!plano.erro.isEmpty()) return plano;
    if (!consulta) continue;
    const auto& [pares, codigos] = *consulta;
    // A test print looks for a size it can print and passes the others by;
    // it prints a blank master code as it is, where a run stops.
    if (teste && codigos.lblbarra.isEmpty()) continue;
    if ((!teste && trim_blanks(codigos.lblmaster).isEmpty()) ||
        trim_blanks(codigos.lblbarra).isEmpty()) {
      plano.erro = kCodigoMaster.toString();
      return plano;
    }
    // No pairs: no label of this size, and the run goes on. A test print
    // takes the first size with a filled box, 0 included.
    if (!teste && pares <= 0) continue;
    plano.erro = ean13_recusado(do_tamanho(item.tamanhos[j]), codigos.lblbarra);
    if (!plano.erro.isEmpty()) return plano;
    // One label per shoe; a test print two of the first size that qualifies.
    const int qte = teste ? 2 : pares * 2;
    if (qte > std::numeric_limits<std::int16_t>::max()) {
      plano.erro = quantidade_recusada(no_tamanho(item.tamanhos[j]), item.pares[j]);
      return plano;
    }
    plano.tamanhos.push_back(
        {item.tamanhos[j], codigos.lblbarra, codigos.lblmaster, static_cast<std::int16_t>(qte)});
    if (teste) break;
  }
  return plano;
}

MargensLidas<labels::shared::TwoAcrossMargins> margens_oculta(const QString& arquivo_ini,
                                                              int altura_pagina_twips) {
  return margens_duas_colunas(arquivo_ini, kChavesOculta, kMargensOcultaPadrao, kEtiquetaOculta,
                              {kPaginaOcultaLarguraTwips, altura_pagina_twips});
}

QString carrega_margens_tag(const QString& arquivo_ini, labels::shared::PrintState& e,
                            const PaginaTwips& pagina) {
  struct Margem {
    QStringView chave;
    float& valor;
    float padrao;
    FaixaMargem faixa;
  };
  const FaixasMargem faixas = faixas_no_papel(kEtiquetaTag, pagina);
  const Margem margens[] = {{u"msTag", e.margem_sup_tag, 10, faixas.topo},
                            {u"msPictograma", e.margem_sup_picto, 30, faixas.topo},
                            {u"mgColuna1", e.margem_col1_tag, 5, faixas.coluna},
                            {u"mgColuna2", e.margem_col2_tag, 45, faixas.coluna},
                            {u"mgColuna1Picto", e.margem_col1_picto, 25, faixas.coluna},
                            {u"mgColuna2Picto", e.margem_col2_picto, 70, faixas.coluna}};
  LeituraMargens leitura(arquivo_ini, QStringLiteral("MargemSuperiorTag"));
  for (const Margem& m : margens) {
    // A stored 0 stands for the default too.
    const float valor = leitura.le(m.chave, m.padrao, m.faixa);
    m.valor = valor == 0 ? m.padrao : valor;
  }
  return leitura.erro();
}

std::optional<int> altura_tag_twips(const QString& texto) {
  if (trim_blanks(texto).isEmpty()) return kPaginaTagAlturaTwips;
  // Plain digits: "8000,5" is no whole number of twips, and rounding it would
  // print a page nobody typed.
  const auto twips = orders::grid_number(texto);
  if (!twips || *twips < kAlturaTagMinimaTwips || *twips > kAlturaTagMaximaTwips)
    return std::nullopt;
  return *twips;
}

QString altura_tag_recusada(const QString& texto) {
  return QStringLiteral("Altura da tag inválida: %1 (de %2 a %3 twips)")
      .arg(trim_blanks(texto))
      .arg(kAlturaTagMinimaTwips)
      .arg(kAlturaTagMaximaTwips);
}

bool imprime_oculta(Execucao& execucao, PecasPequenas& pecas, const ItemOcultaJanela& item,
                    const PlanoOculta& plano) {
  platform::PrintSurface* printer = inicia_execucao(
      execucao, pecas.estado, pecas.fonte_etiqueta,
      {kPaginaOcultaLarguraTwips, kPaginaOcultaAlturaTwips},
      [&](labels::shared::PrintState& e) {
        return carrega_margens_oculta(execucao, e, kPaginaOcultaAlturaTwips);
      },
      QStringLiteral("OCULTA"));
  if (!printer) return false;

  return imprime_tamanhos(execucao, *printer, pecas, item, plano,
                          [&](auto& ctx, const QString& descricao, const QString& referencia,
                              const TamanhoAImprimir& t) {
                            labels::small::Imprime_Oculta_40_20_2(
                                ctx, pecas.estado.letra_bandeira, descricao, referencia,
                                t.lblmaster, t.lblbarra, t.tamanho, t.qte, item.txtcor);
                          });
}

bool imprime_tag(Execucao& execucao, PecasPequenas& pecas, const ItemOcultaJanela& item,
                 const PlanoOculta& plano, bool rotacao) {
  // The height comes from the settings too.
  if (!configuracoes_legiveis(execucao)) return false;
  // A height the stock cannot have is refused before the printer is touched;
  // a test print brings its own, checked by the dialog.
  int altura = kPaginaTagAlturaTwips;
  if (!execucao.teste && platform::file_exists(execucao.arquivo_ini)) {
    const QString texto = settings::pega_ini(execucao.arquivo_ini, QStringLiteral("AlturaTag"),
                                             QStringLiteral("alturatag"));
    const auto lida = altura_tag_twips(texto);
    if (!lida) {
      execucao.dialogs.message(altura_tag_recusada(texto), platform::MessageButtons::Ok,
                               platform::MessageIcon::Exclamation);
      return false;
    }
    altura = *lida;
  }
  if (!poe_margens(execucao, pecas.estado, [&](labels::shared::PrintState& e) {
        return carrega_margens_tag(execucao.arquivo_ini, e, {kPaginaTagLarguraTwips, altura});
      }))
    return false;
  platform::PrintSurface* printer = prepara_impressao(
      execucao, pecas.estado, pecas.fonte_etiqueta, kPaginaTagLarguraTwips, altura);
  if (!printer) return false;
  if (!execucao.teste && execucao.cabecalho)
    labels::small::Imprime_CabecalhoTag(*printer, pecas.estado, execucao.txtarquivo,
                                        pecas.txtcliente);

  const auto layout = rotacao ? labels::small::Imprime_TagZPL : labels::small::Imprime_Tag;
  return imprime_tamanhos(
      execucao, *printer, pecas, item, plano,
      [&](auto& ctx, const QString& descricao, const QString& referencia, const TamanhoAImprimir& t) {
        layout(ctx, descricao, referencia, t.lblmaster, t.lblbarra, t.tamanho, t.qte, item.txtcor);
      });
}

namespace {

// The accessory labels asked for: a whole number from 1 up, read as the
// grid's boxes are read (0, -5 and "2,5" are no number of labels).
std::optional<std::int16_t> etiquetas_do_acessorio(const QString& TXTPARES) {
  const auto qte = orders::grid_number(TXTPARES);
  if (!qte || *qte < 1) return std::nullopt;
  return static_cast<std::int16_t>(*qte);
}

}  // namespace

QString verifica_acessorio(const ItemAcessorioJanela& item, bool teste) {
  QString erro = ean13_recusado(QStringLiteral(" do item"), item.lblbarra);
  if (erro.isEmpty() && !teste && !etiquetas_do_acessorio(item.TXTPARES))
    erro = quantidade_recusada(QString(), item.TXTPARES);
  if (erro.isEmpty()) erro = preco_recusado(item.txtpreco);
  return erro;
}

bool imprime_acessorio(Execucao& execucao, PecasPequenas& pecas, const ItemAcessorioJanela& item) {
  // Whoever asks for the labels, an item they would print wrong stops here.
  if (const QString erro = verifica_acessorio(item, execucao.teste.has_value());
      !erro.isEmpty()) {
    execucao.dialogs.message(erro, platform::MessageButtons::Ok, platform::MessageIcon::Exclamation);
    return false;
  }
  platform::PrintSurface* printer = inicia_execucao(
      execucao, pecas.estado, pecas.fonte_etiqueta,
      {kPaginaOcultaLarguraTwips, kPaginaAcessorioAlturaTwips},
      [&](labels::shared::PrintState& e) {
        return carrega_margens_oculta(execucao, e, kPaginaAcessorioAlturaTwips);
      },
      QString());
  if (!printer) return false;

  // Trimmed: the layout takes the price's last two characters as the cents.
  QString preco = trim_blanks(item.txtpreco);
  if (preco.isEmpty()) preco = kSemPreco.toString();
  // A test print: two labels, the quantity still printed as the size.
  const std::int16_t qte = execucao.teste ? 2 : *etiquetas_do_acessorio(item.TXTPARES);
  labels::small::SmallLabelContext ctx = contexto(*printer, pecas);
  try {
    labels::small::Imprime_Acessorio_40_20_2(
        ctx, pecas.estado.letra_bandeira,
        trim_blanks(item.txtdescricao) + u' ' + trim_blanks(item.txtcor), item.txtcodigo.right(3),
        item.txtcodigo, item.lblbarra, item.TXTPARES, preco, qte, item.txtbandeira,
        item.txtsemana, item.txtpromocao);
  } catch (const barcodes::BarcodeError&) {
    // The labels end there; the document still goes out.
  }
  return encerra_execucao(execucao, *printer);
}

}  // namespace print_run
