// An order file of any kind, read from disk as the window reads it.
#include <QFile>
#include <QSet>

#include "fuzz_input.h"

using orders::TipoArquivo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const TipoArquivo kinds[] = {TipoArquivo::A, TipoArquivo::B, TipoArquivo::C, TipoArquivo::PA};
  const TipoArquivo kind = kinds[data[0] % 4];
  const QByteArray bytes = fuzz::bytes_of(data + 1, size - 1);

  const QString path = fuzz::scratch_folder() + "/PEDIDO 123 FRENTE.txt";
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) ::abort();
  }
  const orders::OrderRead read = orders::read_order_file(path, kind);
  if (bytes.isEmpty()) {
    if (read.result != orders::OrderRead::Result::Blank) ::abort();
    return 0;
  }
  if (read.result != orders::OrderRead::Result::Loaded) ::abort();

  // What the disk gave is what the text gives.
  const orders::OrderFile& order = read.order;
  const orders::OrderFile again = fuzz::order_of(data + 1, size - 1, kind);
  if (order.linhas_pedido != again.linhas_pedido || order.itens != again.itens ||
      order.volumes != again.volumes || order.banner != again.banner)
    ::abort();
  // One item entry per item, and one volume entry per data line of a shipping order.
  if (QSet<QString>(order.itens.begin(), order.itens.end()).size() != order.itens.size()) ::abort();
  if (kind == TipoArquivo::B && order.volumes.size() != order.linhas_pedido.size()) ::abort();
  if (kind != TipoArquivo::B && !order.volumes.isEmpty()) ::abort();
  for (int i = 0; i < order.itens.size() && i < fuzz::kItemsLoaded; ++i)
    (void)orders::partes_da_chave(order.itens[i], order.linhas_pedido, kind, order.tem_departamento);
  return 0;
}
