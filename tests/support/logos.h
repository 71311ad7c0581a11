#pragma once
// Logos as the banners have them: a small mark, a dark block inside a white
// border; and a brand name set across a wide picture, its ink running from
// edge to edge.
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QString>

namespace testing_support {

// The picture as a file stating dpi gives it.
inline QImage stated(QImage picture, int dpi) {
  const int per_metre = static_cast<int>(dpi / 0.0254 + 0.5);
  picture.setDotsPerMeterX(per_metre);
  picture.setDotsPerMeterY(per_metre);
  return picture;
}

inline QImage banner_logo(QSize size) {
  QImage img(size, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.fillRect(QRect(QPoint(0, 0), size).adjusted(20, 10, -20, -10), Qt::black);
  return img;
}

// The word in bold capitals stretched across the whole picture, from its left
// edge to its right and from its top row to its lowest, as a brand name set in
// a wide picture is: 96 dpi stated, so that 300 mm of it is 1134 pixels.
inline QImage wordmark_logo(QSize size, const QString& word = QStringLiteral("SIRAVEL")) {
  QImage img = stated(QImage(size, QImage::Format_RGB32), 96);
  img.fill(Qt::white);
  QFont font(QStringLiteral("Liberation Sans"));
  font.setBold(true);
  font.setPixelSize(100);
  const QRectF ink = QFontMetricsF(font).tightBoundingRect(word);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setFont(font);
  p.setPen(Qt::black);
  p.scale(size.width() / ink.width(), size.height() / ink.height());
  p.drawText(QPointF(-ink.left(), -ink.top()), word);
  return img;
}

}  // namespace testing_support
