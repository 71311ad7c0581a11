// A pack-accessory order: every listed material loaded, each of its packs
// looked up, and the pack range rule on the pickers' texts.
#include "fuzz_input.h"
#include "orders/pack_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const orders::OrderFile order = fuzz::order_of(data, size, orders::TipoArquivo::PA);
  for (int i = 0; i < order.itens.size() && i < fuzz::kItemsLoaded; ++i) {
    const orders::ItemPack item = orders::carrega_Pack_Acessorio(order.itens[i], order.linhas_pedido);
    if (!item.erro.isEmpty() && !item.packs.isEmpty()) ::abort();
    for (int p = 0; p < item.packs.size() && p < 4 * fuzz::kItemsLoaded; ++p)
      (void)orders::ret_codPackAcessorio(order.linhas_pedido, item.packs[p], item.txtcodigomaterial,
                                         item.txtdescricaopack);
    if (!item.packs.isEmpty()) {
      const auto faixa = orders::regra_faixa_pack(orders::LadoFaixa::Inicio, item.packs.last(), 0,
                                                  item.packs.first(), 0);
      (void)faixa;
    }
  }
  // Texts of the pickers as the operator may leave them.
  for (int i = 0; i + 1 < order.linhas_pedido.size() && i < fuzz::kItemsLoaded; ++i) {
    const QString a = order.linhas_pedido[i].left(8), b = order.linhas_pedido[i + 1].left(8);
    (void)orders::regra_faixa_pack(orders::LadoFaixa::Fim, a, 3, b, 1);
    (void)orders::ret_codPackAcessorio(order.linhas_pedido, a, b, a);
  }
  return 0;
}
