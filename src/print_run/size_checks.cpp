#include "print_run/size_checks.h"

#include <QRegularExpression>

#include "barcodes/ean13.h"
#include "platform/text_codec.h"

namespace print_run {

std::optional<TamanhoConsultado> consulta_tamanho(const QStringList& linhas,
                                                  const ItemGradeJanela& item, int j,
                                                  PlanoGrade& plano, bool teste) {
  if (platform::trim_blanks(item.pares[j]).isEmpty()) return std::nullopt;
  const auto pares = teste ? std::optional<int>(0) : orders::grid_number(item.pares[j]);
  // No count of pairs is below nothing: a minus typed by mistake is refused,
  // not taken for "no labels of this size".
  if (!pares || *pares < 0) {
    plano.erro = quantidade_recusada(no_tamanho(item.tamanhos[j]), item.pares[j]);
    return std::nullopt;
  }
  TamanhoConsultado t{*pares, orders::ret_codcomplemento(linhas, item.tamanhos[j], item.txtcodigo,
                                                         item.txtdescricao, item.txtcor)};
  plano.consultou = true;
  plano.lblbarra = t.codigos.lblbarra;
  plano.lblmaster = t.codigos.lblmaster;
  return t;
}

QString do_tamanho(const QString& tamanho) { return QStringLiteral(" do tamanho ") + tamanho; }
QString no_tamanho(const QString& tamanho) { return QStringLiteral(" no tamanho ") + tamanho; }

QString ean13_recusado(const QString& de_quem, const QString& lblbarra) {
  if (barcodes::ean13_valido(lblbarra)) return {};
  return QStringLiteral("O código de barras%1 não é um EAN-13 válido: %2").arg(de_quem, lblbarra);
}

QString quantidade_recusada(const QString& onde, const QString& quantidade) {
  return QStringLiteral("Quantidade inválida%1: %2").arg(onde, platform::trim_blanks(quantidade));
}

QString preco_recusado(const QString& preco) {
  // The priced labels print the price up to its first comma large and its
  // last two characters as the cents; a price that split gives back whole,
  // with two digits of cents, prints right ("1.299,90": "1.299," and "90").
  static const QRegularExpression forma(QStringLiteral("^[0-9][0-9.]*,[0-9]{2}$"));
  const QString p = platform::trim_blanks(preco);
  if (p.isEmpty() || p == kSemPreco || forma.match(p).hasMatch()) return {};
  return QStringLiteral("Preço inválido: %1").arg(p);
}

}  // namespace print_run
