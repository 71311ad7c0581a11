#include "print_run/pack_accessory_run.h"

#include "barcodes/code128.h"
#include "labels/box_front/box_front_frame.h"
#include "labels/box_front/pack_accessory.h"
#include "orders/pack_loader.h"
#include "platform/printers.h"
#include "labels/shared/barcode_paste.h"
#include "platform/text_codec.h"
#include "settings/numbers.h"
#include "settings/shared_helpers.h"

#include <vector>

namespace print_run {

using platform::trim_blanks;

QString descricao_do_pack(const QString& txtdescricaopack) {
  QString descricao = txtdescricaopack;
  labels::box_front::frame::clean_description(descricao);
  return descricao;
}

FaixaPacks faixa_de_packs(const QString& cmb_vol11, const QString& cmb_vol22) {
  const auto primeiro = settings::whole_number16(cmb_vol11);
  const auto ultimo = settings::whole_number16(cmb_vol22);
  if (!primeiro || !ultimo || *primeiro > *ultimo) return {cmb_vol11, cmb_vol11};
  return {cmb_vol11, cmb_vol22};
}

namespace {

QString quantidade_invalida(int pack, const QString& qte) {
  return QStringLiteral("Quantidade do pack %1 inválida: %2").arg(pack).arg(qte);
}

}  // namespace

QString verifica_qtepack(const QStringList& List1, const ItemPackJanela& item) {
  const QString qte = trim_blanks(item.txtqtepack);
  if (settings::whole_number16(qte)) return {};
  // Left alone, the labels would be dropped without a word (a blank one
  // prints none at all). The quantity is the material's first record's,
  // which the window loaded it from.
  const int pack = orders::primeiro_pack(List1, item.txtcodigomaterial)
                       .value_or(settings::whole_number16(item.cmb_vol11).value_or(1));
  if (qte.isEmpty()) return QStringLiteral("Pack %1 sem quantidade").arg(pack);
  return quantidade_invalida(pack, qte);
}

namespace {

struct PackImpresso {
  int n;
  QString txtuc, qte;  // trimmed
};

// The packs of the range that the layout prints a label for: those of the
// loaded material with a quantity. None without a first pack's quantity, and
// none for a range that is no number: the layout stops on it by itself.
std::vector<PackImpresso> packs_impressos(const QStringList& List1, const ItemPackJanela& item) {
  std::vector<PackImpresso> packs;
  if (!settings::whole_number16(trim_blanks(item.txtqtepack))) return packs;
  const FaixaPacks faixa = faixa_de_packs(item.cmb_vol11, item.cmb_vol22);
  const auto primeiro = settings::whole_number16(faixa.volInicial);
  const auto ultimo = settings::whole_number16(faixa.volFinal);
  if (!primeiro || !ultimo) return packs;
  for (int n = *primeiro; n <= *ultimo; ++n) {
    const orders::CodigosPack pack = orders::ret_codPackAcessorio(
        List1, QString::number(n), item.txtcodigomaterial, item.txtdescricaopack);
    const QString qte = trim_blanks(pack.lblqtepack);
    if (!qte.isEmpty()) packs.push_back({n, trim_blanks(pack.txtuc), qte});
  }
  return packs;
}

// "Descrição longa demais ..." naming the material, when its labels would
// print and cannot hold every word of the description; empty otherwise, and
// when the printer is not installed (the run says so itself).
QString verifica_descricao(Execucao& execucao, const QStringList& List1, const ItemPackJanela& item,
                           const QString& txtmax) {
  if (packs_impressos(List1, item).empty()) return {};
  if (!settings::seleciona_impressora(execucao.printers, execucao.impressora)) return {};
  if (labels::box_front::description_fits(execucao.printers.printer(),
                                          trim_blanks(item.txtdescricaopack), item.chklog, txtmax))
    return {};
  return QStringLiteral("Descrição longa demais para a etiqueta do material %1.")
      .arg(trim_blanks(item.txtcodigomaterial));
}

}  // namespace

QString verifica_codigos_uc(Execucao& execucao, const QStringList& List1, const ItemPackJanela& item) {
  const std::vector<PackImpresso> packs = packs_impressos(List1, item);
  if (packs.empty()) return {};
  // A printer that is not installed is the run's own message, before its codes.
  const bool instalada = settings::seleciona_impressora(execucao.printers, execucao.impressora);
  const int dpi = instalada ? execucao.printers.printer().resolution_dpi() : 0;
  for (const PackImpresso& pack : packs) {
    // The first pack's rule, and a pack holds something.
    if (const auto q = settings::whole_number16(pack.qte); !q || *q <= 0)
      return quantidade_invalida(pack.n, pack.qte);
    // Found only as its label came up, after the labels before it printed.
    if (pack.txtuc.isEmpty()) return labels::box_front::pack_sem_codigo_uc(pack.n);
    if (!instalada) continue;
    if (!barcodes::code128_encodable(pack.txtuc))
      return QStringLiteral("Código UC do pack %1 com caractere inválido: %2").arg(pack.n).arg(pack.txtuc);
    if (!labels::shared::whole_dots_along_height(barcodes::code128_width_px(pack.txtuc),
                                                 labels::box_front::kStandingBarcodeBoxMm.height, dpi))
      return QStringLiteral("Código UC do pack %1 longo demais para a etiqueta: %2").arg(pack.n).arg(pack.txtuc);
  }
  return {};
}

bool imprime_pack_acessorio(Execucao& execucao, PecasPack& pecas, const ItemPackJanela& item) {
  // Before anything prints, the header label included.
  if (const QString erro = verifica_descricao(execucao, pecas.List1, item, pecas.txtmax);
      !erro.isEmpty()) {
    recusa_execucao(execucao, erro);
    return false;
  }
  const FaixaPacks faixa = faixa_de_packs(item.cmb_vol11, item.cmb_vol22);
  platform::PrintSurface* printer =
      inicia_execucao_4045(execucao, pecas.estado, pecas.fonte_etiqueta, kChavesPackAcessorio);
  if (!printer) return false;

  // A blank quantity prints no pack label and says nothing.
  const auto qtepack = settings::whole_number16(trim_blanks(item.txtqtepack));
  if (!trim_blanks(item.txtqtepack).isEmpty() && qtepack) {
    labels::box_front::PackAccessoryContext ctx{*printer,
                                                pecas.estado,
                                                pecas.fonte_etiqueta,
                                                pecas.surfaces.pictacessorio(),
                                                pecas.surfaces.pictacessorio2(),
                                                pecas.pctlogo1,
                                                pecas.pctlogo2,
                                                pecas.List1,
                                                item.txtcodigomaterial,
                                                item.txtdescricaopack,
                                                pecas.txtuc,
                                                pecas.lblqtepack,
                                                item.cmb_vol11_count,
                                                item.chkpdf,
                                                item.chklog,
                                                pecas.txtx1,
                                                pecas.txtx2,
                                                pecas.txty1,
                                                pecas.txt190,
                                                pecas.txt190a,
                                                pecas.txtmax,
                                                pecas.program_folder,
                                                execucao.dialogs};
    // Copies: the layout rewrites some of its arguments.
    QString m_descricao = trim_blanks(item.txtdescricaopack);
    QString m_codbar = trim_blanks(item.txtuc);
    labels::box_front::Imprime_40_45_2_PackAcessorio(
        ctx, pecas.estado.letra_bandeira, m_descricao, trim_blanks(item.txtcodigomaterial),
        m_codbar, trim_blanks(item.txtqtdpack), *qtepack, item.txtbandeira,
        faixa.volInicial, faixa.volFinal);
  }
  return encerra_execucao(execucao, *printer);
}

}  // namespace print_run
