#include "platform/job_resolution.h"

#include <cups/cups.h>
#include <cups/ppd.h>

#include <QFile>
#include <QRegularExpression>
#include <cmath>
#include <memory>

#include "platform/units.h"

namespace platform {

namespace {

constexpr double kCmPerInch = kMmPerInch / 10;

QString resolution_text(int x, ipp_res_t units) {
  return QStringLiteral("%1%2").arg(x).arg(units == IPP_RES_PER_CM ? QStringLiteral("dpcm")
                                                                   : QStringLiteral("dpi"));
}

// The driver file CUPS keeps for the queue; empty for a queue without one.
QString driver_of(const QString& queue_name) {
  char path[1024] = "";
  time_t modified = 0;
  // The PPD functions are deprecated in favour of the IPP attributes, which
  // are read first; the file only answers when the scheduler reports nothing.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  const http_status_t status = cupsGetPPD3(CUPS_HTTP_DEFAULT, queue_name.toLocal8Bit().constData(),
                                           &modified, path, sizeof path);
#pragma GCC diagnostic pop
  if (status != HTTP_STATUS_OK || !*path) return {};
  QFile file(QString::fromLocal8Bit(path));
  QString text;
  if (file.open(QIODevice::ReadOnly)) text = QString::fromLatin1(file.readAll());
  file.close();
  file.remove();  // a temporary copy made for us
  return text;
}

}  // namespace

int dpi_of(const QString& resolution) {
  static const QRegularExpression form(QStringLiteral(R"(^\s*(\d+)(?:x\d+)?\s*(dpi|dpcm)\s*$)"),
                                       QRegularExpression::CaseInsensitiveOption);
  const auto m = form.match(resolution);
  if (!m.hasMatch()) return 0;
  bool ok = false;
  const int value = m.captured(1).toInt(&ok);
  if (!ok || value <= 0) return 0;
  if (m.captured(2).compare(QLatin1String("dpcm"), Qt::CaseInsensitive) == 0)
    return static_cast<int>(std::lround(value * kCmPerInch));
  return value;
}

int driver_default_dpi(const QString& ppd) {
  static const QRegularExpression line(QStringLiteral(R"(^\*DefaultResolution:\s*(\S+))"),
                                       QRegularExpression::MultilineOption);
  const auto m = line.match(ppd);
  return m.hasMatch() ? dpi_of(m.captured(1)) : 0;
}

int job_resolution_dpi(const QueueResolution& queue) {
  if (const int reported = dpi_of(queue.reported_default)) return reported;
  if (const int driver = driver_default_dpi(queue.driver)) return driver;
  return kUnnamedQueueDpi;
}

QueueResolution read_queue_resolution(const QString& queue_name) {
  QueueResolution facts;
  const QByteArray name = queue_name.toLocal8Bit();
  std::unique_ptr<cups_dest_t, void (*)(cups_dest_t*)> dest(
      cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr),
      [](cups_dest_t* d) { cupsFreeDests(1, d); });
  if (!dest) return facts;
  std::unique_ptr<cups_dinfo_t, void (*)(cups_dinfo_t*)> info(
      cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()), cupsFreeDestInfo);
  if (info) {
    if (ipp_attribute_t* attr =
            cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest.get(), info.get(), "printer-resolution")) {
      int y = 0;
      ipp_res_t units = IPP_RES_PER_INCH;
      const int x = ippGetResolution(attr, 0, &y, &units);
      if (x > 0) facts.reported_default = resolution_text(x, units);
    }
  }
  if (facts.reported_default.isEmpty()) facts.driver = driver_of(queue_name);
  return facts;
}

}  // namespace platform
