#pragma once
// Pictures are QImages throughout; loading one from a file, and making one
// black and white.
#include <QImage>
#include <QSize>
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

// The picture in black and white at one bit per pixel: black where it is
// darker than mid-grey (transparent counts as white), scaled down smoothly
// first to fit within max_size when it is larger (an empty max_size keeps
// its size). Its colour table is exactly {black, white}, so Qt's PDF engine
// writes it as a small bilevel image, neither colour nor JPEG.
QImage bilevel_picture(const QImage& picture, QSize max_size);

// The picture's ink alone: black where bilevel_picture has it black, clear
// elsewhere, so that pasted it leaves what lies under its light ground.
QImage ink_alone(const QImage& picture);

}  // namespace platform
