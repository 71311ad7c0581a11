#pragma once
// Dots per inch of a print job: the resolution the printer will print it at.
// Whatever is placed in printer dots, and every barcode snapped to whole dots,
// must use this resolution and not a finer grid of the PDF the job carries.
#include <QString>
#include <optional>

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

// The resolutions a label can be drawn at. Below, the layouts' dot positions
// and whole-dot barcodes are nonsense (1 dpi prints a black block); above, no
// label printer prints and the dot counts outgrow the page.
inline constexpr int kMinJobDpi = 100, kMaxJobDpi = 2400;

// Dots per inch in a resolution text on one line: "203dpi", "300x600dpi"
// (the horizontal figure), "80dpcm"; 0 when the text is no such resolution or
// a figure lies outside kMinJobDpi..kMaxJobDpi.
int dpi_of(const QString& resolution);

// The value a PPD gives its *DefaultResolution on that keyword's own line,
// blanks around it dropped (empty when the line holds none); nothing when
// the PPD has no such line.
std::optional<QString> driver_default_resolution(const QString& ppd);

// The resolution a job on the queue prints at: the reported default, else the
// driver's, else kUnnamedQueueDpi. A resolution named that dpi_of does not
// accept is refused, never replaced by another: the job would print wrong.
struct JobResolution {
  int dpi = 0;       // 0: refused
  QString refused;   // the value the queue named, when refused
};
JobResolution job_resolution(const QueueResolution& queue);

// Asks the CUPS scheduler (and through it a driverless printer) about the
// queue; empty facts when it cannot be reached.
QueueResolution read_queue_resolution(const QString& queue_name);

}  // namespace platform
