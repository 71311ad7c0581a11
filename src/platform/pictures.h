#pragma once
// Pictures are QImages throughout; loading one from a file.
#include <QImage>
#include <QString>
#include <optional>

namespace platform {

// The resolution taken for a picture whose file states none: the screen's.
inline constexpr int kUnstatedPictureDpi = 96;

// The picture, or nullopt when the file is missing or cannot be decoded. Its
// dots per metre are the resolution the file states, kUnstatedPictureDpi when
// it states none (Qt would put the screen's logical resolution there).
std::optional<QImage> load_picture(const QString& path);

// Picture pixels per millimetre at the picture's own resolution.
double picture_px_per_mm(const QImage& picture);

}  // namespace platform
