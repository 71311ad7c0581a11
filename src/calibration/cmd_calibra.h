#pragma once
// Which calibration dialog each label type opens.
#include <QString>

namespace calibration {

// The dialog of a label type (exact text, case and accents counted); empty
// for a type that has none.
QString dialogo_de_calibracao(const QString& cmbtipo);

inline const QString kSemPedidoParaCalibrar =
    QStringLiteral("Selecione um Pedido para realizar a Calibragem...");

}  // namespace calibration
