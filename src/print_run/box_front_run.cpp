#include "print_run/box_front_run.h"

#include "barcodes/barcode_error.h"
#include "labels/box_front/box_front.h"
#include "labels/box_front/box_front_pictures.h"
#include "orders/box_front_loader.h"
#include "platform/print_surface.h"
#include "platform/text_codec.h"
#include "print_run/print_command.h"
#include "print_run/size_checks.h"

namespace print_run {

using platform::trim_blanks;

PlanoFrente planeja_frente(const QStringList& linhas, const ItemFrenteJanela& item, bool teste) {
  PlanoFrente plano;
  plano.preco = trim_blanks(item.txtpreco);
  for (int j = 0; j < orders::kGridColumns; ++j) {
    const auto consulta = consulta_tamanho(linhas, item, j, plano, teste);
    if (!plano.erro.isEmpty()) return plano;
    if (!consulta) continue;
    const auto& [qte, codigos] = *consulta;
    // A size the order does not list, or lists without an EAN, is not printed.
    if (codigos.lblbarra.isEmpty()) continue;
    if (plano.preco.isEmpty()) plano.preco = kSemPreco.toString();
    if (trim_blanks(codigos.lblmaster).isEmpty() || trim_blanks(codigos.lblbarra).isEmpty()) {
      plano.erro = kCodigoMaster.toString();
      return plano;
    }
    // No pairs: no label of this size, and the run goes on. A test print
    // takes the first size with a filled box, 0 included.
    if (!teste && qte <= 0) continue;
    plano.erro = ean13_recusado(do_tamanho(item.tamanhos[j]), codigos.lblbarra);
    if (!plano.erro.isEmpty()) return plano;
    plano.com_preco = plano.preco != kSemPreco;
    plano.erro = preco_recusado(plano.preco);
    if (!plano.erro.isEmpty()) return plano;
    // A test print: two labels of the first size that qualifies.
    plano.tamanhos.push_back({item.tamanhos[j], codigos.lblbarra, codigos.lblmaster,
                              static_cast<std::int16_t>(teste ? 2 : qte)});
    if (teste) break;
  }
  return plano;
}

bool imprime_frente(Execucao& execucao, PecasFrente& pecas, const ItemFrenteJanela& item,
                    const PlanoFrente& plano) {
  platform::PrintSurface* printer =
      inicia_execucao_4045(execucao, pecas.estado, pecas.fonte_etiqueta, kChavesFrente);
  if (!printer) return false;

  labels::box_front::BoxFrontContext ctx{*printer,
                                         pecas.estado,
                                         pecas.fonte_etiqueta,
                                         pecas.fator_correcao,
                                         pecas.surfaces.Picture1(),
                                         pecas.surfaces.pictureReferencia(),
                                         pecas.surfaces.pictureNumero(),
                                         pecas.pctlogo1,
                                         pecas.pctlogo2,
                                         pecas.txtbarra,
                                         item.txtsubsegmento,
                                         item.txtcomplemento,
                                         execucao.dialogs};
  const QString referencia = item.txtcodigo.right(3);
  for (const TamanhoAImprimir& t : plano.tamanhos) {
    // Fresh copies each size: the layouts rewrite some of their arguments.
    QString m_descricao = item.txtdescricao;
    const QString m_cor = trim_blanks(item.txtcor);
    QString m_promocao = item.txtpromocao;
    try {
      auto layout = plano.com_preco ? labels::box_front::Imprime_40_45_2
                                    : labels::box_front::Imprime_40_45_2_fev2025;
      layout(ctx, pecas.estado.letra_bandeira, m_descricao, m_cor, referencia, t.lblmaster,
             t.lblbarra, t.tamanho, plano.preco, t.qte, m_promocao, item.txtsemana,
             item.txtbandeira);
    } catch (const barcodes::BarcodeError&) {
      // The size's labels end there; the run goes on with the next size.
    }
  }
  return encerra_execucao(execucao, *printer);
}

}  // namespace print_run
