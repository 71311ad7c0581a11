#pragma once
// Dots per inch of a print job: the resolution the printer will print it at.
// Whatever is placed in printer dots, and every barcode snapped to whole dots,
// must use this resolution and not a finer grid of the PDF the job carries.
#include <QString>

namespace platform {

// A queue that names no resolution at all (a raw queue sends the job to the
// device untouched) is taken as a 203 dpi label printer, the commonest kind
// and the one the dot positions of the labels were set for.
inline constexpr int kUnnamedQueueDpi = 203;

// What a CUPS queue tells of the resolution its jobs print at.
struct QueueResolution {
  // The queue's driver file (PPD) as text; empty when it has none (a raw
  // queue, or a driverless printer reached without one).
  QString driver;
  // printer-resolution-default as the scheduler or a driverless printer
  // reports it ("300dpi", "118dpcm"): a resolution chosen for the queue comes
  // first, otherwise the driver's default or the printer's own.
  QString reported_default;
};

// Dots per inch in a resolution text: "203dpi", "300x600dpi" (the horizontal
// figure), "80dpcm"; 0 when the text names none.
int dpi_of(const QString& resolution);

// The default resolution a PPD names (*DefaultResolution); 0 when none.
int driver_default_dpi(const QString& ppd);

// The resolution a job on the queue prints at: the reported default, else the
// driver's, else kUnnamedQueueDpi.
int job_resolution_dpi(const QueueResolution& queue);

// Asks the CUPS scheduler (and through it a driverless printer) about the
// queue; empty facts when it cannot be reached.
QueueResolution read_queue_resolution(const QString& queue_name);

}  // namespace platform
