#pragma once
// The installed printers and the program-wide current printer.
#include <QStringList>
#include <future>
#include <map>
#include <memory>
#include <optional>

#include "platform/print_surface.h"

namespace platform {

// The printers as listed at one moment: the device names in the platform's
// order and the default printer (nullopt when it cannot be read).
struct PrinterList {
  QStringList names;
  std::optional<QString> default_name;
  // False when the printing system did not answer: no printer is listed,
  // installed or not.
  bool answered = true;
};

class PrinterSystem {
 public:
  virtual ~PrinterSystem() = default;

  // The names and the default in one listing. Start-up takes one and works
  // from it; later actions list again, so a printer added since counts.
  virtual PrinterList list_printers() const { return {installed_printers(), default_printer()}; }
  // Font names the current printer can use, given a listing already taken.
  virtual std::optional<QStringList> printer_fonts_for(const PrinterList&) const {
    return printer_fonts();
  }

  // Device names in the platform's order.
  virtual QStringList installed_printers() const = 0;
  // The platform's default printer; nullopt when it cannot be read.
  virtual std::optional<QString> default_printer() const = 0;
  // Font names the current printer can use; nullopt when the list cannot be read.
  virtual std::optional<QStringList> printer_fonts() const = 0;

  // Makes the installed printer with exactly this name current. A name that is
  // not installed leaves the current printer as it was.
  bool select(const QString& device_name);
  // Whether the printing system answered the listing of the last select.
  bool answered_last_select() const { return answered_last_select_; }
  // The current printer's name; the default printer until another is selected.
  QString current_printer() const;

  // The current printer's page; one document at a time.
  PrintSurface& printer();

 protected:
  virtual std::unique_ptr<PrintSurface> open_surface(const QString& device_name) = 0;

 private:
  std::optional<QString> current_;
  bool answered_last_select_ = true;
  // One surface per device, kept for the program's life.
  std::map<QString, std::unique_ptr<PrintSurface>> surfaces_;
};

// Whether the CUPS queue is stopped. It still takes jobs, which wait in it
// until the operator resumes it; false when the scheduler does not know it.
bool queue_stopped(const QString& queue_name);

// Start-up's one listing of the printers. It is asked for as soon as this is
// made, so the scheduler answers while the window is being built; every
// reader of start-up gets that same answer.
class StartupPrinterList {
 public:
  explicit StartupPrinterList(const PrinterSystem& printers);
  // Waits for the answer the first time.
  const PrinterList& get();

 private:
  std::future<PrinterList> pending_;
  std::optional<PrinterList> answer_;
};

// CUPS queues as Qt lists them, read in one request to the scheduler.
class QtPrinterSystem : public PrinterSystem {
 public:
  PrinterList list_printers() const override;
  QStringList installed_printers() const override;
  std::optional<QString> default_printer() const override;
  std::optional<QStringList> printer_fonts() const override;
  std::optional<QStringList> printer_fonts_for(const PrinterList& listing) const override;

 protected:
  std::unique_ptr<PrintSurface> open_surface(const QString& device_name) override;
};

}  // namespace platform
