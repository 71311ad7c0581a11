#pragma once
// Everything of the platform that the windows and the print runs reach, in one
// place, so tests hand in doubles.
#include <QString>

#include "platform/dialogs.h"
#include "platform/printers.h"

namespace platform {

struct Services {
  PrinterSystem* printers = nullptr;
  Dialogs* dialogs = nullptr;
  // The folder that holds the program: settings file, pictures, "tmp", "imagens".
  QString program_folder;
};

// The folder of the running executable.
QString executable_folder();

}  // namespace platform
