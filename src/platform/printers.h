#pragma once
// The installed printers and the program-wide current printer.
#include <QStringList>
#include <map>
#include <memory>
#include <optional>

#include "platform/print_surface.h"

namespace platform {

class PrinterSystem {
 public:
  virtual ~PrinterSystem() = default;

  // Device names in the platform's order.
  virtual QStringList installed_printers() const = 0;
  // The platform's default printer; nullopt when it cannot be read.
  virtual std::optional<QString> default_printer() const = 0;
  // Font names the current printer can use; nullopt when the list cannot be read.
  virtual std::optional<QStringList> printer_fonts() const = 0;

  // Makes the installed printer with exactly this name current. A name that is
  // not installed leaves the current printer as it was.
  bool select(const QString& device_name);
  // The current printer's name; the default printer until another is selected.
  QString current_printer() const;

  // The current printer's page; one document at a time.
  PrintSurface& printer();

 protected:
  virtual std::unique_ptr<PrintSurface> open_surface(const QString& device_name) = 0;

 private:
  std::optional<QString> current_;
  // One surface per device, kept for the program's life.
  std::map<QString, std::unique_ptr<PrintSurface>> surfaces_;
};

// CUPS queues as Qt lists them.
class QtPrinterSystem : public PrinterSystem {
 public:
  QStringList installed_printers() const override;
  std::optional<QString> default_printer() const override;
  std::optional<QStringList> printer_fonts() const override;

 protected:
  std::unique_ptr<PrintSurface> open_surface(const QString& device_name) override;
};

}  // namespace platform
