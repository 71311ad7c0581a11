#pragma once
// Records of one order's item ABC1234 / BOTA / PRETO, one per size, with the
// code problems a run must refuse before its document starts.
#include <QStringList>

namespace grid_records {

// A record of the item with a price.
inline QString registro(const QString& tamanho, const QString& ean, const QString& master) {
  return "1;PRETO;" + tamanho + ";R;BOTA;" + ean + ";" + master + ";59,90;12;A; 14 ;LEVE 3;Z";
}

inline const QStringList kLinhas = {
    registro("34", "789123456789", "ABC1234034"),   // 12 digits, check digit added
    registro("35", "7891234567901", "ABC1234035"),
    registro("36", "7891234567918", "ABC1234036"),
    registro("37", "", "ABC1234037"),                 // no EAN
    registro("38", "7891234567932", " "),             // no master code
    registro("39", "7891234567940", "ABC1234039"),    // wrong check digit
    registro("40", "789123456X957", "ABC1234040"),    // not digits
};

}  // namespace grid_records
