#pragma once
// Numbered errors of the barcode drawers and the pixel routines. Callers tell
// them apart by number: application errors are negative (shown by no label),
// errors in the style of the runtime's own are positive (shown as
// "number-description").
#include <QString>
#include <cstdint>
#include <stdexcept>

namespace barcodes {

// Base of the application-defined error numbers (hex 80040000).
inline constexpr std::int32_t kAppErrorBase = -2147221504;

// A text the symbology cannot carry ("EAN-13" validation, empty Code 128 text).
inline constexpr std::int32_t kErrInvalidBarText = kAppErrorBase + 513;
// A bitmap in a pixel format the pixel routines do not handle.
inline constexpr std::int32_t kErrBitsPerPixel = kAppErrorBase + 1001;
// A colour-indexed bitmap whose palette cannot supply or match a colour.
inline constexpr std::int32_t kErrPalette = kAppErrorBase + 1002;
// A pixel array whose size differs from the bitmap it is written into.
inline constexpr std::int32_t kErrPixelArraySize = kAppErrorBase + 1003;

// Runtime-style errors, with the numbers and texts the runtime gives them.
inline constexpr std::int32_t kErrInvalidCall = 5;
inline constexpr std::int32_t kErrOverflow = 6;
inline constexpr std::int32_t kErrSubscriptOutOfRange = 9;

class BarcodeError : public std::runtime_error {
public:
  BarcodeError(std::int32_t number, QString source, QString description)
      : std::runtime_error(description.toStdString()),
        number_(number), source_(std::move(source)), description_(std::move(description)) {}

  std::int32_t number() const { return number_; }
  const QString& source() const { return source_; }
  const QString& description() const { return description_; }

private:
  std::int32_t number_;
  QString source_;
  QString description_;
};

}  // namespace barcodes
