#pragma once
// A logo as the banners have them: a dark block inside a white border.
#include <QImage>
#include <QPainter>

namespace testing_support {

inline QImage banner_logo(QSize size) {
  QImage img(size, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.fillRect(QRect(QPoint(0, 0), size).adjusted(20, 10, -20, -10), Qt::black);
  return img;
}

}  // namespace testing_support
