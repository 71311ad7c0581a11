#include "platform/printers.h"

#include <QFontDatabase>
#include <QPrinterInfo>

#include "platform/fonts.h"
#include "platform/qt_print_surface.h"

namespace platform {

bool PrinterSystem::select(const QString& device_name) {
  const QStringList names = installed_printers();
  if (!names.contains(device_name, Qt::CaseSensitive)) return false;
  current_ = device_name;
  return true;
}

QString PrinterSystem::current_printer() const {
  if (current_) return *current_;
  return default_printer().value_or(QString());
}

PrintSurface& PrinterSystem::printer() {
  const QString name = current_printer();
  auto& surface = surfaces_[name];
  if (!surface) surface = open_surface(name);
  return *surface;
}

QStringList QtPrinterSystem::installed_printers() const {
  return QPrinterInfo::availablePrinterNames();
}

std::optional<QString> QtPrinterSystem::default_printer() const {
  const QString name = QPrinterInfo::defaultPrinterName();
  if (name.isEmpty()) return std::nullopt;
  return name;
}

std::optional<QStringList> QtPrinterSystem::printer_fonts() const {
  if (installed_printers().isEmpty()) return std::nullopt;
  // The printer renders with the installed fonts and their stand-ins.
  return families_with_substitutes(QFontDatabase::families());
}

std::unique_ptr<PrintSurface> QtPrinterSystem::open_surface(const QString& device_name) {
  return QtPrintSurface::for_printer(device_name);
}

}  // namespace platform
