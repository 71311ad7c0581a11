/*
 * Prints a shipping-box run. The volume range comes from the two pickers, and the box margins come
 * from the PackX and PackY keys. The run starts with no header label, and Novo_EtiPack prints the
 * labels for the range. The range is checked before inicia_execucao, so a bad first volume shows
 * the order's message, changes no printer and prints nothing. Margins are read inside the callback
 * that poe_margens calls, after its readability check.
 */
#include "print_run/shipping_run.h"

#include "orders/shipping_loader.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/print_surface.h"
#include "platform/printers.h"
#include "platform/text_codec.h"
#include "settings/numbers.h"
#include "settings/settings_file.h"

namespace print_run {

std::optional<FaixaCaixas> faixa_de_caixas(const QString& cmb_vol1, const QString& cmb_vol2) {
  // Parsed as 16-bit whole numbers, "2" and "5" give 2..5. A last volume below the first ("3",
  // "1"), or one that does not parse, prints the first volume alone, 3..3.
  const auto primeiro = settings::whole_number16(cmb_vol1);
  // Volumes count from 1.
  if (!primeiro || *primeiro < 1) return std::nullopt;
  const auto ultimo = settings::whole_number16(cmb_vol2);
  if (!ultimo || *primeiro > *ultimo) return FaixaCaixas{*primeiro, *primeiro};
  return FaixaCaixas{*primeiro, *ultimo};
}

MargensLidas<MargensCaixa> margens_caixa(const QString& arquivo_ini) {
  const FaixasMargem faixas =
      faixas_no_papel(kEtiquetaCaixa, {kPaginaCaixaLarguraTwips, kPaginaCaixaAlturaTwips});
  LeituraMargens leitura(arquivo_ini, QStringLiteral("MargemOcultaZebra"));
  MargensLidas<MargensCaixa> lidas;
  // The defaults are MargensCaixa's own initial values, passed in as the fallback for each key.
  lidas.margens.x = leitura.le(u"PackX", lidas.margens.x, faixas.coluna);
  lidas.margens.y = leitura.le(u"PackY", lidas.margens.y, faixas.topo);
  lidas.erro = leitura.erro();
  return lidas;
}

bool imprime_caixa(Execucao& execucao, PecasCaixa& pecas, const ItemCaixaJanela& janela) {
  // Without a first volume nothing could print: said before anything starts.
  const auto faixa = faixa_de_caixas(janela.cmb_vol1, janela.cmb_vol2);
  if (!faixa) {
    // As the order's load showed it.
    execucao.dialogs.message(orders::msg_faixa_invalida(platform::trim_blanks(janela.txtvolume)));
    return false;
  }
  const auto do_ini = [&](labels::shared::PrintState& e) {
    const auto lidas = margens_caixa(execucao.arquivo_ini);
    e.margem_pack_x = lidas.margens.x;
    e.margem_pack_y = lidas.margens.y;
    return lidas.erro;
  };
  platform::PrintSurface* surface =
      inicia_execucao(execucao, pecas.estado, pecas.fonte_etiqueta,
                      {kPaginaCaixaLarguraTwips, kPaginaCaixaAlturaTwips}, do_ini, QString());
  if (!surface) return false;
  platform::PrintSurface& printer = *surface;

  labels::shipping::ShippingContext ctx{
      printer,           pecas.estado,   pecas.fonte_etiqueta,
      janela.item,       pecas.txtdepartamento, pecas.txtbarra,
      pecas.pictqrcode,  pecas.imprime_qrcode,
      {pecas.lbljava, pecas.program_folder, execucao.dialogs, pecas.tempo_gerador_ms}};
  // Copies: the label rewrites some of its arguments.
  QString m_cd = janela.item.txtdestino1;
  QString m_codigo = janela.txtean;
  labels::shipping::Novo_EtiPack(ctx, pecas.estado.letra_bandeira, m_cd, execucao.txtarquivo,
                                 janela.item.txtcodigo1, janela.item.txtfornecedor1,
                                 janela.item.txtdescricao1, janela.txtcor1, m_codigo,
                                 janela.item.txtgrade1, janela.item.txtgrade2,
                                 janela.txttotgrade, faixa->inicio, faixa->fim,
                                 janela.item.txtsemana1);
  // The run's result is whether the printer took the document.
  return encerra_execucao(execucao, printer);
}

}  // namespace print_run
