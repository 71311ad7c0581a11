// An accessory order: every listed item loaded.
#include "fuzz_input.h"
#include "orders/accessory_loader.h"
#include "orders/size_grid.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const orders::OrderFile order = fuzz::order_of(data, size, orders::TipoArquivo::C);
  // Bounded by fuzz::kItemsLoaded (8), so an order of 20 items loads only items 0 to 7.
  for (int i = 0; i < order.itens.size() && i < fuzz::kItemsLoaded; ++i) {
    // Each loaded item's pairs text and grid are then parsed and summed, with results discarded.
    const orders::ItemAcessorio item = orders::carrega_grade_Acessorio(order.itens[i], order.linhas_pedido);
    (void)orders::grid_number(item.TXTPARES);
    (void)orders::soma(item.grade.pares);
  }
  return 0;
}
