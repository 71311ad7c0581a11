#include "platform/printers.h"

#include <cups/cups.h>

#include <QFontDatabase>
#include <cstdlib>

#include "platform/fonts.h"
#include "platform/qt_print_surface.h"

namespace platform {

bool PrinterSystem::select(const QString& device_name) {
  const PrinterList listing = list_printers();
  answered_last_select_ = listing.answered;
  if (!listing.names.contains(device_name, Qt::CaseSensitive)) return false;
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

PrinterList QtPrinterSystem::list_printers() const {
  // QPrinterInfo asks the scheduler for every destination again for the names
  // and again for the default; one cupsGetDests answers both, with the names
  // spelt as Qt spells them ("queue" or "queue/instance").
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  PrinterList listing;
  // A scheduler that is down lists nothing, as one without printers would.
  listing.answered = count > 0 || cupsLastError() != IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
  listing.names.reserve(count);
  for (int i = 0; i < count; ++i) {
    QString name = QString::fromLocal8Bit(dests[i].name);
    if (dests[i].instance) name += u'/' + QString::fromLocal8Bit(dests[i].instance);
    if (dests[i].is_default && !listing.default_name) listing.default_name = name;
    listing.names << name;
  }
  cupsFreeDests(count, dests);
  return listing;
}

bool queue_stopped(const QString& queue_name) {
  std::unique_ptr<cups_dest_t, void (*)(cups_dest_t*)> dest(
      cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue_name.toLocal8Bit().constData(), nullptr),
      [](cups_dest_t* d) { cupsFreeDests(1, d); });
  if (!dest) return false;
  // printer-state 5: stopped.
  const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
  return state && std::atoi(state) == IPP_PSTATE_STOPPED;
}

StartupPrinterList::StartupPrinterList(const PrinterSystem& printers)
    : pending_(std::async(std::launch::async, [&printers] { return printers.list_printers(); })) {}

const PrinterList& StartupPrinterList::get() {
  if (!answer_) answer_ = pending_.get();
  return *answer_;
}

QStringList QtPrinterSystem::installed_printers() const { return list_printers().names; }

std::optional<QString> QtPrinterSystem::default_printer() const {
  return list_printers().default_name;
}

std::optional<QStringList> QtPrinterSystem::printer_fonts() const {
  return printer_fonts_for(list_printers());
}

std::optional<QStringList> QtPrinterSystem::printer_fonts_for(const PrinterList& listing) const {
  if (listing.names.isEmpty()) return std::nullopt;
  // The printer renders with the installed fonts and their stand-ins.
  return families_with_substitutes(QFontDatabase::families());
}

std::unique_ptr<PrintSurface> QtPrinterSystem::open_surface(const QString& device_name) {
  return QtPrintSurface::for_printer(device_name);
}

}  // namespace platform
