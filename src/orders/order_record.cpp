/*
 * Splits records at ";" into fields or views, compares texts with their blanks trimmed, and fills
 * the size grid column by column.
 */
#include "orders/order_record.h"

#include "platform/text_codec.h"

namespace orders {

QStringList split_fields(const QString& linha) { return linha.split(u';', Qt::KeepEmptyParts); }

FieldViews field_views(QStringView linha) {
  FieldViews f;
  qsizetype from = 0;
  // Each ";" closes a field and the rest of the line is the last one: "a;b;" gives "a", "b" and
  // "", and an empty line gives one empty field.
  for (qsizetype at; (at = linha.indexOf(u';', from)) >= 0; from = at + 1) f.append(linha.mid(from, at - from));
  f.append(linha.mid(from));
  return f;
}

bool same_trimmed(QStringView a, QStringView b) { return platform::trim_blanks(a) == platform::trim_blanks(b); }

bool Grade::place(const QString& size, const QString& pairs) {
  for (int j = 0; j < kGradeColunas; ++j) {
    if (platform::trim_blanks(tamanho[j]).isEmpty()) {
      tamanho[j] = size;
      pares[j] = pairs;
      return true;
    }
  }
  return false;
}

QString msg_erro_preencher(const QString& txtarquivo) {
  return QStringLiteral("Erro ao Preencher Dados.. Contate a Torvane e comunique o Erro no Pedido ") + txtarquivo;
}

}  // namespace orders
