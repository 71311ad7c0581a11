#pragma once
// Pictures are QImages throughout; loading one from a file.
#include <QImage>
#include <QString>
#include <optional>

namespace platform {

// The picture, or nullopt when the file is missing or cannot be decoded.
std::optional<QImage> load_picture(const QString& path);

}  // namespace platform
