#pragma once
// Every layout as the print button runs it, for an item whose order line
// holds the texts given, on any printer list: the long-text tests print on
// the recording printers, long_text_bench on PDF files.
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "labels/shared/print_state.h"
#include "print_run/run_frame.h"
#include "support/doubles.h"
#include "support/temp_folder.h"

namespace platform {
class PrinterSystem;
}

namespace testing_support {

// Words of a trade description, repeated to the length asked for.
QString trade_words(qsizetype length);

// The text fields of an order line that the layouts print.
struct OrderTexts {
  QString descricao = trade_words(40), cor = "PRETO", semana = "12", bandeira = "A";
  QString promocao = "PROMO", subsegmento = "ADULTO", complemento = "CONFORTO";
  QString destino = "CD SUL", campanha = "PROMOCAO DE VERAO", inicio = "01/12";
  QString fornecedor = "CALCADOS LTDA", departamento = "CALCADOS";
  QString grade1 = "33 34 35", grade2 = "2 2 4";

  std::vector<QString*> all();
  // Every field cut to its first n characters.
  OrderTexts cut(qsizetype n) const;
  // Every field `length` characters long.
  static OrderTexts every_field(qsizetype length);
};

// What a run did: the labels it was asked for, whether it printed them, and
// the messages it showed.
struct LayoutRun {
  int labels = 0;
  bool printed = false;
  QStringList messages;
};

// The runs of one item: `sizes` sizes of one pair each (box front, hidden,
// tag), that many accessory labels, packs or box volumes, on the printer of
// the list named. No QR generator runs: the box volumes' pictures are in
// "tmp" already and the order has a department column.
class LayoutRuns {
 public:
  LayoutRuns(platform::PrinterSystem& printers, QString printer, int sizes);

  LayoutRun frente(const OrderTexts& t, bool priced);
  LayoutRun oculta_ou_tag(const OrderTexts& t, bool tag);
  LayoutRun acessorio(const OrderTexts& t);
  LayoutRun pack(const OrderTexts& t);
  LayoutRun caixa(const OrderTexts& t);

  // Called once the order is built, just before the print button's work.
  std::function<void()> before_run = [] {};
  ScriptedDialogs dialogs;

 private:
  LayoutRun done(int labels, bool printed) const;
  print_run::Execucao execucao(const QString& banner);
  bool refused(print_run::Execucao& e, const QString& erro);

  platform::PrinterSystem& printers_;
  QString printer_;
  int sizes_;
  TempFolder folder_;
  labels::shared::PrintState estado_;
  QString fonte_ = "Estrangelo Edessa", barra_;
  QImage logo_{60, 20, QImage::Format_RGB32};
};

using LayoutCall = std::function<LayoutRun(LayoutRuns&, const OrderTexts&)>;
// Every layout, by name.
const std::vector<std::pair<const char*, LayoutCall>>& every_layout();

}  // namespace testing_support
