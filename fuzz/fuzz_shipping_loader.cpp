// A shipping-box order: every listed item loaded, its volume range and each
// volume entry read as n/N.
#include "fuzz_input.h"
#include "orders/shipping_loader.h"

// Loads at most kItemsLoaded items and reads at most four times as many volume lines, which bounds
// the work of each run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const orders::OrderFile order = fuzz::order_of(data, size, orders::TipoArquivo::B);
  for (int i = 0; i < order.itens.size() && i < fuzz::kItemsLoaded; ++i) {
    const orders::ItemCorrugado item =
        orders::carrega_corrugado(order.itens[i], order.linhas_pedido, order.tem_departamento);
    if (item.volumes) {
      const orders::FaixaVolumes& v = *item.volumes;
      // A volume range may hold an error or entries but not both, and its lblmax must be its last
      // entry, or empty when it has none.
      if (!v.erro.isEmpty() && !v.entries.isEmpty()) ::abort();
      if (v.lblmax != (v.entries.isEmpty() ? QString() : v.entries.last())) ::abort();
    }
    (void)orders::le_volume(item.txtvolume);
  }
  for (int i = 0; i < order.volumes.size() && i < 4 * fuzz::kItemsLoaded; ++i) {
    // split always returns at least one part, so last() is the text after the final '|', or the
    // whole line when there is none.
    const QStringList parts = order.volumes[i].split(u'|');
    (void)orders::le_volume(parts.last());
    (void)orders::faixa_volumes(parts.last());
  }
  return 0;
}
