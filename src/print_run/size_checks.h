#pragma once
// The size grid as the runs walk it: each size with pairs read, looked up in
// the order's records and checked before a run's document starts, and what
// refuses a size or an item, in the words every run uses.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "orders/box_front_loader.h"
#include "orders/size_grid.h"

namespace print_run {

// The loaded item of a box-front, hidden or tag order as the window shows it.
struct ItemGradeJanela {
  QString txtcodigo, txtcor, txtdescricao;
  std::array<QString, orders::kGridColumns> tamanhos;  // Label7 captions
  std::array<QString, orders::kGridColumns> pares;     // txtnumero texts
};

// The labels of one size.
struct TamanhoAImprimir {
  QString tamanho;
  QString lblbarra;  // EAN-13, 13 digits
  QString lblmaster;
  std::int16_t qte = 0;
};

struct PlanoGrade {
  std::vector<TamanhoAImprimir> tamanhos;  // grid order
  QString erro;                 // not empty: the message that stops the run before it starts
  QString lblbarra, lblmaster;  // codes of the last size looked up
  bool consultou = false;       // some size was looked up (lblbarra/lblmaster are its)
};

struct TamanhoConsultado {
  int pares;
  orders::CodigosTamanho codigos;
};

// Grid column j: nothing for a blank pairs box, or with plano.erro set for
// pairs the grid's totals do not read (so what prints is what they count) and
// for a negative count; otherwise its pairs (0 and up) and its codes, which
// become the plan's last looked up.
// A test print (teste) prints two labels whatever the box holds: it reads no
// pairs (0) and refuses none.
std::optional<TamanhoConsultado> consulta_tamanho(const QStringList& linhas,
                                                  const ItemGradeJanela& item, int j,
                                                  PlanoGrade& plano, bool teste = false);

// " do tamanho 36" / " no tamanho 36": the size a message names.
QString do_tamanho(const QString& tamanho);
QString no_tamanho(const QString& tamanho);

// Empty when lblbarra is a valid EAN-13; otherwise the message naming whose
// code it is (" do tamanho 36", " do item") and the code.
QString ean13_recusado(const QString& de_quem, const QString& lblbarra);

// The message refusing a quantity text that cannot be printed; onde names
// the size (" no tamanho 36") or is empty for the item.
QString quantidade_recusada(const QString& onde, const QString& quantidade);

// The price of an item without one; a blank price is taken as it.
inline constexpr QStringView kSemPreco = u"0,00";

// Empty when the priced labels print the price right, or when it is no price
// (blank or "0,00", blanks around allowed); otherwise "Preço inválido: P"
// with the price trimmed.
QString preco_recusado(const QString& preco);

}  // namespace print_run
