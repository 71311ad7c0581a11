/*
 * Gives the folder holding the running executable, as Qt's application object reports it.
 */
#include "platform/services.h"

#include <QCoreApplication>

namespace platform {

QString executable_folder() { return QCoreApplication::applicationDirPath(); }

}  // namespace platform
