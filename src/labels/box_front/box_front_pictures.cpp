/*
 * Draws the no-price label's large reference and size onto hidden picture surfaces and returns
 * their pictures for pasting. reference_picture and size_picture first clear a surface to white
 * with its drawing kept, then call the Prepara functions, which set a bold font, draw from the
 * top-left corner within a fraction of the surface's width and freeze the drawing.
 * BoxFrontSurfaces owns one surface of each kind at the design sizes from box_front.h.
 */
#include "labels/box_front/box_front_pictures.h"

#include "labels/box_front/box_front.h"
#include "platform/picture_surface.h"

namespace labels::box_front {

namespace {

constexpr double kReferenciaPt = 40;
// Numero.size() < 3 picks this size, so "38" prints at 100 pt and "140" falls to 38 pt.
constexpr double kNumeroCurtoPt = 100;  // one or two characters
constexpr double kNumeroLongoPt = 38;

// Runs before each reference or size drawing, so each label's picture starts from a cleared
// surface and not from the previous label's text.
void clear_to_white(platform::PictureSurface& surface) {
  surface.cls();
  surface.set_keeps_drawing(true);
  surface.clear_picture();
}

}  // namespace

void PreparaPictureReferencia(platform::PictureSurface& pictureReferencia,
                              const QString& referencia, const QString& NomeFonte, double room) {
  pictureReferencia.set_font(NomeFonte, kReferenciaPt, true);
  pictureReferencia.set_current_xy(0, 0);
  // room is a fraction, so multiplying by the surface's scale width gives the allowance in its own
  // units; room 1 allows the full width.
  pictureReferencia.print_text_within(referencia, room * pictureReferencia.scale_width());
  pictureReferencia.freeze();
}

void PreparaPictureNumero(platform::PictureSurface& pictureNumero, const QString& Numero,
                          const QString& NomeFonte, double room) {
  pictureNumero.cls();
  pictureNumero.set_font(NomeFonte, Numero.size() < 3 ? kNumeroCurtoPt : kNumeroLongoPt, true);
  pictureNumero.set_current_xy(0, 0);
  pictureNumero.print_text_within(Numero, room * pictureNumero.scale_width());
  pictureNumero.freeze();
}

const QImage& reference_picture(platform::PictureSurface& pictureReferencia,
                                const QString& m_referencia, double room) {
  clear_to_white(pictureReferencia);
  PreparaPictureReferencia(pictureReferencia, m_referencia, QStringLiteral("Franklin Gothic Medium"),
                           room);
  return pictureReferencia.picture();
}

const QImage& size_picture(platform::PictureSurface& pictureNumero, const QString& m_tamanho,
                           double room) {
  clear_to_white(pictureNumero);
  PreparaPictureNumero(pictureNumero, m_tamanho, QStringLiteral("Arial"), room);
  return pictureNumero.picture();
}

BoxFrontSurfaces::BoxFrontSurfaces()
    : picture1_(std::make_unique<platform::PictureSurface>(kPicture1WidthTwips, kPicture1HeightTwips)),
      referencia_(std::make_unique<platform::PictureSurface>(kPictureReferenciaWidthTwips,
                                                             kPictureReferenciaHeightTwips)),
      numero_(std::make_unique<platform::PictureSurface>(kPictureNumeroWidthTwips,
                                                         kPictureNumeroHeightTwips)) {}

BoxFrontSurfaces::~BoxFrontSurfaces() = default;

}  // namespace labels::box_front
