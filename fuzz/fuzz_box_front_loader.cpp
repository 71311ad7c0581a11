// A box-front, hidden or tag order: every listed item loaded, its grid summed
// and each of its sizes looked up, as the window and the print runs do.
#include "fuzz_input.h"
#include "orders/box_front_loader.h"
#include "orders/size_grid.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const orders::OrderFile order = fuzz::order_of(data, size, orders::TipoArquivo::A);
  for (int i = 0; i < order.itens.size() && i < fuzz::kItemsLoaded; ++i) {
    const orders::ItemFrente item = orders::carrega_gradeFc(order.itens[i], order.linhas_pedido);
    orders::GridBoxes boxes = item.grade.pares;
    const orders::GridTotals before = orders::soma(boxes);
    const orders::GridTotals shown = orders::exibe_itens(boxes, 1);
    if (shown.ocultas != shown.pares * 2 || before.ocultas != before.pares * 2) ::abort();
    for (const QString& tamanho : item.grade.tamanho) {
      const orders::CodigosTamanho codes = orders::ret_codcomplemento(
          order.linhas_pedido, tamanho, item.txtcodigo, item.txtdescricao, item.txtcor);
      if (!codes.lblbarra.isEmpty() && codes.lblmaster.isNull()) ::abort();
    }
    (void)orders::ret_codcomplemento(order.linhas_pedido, "0", item.txtcodigo, item.txtdescricao,
                                     item.txtcor);
    (void)orders::pega_imagem(fuzz::scratch_folder(), item.txtcodigo);
  }
  return 0;
}
