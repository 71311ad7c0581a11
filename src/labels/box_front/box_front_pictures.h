#pragma once
// The pictures the box-front labels paste: the EAN-13 symbol and the large
// reference and size of the no-price label. Kept apart from the page code.
#include <QImage>
#include <QString>
#include <memory>

namespace platform {
class PictureSurface;
}

namespace labels::box_front {

// Draws referencia in NomeFonte, bold, 40 pt at the top-left corner and
// freezes the drawing; does not clear the surface first. A text whose ink
// would pass the left `room` of the drawing area (a fraction of its width)
// is narrowed to it.
void PreparaPictureReferencia(platform::PictureSurface& pictureReferencia,
                              const QString& referencia, const QString& NomeFonte,
                              double room = 1);

// Clears the surface and draws Numero in NomeFonte, bold, 100 pt below three
// characters and 38 pt from three on, then freezes the drawing; narrowed to
// `room` as above.
void PreparaPictureNumero(platform::PictureSurface& pictureNumero, const QString& Numero,
                          const QString& NomeFonte, double room = 1);

// The surface cleared to white and kept, then the reference drawn on it
// within `room` (fraction of the width), as the place it is pasted allows.
const QImage& reference_picture(platform::PictureSurface& pictureReferencia,
                                const QString& m_referencia, double room = 1);

// The surface cleared to white and kept, then the size drawn on it in "Arial"
// within `room`.
const QImage& size_picture(platform::PictureSurface& pictureNumero, const QString& m_tamanho,
                           double room = 1);

// The three hidden surfaces at their design sizes, for a caller that has none
// of its own (the print run, tests).
class BoxFrontSurfaces {
 public:
  BoxFrontSurfaces();
  ~BoxFrontSurfaces();
  platform::PictureSurface& Picture1() { return *picture1_; }
  platform::PictureSurface& pictureReferencia() { return *referencia_; }
  platform::PictureSurface& pictureNumero() { return *numero_; }

 private:
  std::unique_ptr<platform::PictureSurface> picture1_, referencia_, numero_;
};

}  // namespace labels::box_front
