#pragma once
// What a dialog's save did.

namespace calibration {

enum class ResultadoGravacao {
  Gravado,      // written
  Recusado,     // a value refused with its message; nothing written
  FalhaEscrita  // the settings file could not be written
};

}  // namespace calibration
