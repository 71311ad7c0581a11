#pragma once
// Off-screen picture surface: a hidden drawing area sized in twips that keeps
// what is drawn on it in an image and can freeze that image as its picture.
// Barcodes are drawn here one pixel per module and then pasted onto the page,
// so drawing is pixel exact: no antialiasing, one-pixel lines.
#include <QFont>
#include <QImage>
#include <QRgb>
#include <QString>

#include "platform/units.h"

namespace platform {

// The screen the surfaces measure against: 96 dpi, so 15 twips per pixel both
// ways (1440 twips per inch).

inline constexpr QRgb kWhite = 0xFFFFFFFF;
inline constexpr QRgb kBlack = 0xFF000000;

// Unit of the coordinates given to line, text position and text measures.
enum class ScaleMode { Twips, Pixels };

class PictureSurface {
public:
  // A white surface of the given outer size, drawing unit twips, not keeping
  // its drawing, with no picture.
  PictureSurface(double width_twips, double height_twips);

  // The screen's twips-per-pixel factors, with which sizes in pixels are set.
  static double twips_per_pixel_x() { return kTwipsPerPixel; }
  static double twips_per_pixel_y() { return kTwipsPerPixel; }

  // Outer size in twips, as last set. An off-screen surface draws no border,
  // so the drawing area is the whole outer size, rounded to whole pixels.
  // A negative size counts as 0. Resizing keeps the drawing in the part that
  // remains and fills new area with the background colour.
  double width_twips() const { return width_twips_; }
  double height_twips() const { return height_twips_; }
  void set_width_twips(double width_twips);
  void set_height_twips(double height_twips);
  void set_size_twips(double width_twips, double height_twips);
  int width_px() const;
  int height_px() const;

  ScaleMode scale_mode() const { return scale_mode_; }
  void set_scale_mode(ScaleMode mode) { scale_mode_ = mode; }
  // The drawing area in the current scale unit.
  double scale_width() const { return from_px(width_px()); }
  double scale_height() const { return from_px(height_px()); }

  // Setting the background colour erases the drawing to that colour.
  QRgb back_color() const { return back_color_; }
  void set_back_color(QRgb color);

  // Off screen there is nowhere else to draw: while the surface does not keep
  // its drawing, lines and text are discarded.
  bool keeps_drawing() const { return keeps_drawing_; }
  void set_keeps_drawing(bool keep) { keeps_drawing_ = keep; }

  // Erases the drawing to the background colour; the text position returns
  // to (0, 0). The picture is left alone.
  void cls();

  // A one-pixel line in the current scale unit. As with a Windows pen, the
  // end point itself is not painted.
  void line(double x1, double y1, double x2, double y2, QRgb color);

  // Text font by name, size in points and weight; fonts are sized for the
  // 96-dpi screen.
  void set_font(const QString& name, double size_pt, bool bold);
  const QFont& font() const { return font_; }
  QString font_name() const { return font_name_; }
  double font_size_pt() const { return font_size_pt_; }
  bool font_bold() const { return font_.bold(); }

  // Text position in the current scale unit: the top-left corner of the next
  // text's character cell.
  double current_x() const { return current_x_; }
  double current_y() const { return current_y_; }
  void set_current_xy(double x, double y);

  // Prints one line of text in black at the text position, then moves the
  // position to the start of the next line. Text past the edges is cut off.
  void print_text(const QString& text);
  // As print_text, but a text wider than max_width (current scale unit) is
  // narrowed, its characters condensed across from the text position, so its
  // ink stays within max_width of it; the height is kept. Only the part that
  // can reach max_width prints (platform::reaching_length, a pixel a dot).
  void print_text_within(const QString& text, double max_width);

  // Size of one line of text in the current font, in the current scale unit.
  double text_width(const QString& text) const;
  double text_height(const QString& text) const;

  // The drawn image (the surface's drawing bitmap).
  const QImage& image() const { return image_; }
  // Replaces the drawn image; a picture of another pixel size resizes the
  // surface to it.
  void set_image(const QImage& image);

  // The frozen picture, or a null image when the surface has none.
  const QImage& picture() const { return picture_; }
  bool has_picture() const { return !picture_.isNull(); }
  void clear_picture() { picture_ = QImage(); }
  // The drawn image becomes the picture; later drawing does not change it.
  void freeze() { picture_ = image_; }

private:
  double to_px(double v) const;
  double from_px(double v) const;
  void resize_image();
  void ensure_drawable();
  void plot(int x, int y, QRgb color);
  void draw_text(const QString& text, double x_scale);

  double width_twips_ = 0;
  double height_twips_ = 0;
  ScaleMode scale_mode_ = ScaleMode::Twips;
  QRgb back_color_ = kWhite;
  bool keeps_drawing_ = false;
  QFont font_;
  QString font_name_;
  double font_size_pt_ = 0;
  double current_x_ = 0;
  double current_y_ = 0;
  QImage image_;
  QImage picture_;
};

}  // namespace platform
