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
  static const QRegularExpression form(
      QRegularExpression::anchoredPattern(QStringLiteral(R"([ \t]*(\d+)(?:x(\d+))?[ \t]*(dpi|dpcm)[ \t]*)")),
      QRegularExpression::CaseInsensitiveOption);
  const auto m = form.match(resolution);
  if (!m.hasMatch()) return 0;
  const bool per_cm = m.captured(3).compare(QLatin1String("dpcm"), Qt::CaseInsensitive) == 0;
  // Each figure read with its overflow caught, and judged as dots per inch.
  const auto figure = [per_cm](const QString& digits) -> int {
    bool ok = false;
    const int value = digits.toInt(&ok);
    if (!ok) return 0;
    const double dpi = std::round(per_cm ? value * kCmPerInch : value);
    return dpi >= kMinJobDpi && dpi <= kMaxJobDpi ? static_cast<int>(dpi) : 0;
  };
  const int x = figure(m.captured(1));
  if (m.hasCaptured(2) && !figure(m.captured(2))) return 0;
  return x;
}

std::optional<QString> driver_default_resolution(const QString& ppd) {
  static const QLatin1String keyword("*DefaultResolution:");
  // Its value ends with its line: a value on the next line is no value.
  for (QStringView line : QStringView(ppd).split(u'\n'))
    if (line.startsWith(keyword)) return line.sliced(keyword.size()).trimmed().toString();
  return std::nullopt;
}

JobResolution job_resolution(const QueueResolution& queue) {
  std::optional<QString> named;
  if (!queue.reported_default.isEmpty())
    named = queue.reported_default;
  else
    named = driver_default_resolution(queue.driver);
  if (!named) return {kUnnamedQueueDpi, {}};
  if (const int dpi = dpi_of(*named)) return {dpi, {}};
  return {0, *named};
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
