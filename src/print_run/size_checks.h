#pragma once
// What refuses a size or an item before a run's document starts, in the words
// every run uses: its EAN-13 and its label count.
#include <QString>

namespace print_run {

// " do tamanho 36" / " no tamanho 36": the size a message names.
QString do_tamanho(const QString& tamanho);
QString no_tamanho(const QString& tamanho);

// Empty when lblbarra is a valid EAN-13; otherwise the message naming whose
// code it is (" do tamanho 36", " do item") and the code.
QString ean13_recusado(const QString& de_quem, const QString& lblbarra);

// The message refusing a quantity text that cannot be printed; onde names
// the size (" no tamanho 36") or is empty for the item.
QString quantidade_recusada(const QString& onde, const QString& quantidade);

}  // namespace print_run
