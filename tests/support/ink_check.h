#pragma once
// Where each element of a label puts its ink. InkSurface passes every call on
// to the surface that really prints, a PageInkSurface (page_ink.h), and the
// pictures, rules and boxes alone to a second one (a PDF of them alone, whose
// raster replaces their layer on the page); it draws the pictures, rules and
// boxes, at the same resolution, into a layer of its own, and each picture's
// own ink. Each text's ink is what the page shows of it as rendered, each
// text in its own colour: read_back gives each text those dots, with those
// beneath later ink.
// A dot dark in two elements' ink is a collision, and so is a picture's ink
// under a later picture's opaque ground; a dark dot outside every label is
// ink leaving its label.
// The layers and the rendered pages reach past the page's edges, so ink the
// page would cut off is seen too.
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QString>

#include <functional>
#include <string>
#include <vector>

#include "platform/print_surface.h"
#include "support/page_ink.h"

namespace testing_support::sweep {

// A text's ink: its dots on the rendered page (read_back), in the layer's dots.
struct TextInk {
  std::string what;
  std::vector<QPoint> dots;
  // Condensed across by this (a turned text: the smaller of its factors
  // along its run and across it).
  double factor = 1;
  int origin = 0;     // the label origin it was placed from
};

// A picture, rule or box: the layer holds its ink, box where it lies.
struct ShapeInk {
  std::string what;
  QRect box;
};

struct InkFinding {
  int page = 0;
  std::string first, second;  // second empty: ink outside every label
  QRect where;                // page-layer dots of the dots found
  int dots = 0;
};

// One page's ink, in dots from the page layer's corner (margin dots left of
// and above the page's own corner).
struct InkPage {
  QImage shapes;  // pictures, rules and boxes; dark where they print
  std::vector<ShapeInk> shape_list;
  std::vector<TextInk> texts;
  // Each dot's picture ink: the index in shape_list of the picture whose ink
  // it still is, -1 for none. A picture pasted over another's ink, with its
  // own ink or its opaque ground, is found as it is pasted.
  std::vector<int> picture_ink;
  std::vector<InkFinding> pictures_over_pictures;
};

// How the page is read back for its ink: 10 mm past every edge, each text's
// ink beneath later ink included.
page_ink::Reading ink_reading(int dpi);

class InkSurface : public platform::PrintSurface {
 public:
  // Layers of the page plus out's margin on every side. Elements are named
  // with their place from the nearest label origin (page mm) left of them.
  InkSurface(page_ink::PageInkSurface& out, std::vector<QPointF> label_origins_mm,
             platform::PrintSurface* pictures_out = nullptr);

  double text_width_mm(const QString& text) const override;
  double text_height_mm() const override;
  double text_ink_width_mm(const QString& text) const override;
  QRectF text_ink_rect_mm(const QString& text) const override;
  platform::InkRows text_ink_rows_at(double x_mm, double y_mm, const QString& text,
                                     double x_scale = 1) const override;
  QRectF rotated_text_ink_px(const QString& text, const QString& font_name,
                             int height_px) const override;
  QRectF rotated_text_ink_at(const QString& text, const QString& font_name, int height_px,
                             platform::RotatedScale scale) const override;
  int resolution_dpi() const override;

  int margin_dots() const { return out_.margin_dots(); }
  // The pages drawn so far, the last one included; their texts have their
  // dots once read_back has read them.
  const std::vector<InkPage>& pages() const { return pages_; }
  // Ends the document, renders the pages and gives each text its dots. Each
  // page is handed to `each` as it is read, with the page as rendered. False
  // when the pages could not be read back whole.
  using PageRead = std::function<void(size_t page, InkPage& ink, const page_ink::Page& rendered)>;
  bool read_back(const PageRead& each = {});

 protected:
  void do_begin_document() override;
  void do_begin_page(int width_twips, int height_twips, bool first) override;
  void do_text(double x_mm, double y_mm, const QString& text, double x_scale) override;
  void do_rotated_text(int x_px, int y_px, const QString& text, const QString& font_name,
                       int height_px, int escapement_tenths, platform::RotatedScale scale) override;
  void do_picture(const QImage& picture, const QRectF& box_mm, const QRectF& source_px) override;
  void do_line(double x1_mm, double y1_mm, double x2_mm, double y2_mm) override;
  void do_fill(const QRectF& box_mm) override;
  bool do_end_document() override;
  void do_abort_document() override;

 private:
  void sync_font() const;
  double px(double mm) const;
  QPointF page_px(double x_mm, double y_mm) const;
  void add_shape(const std::string& what, const QRectF& box_px);
  // The label origin a point belongs to: the nearest left of it.
  int origin_of(double x_mm) const;
  // "at (+x, +y) mm" from the label origin the point belongs to.
  std::string place(double x_mm, double y_mm) const;

  page_ink::PageInkSurface& out_;
  std::vector<QPointF> origins_;
  platform::PrintSurface* pictures_out_;
  std::vector<InkPage> pages_;
};

// A region that counts as a barcode's ink for the texts (its quiet zones).
struct KeepClear {
  std::string what;
  QRect box;  // page-layer dots
};

// The page's rasterised pictures, rules and boxes in place of their drawn
// layer, within the page; past its edges the drawn layer stays.
void take_raster(InkPage& page, const QImage& raster, int margin_dots);

// The picture, rule or box a dark dot of the shapes' layer belongs to: the
// last drawn whose box holds it, else one whose box grown by a dot does (an
// edge dot may fall just outside its box); -1 when none.
int shape_at(const InkPage& page, const QPoint& p);

// The collisions (a picture pasted over another's ink among them) and the ink
// outside the labels of one page. labels are the labels' rectangles in
// page-layer dots.
std::vector<InkFinding> check_ink(const InkPage& page, const std::vector<QRect>& labels,
                                  const std::vector<KeepClear>& keep_clear);

}  // namespace testing_support::sweep
