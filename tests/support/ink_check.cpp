/*
 * Checks where printed ink lands. InkSurface sits in front of a page_ink::PageInkSurface and,
 * optionally, a second surface for pictures, and forwards every drawing call to them through
 * Forward. Meanwhile it paints each page's lines, rules and pictures into its own raster, as a PDF
 * rasteriser would, and names each shape. It also lists each text, whose dots arrive later.
 * read_back ends the document and pairs each rendered page's text dots with the recorded texts in
 * drawing order; check_ink then reports ink outside the labels and overlaps among texts, shapes
 * and keep-clear boxes. Drawing before any page is forwarded but not recorded.
 */
#include "support/ink_check.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "platform/units.h"

namespace testing_support::sweep {

namespace {

// The drawing calls of the surface that prints, reached from the one in front
// of it.
struct Forward : platform::PrintSurface {
  // The protected member is named through the derived Forward, which passes the access check. The
  // result is a pointer to a PrintSurface member, so the call dispatches virtually to the target
  // object's own override.
  static void begin_document(PrintSurface& s) { (s.*&Forward::do_begin_document)(); }
  static void begin_page(PrintSurface& s, int w, int h, bool first) {
    (s.*&Forward::do_begin_page)(w, h, first);
  }
  static void text(PrintSurface& s, double x, double y, const QString& t, double scale) {
    (s.*&Forward::do_text)(x, y, t, scale);
  }
  static void rotated_text(PrintSurface& s, int x, int y, const QString& t, const QString& f, int h,
                           int e, platform::RotatedScale scale) {
    (s.*&Forward::do_rotated_text)(x, y, t, f, h, e, scale);
  }
  static void picture(PrintSurface& s, const QImage& p, const QRectF& box, const QRectF& src) {
    (s.*&Forward::do_picture)(p, box, src);
  }
  static void line(PrintSurface& s, double x1, double y1, double x2, double y2) {
    (s.*&Forward::do_line)(x1, y1, x2, y2);
  }
  static void fill(PrintSurface& s, const QRectF& box) { (s.*&Forward::do_fill)(box); }
  static bool end_document(PrintSurface& s) { return (s.*&Forward::do_end_document)(); }
  static void abort_document(PrintSurface& s) { (s.*&Forward::do_abort_document)(); }
};

// A dot counts as ink when its grey level is below the midpoint, 128.
bool dark(QRgb c) { return qGray(c) < 128; }

// Rules land half a dot up and left of the painter's own aliased rendering
// when a PDF is rasterised; drawn so, the layer matches the PDF's raster to
// within a dot at the edges.
constexpr double kShift = -0.5;

// Signed, with one decimal: 3.04 becomes "+3.0" and -0.26 becomes "-0.3".
std::string mm(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%+.1f", v);
  return b;
}

std::string percent(double scale) {
  // Rounded to a whole percent: 0.874 gives "87 %".
  return std::to_string(static_cast<int>(std::lround(scale * 100))) + " %";
}

// A turned text's across_scale condenses the depth of its cell.
std::string font_text(const QFont& f, double x_scale, double across_scale = 1) {
  // A font given by pixel size has no positive point size, so its pixel size is shown with "px".
  std::string s = f.family().toStdString() + " " +
                  QString::number(f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize()).toStdString() +
                  (f.pointSizeF() > 0 ? " pt" : " px") + (f.bold() ? " bold" : "");
  if (x_scale < 1) s += ", narrowed to " + percent(x_scale);
  if (across_scale < 1) s += ", condensed across to " + percent(across_scale);
  return s;
}

// Which source pixels make each dot along one axis, as a PDF rasteriser
// scales: larger, each pixel repeated n or n + 1 times; smaller, each dot
// the average of n or n + 1 pixels; the extra one spread evenly.
std::vector<std::pair<int, int>> axis_spans(int source, int dots) {
  // Example enlarging 3 pixels to 7 dots: p = 2 and q = 1. The running t reaches 3 at the third
  // pixel, so pixels repeat 2, 2 and 3 times. Shrinking 7 to 3 gives spans (0,2), (2,2), (4,3).
  std::vector<std::pair<int, int>> spans;  // per dot: first pixel, pixel count
  // A zero or negative size on either side gives no spans, and the scaled image stays transparent.
  if (source <= 0 || dots <= 0) return spans;
  if (dots >= source) {
    const int p = dots / source, q = dots % source;
    for (int s = 0, t = 0; s < source; ++s) {
      int step = p;
      t += q;
      if (t >= source) {
        t -= source;
        ++step;
      }
      for (int k = 0; k < step; ++k) spans.emplace_back(s, 1);
    }
  } else {
    const int p = source / dots, q = source % dots;
    for (int d = 0, t = 0, s = 0; d < dots; ++d) {
      int step = p;
      t += q;
      if (t >= dots) {
        t -= dots;
        ++step;
      }
      spans.emplace_back(s, step);
      s += step;
    }
  }
  return spans;
}

// The picture scaled to size as a PDF rasteriser does it, over white; a dot
// the picture leaves mostly clear is clear.
QImage scaled_as_rasterised(const QImage& picture, const QSize& size) {
  const QImage src = picture.convertToFormat(QImage::Format_ARGB32);
  const auto xs = axis_spans(src.width(), size.width()), ys = axis_spans(src.height(), size.height());
  QImage out(size, QImage::Format_ARGB32);
  out.fill(Qt::transparent);
  for (int y = 0; y < static_cast<int>(ys.size()); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < static_cast<int>(xs.size()); ++x) {
      int grey = 0, alpha = 0;
      for (int sy = ys[y].first; sy < ys[y].first + ys[y].second; ++sy) {
        const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(sy));
        for (int sx = xs[x].first; sx < xs[x].first + xs[x].second; ++sx) {
          // As it prints on white stock.
          grey += (qGray(in[sx]) * qAlpha(in[sx]) + 255 * (255 - qAlpha(in[sx]))) / 255;
          alpha += qAlpha(in[sx]);
        }
      }
      // Each dot is the plain average of its n source pixels, in grey and alpha alike.
      const int n = xs[x].second * ys[y].second, g = grey / n;
      // A dot stays only if it is mostly opaque or comes out dark. A faint, mostly clear dot turns
      // transparent and so neither inks nor covers what lies beneath.
      row[x] = alpha / n >= 128 || g < 128 ? qRgb(g, g, g) : qRgba(255, 255, 255, 0);
    }
  }
  return out;
}

}  // namespace

page_ink::Reading ink_reading(int dpi) {
  constexpr double kMarginMm = 10;
  // A 10 mm border in dots: at 203 dpi, 10 × 203 / 25.4 ≈ 79.9, which rounds to 80.
  return {static_cast<int>(std::lround(kMarginMm * dpi / platform::kMmPerInch)), true};
}

InkSurface::InkSurface(page_ink::PageInkSurface& out, std::vector<QPointF> label_origins_mm,
                       platform::PrintSurface* pictures_out)
    : out_(out), origins_(std::move(label_origins_mm)), pictures_out_(pictures_out) {}

// The current font is pushed before every measurement so that out_ measures with the font this
// surface was given.
void InkSurface::sync_font() const { out_.set_font(font().name, font().size_pt, font().bold); }

double InkSurface::text_width_mm(const QString& text) const {
  sync_font();
  return out_.text_width_mm(text);
}

double InkSurface::text_height_mm() const {
  sync_font();
  return out_.text_height_mm();
}

double InkSurface::text_ink_width_mm(const QString& text) const {
  sync_font();
  return out_.text_ink_width_mm(text);
}

QRectF InkSurface::text_ink_rect_mm(const QString& text) const {
  sync_font();
  return out_.text_ink_rect_mm(text);
}

platform::InkRows InkSurface::text_ink_rows_at(double x_mm, double y_mm, const QString& text,
                                              double x_scale) const {
  sync_font();
  return out_.text_ink_rows_at(x_mm, y_mm, text, x_scale);
}

// The font comes as an argument here, so no sync is needed.
QRectF InkSurface::rotated_text_ink_px(const QString& text, const QString& font_name,
                                       int height_px) const {
  return out_.rotated_text_ink_px(text, font_name, height_px);
}

QRectF InkSurface::rotated_text_ink_at(const QString& text, const QString& font_name,
                                       int height_px, platform::RotatedScale scale) const {
  return out_.rotated_text_ink_at(text, font_name, height_px, scale);
}

int InkSurface::resolution_dpi() const { return out_.resolution_dpi(); }

double InkSurface::px(double v_mm) const { return v_mm * resolution_dpi() / platform::kMmPerInch; }

QPointF InkSurface::page_px(double x_mm, double y_mm) const {
  // The margin keeps ink that strays just outside the page on the raster, and kShift matches the
  // PDF placement.
  return {px(x_mm) + margin_dots() + kShift, px(y_mm) + margin_dots() + kShift};
}

// A 5 mm slack lets ink just left of a label count as that label's. With origins at x = 0, 50 and
// 100, x = 47 picks index 1, because 50 ≤ 52.
int InkSurface::origin_of(double x_mm) const {
  // The origins run left to right; left of the first, the first.
  int o = 0;
  for (size_t c = 0; c < origins_.size(); ++c)
    if (origins_[c].x() <= x_mm + 5) o = static_cast<int>(c);
  return o;
}

std::string InkSurface::place(double x_mm, double y_mm) const {
  // Positions are given relative to their label's origin, or to the page when there are no
  // origins.
  const QPointF o = origins_.empty() ? QPointF() : origins_[origin_of(x_mm)];
  return "at (" + mm(x_mm - o.x()) + ", " + mm(y_mm - o.y()) + ") mm";
}

void InkSurface::do_begin_document() {
  // Pages from an earlier document are dropped so their indices match the new rendering.
  pages_.clear();
  Forward::begin_document(out_);
  if (pictures_out_) Forward::begin_document(*pictures_out_);
}

void InkSurface::do_begin_page(int width_twips, int height_twips, bool first) {
  Forward::begin_page(out_, width_twips, height_twips, first);
  if (pictures_out_) Forward::begin_page(*pictures_out_, width_twips, height_twips, first);
  const int margin = margin_dots();
  // The page extent in dots, rounded up, plus the margin on both sides.
  const QSize size(static_cast<int>(std::ceil(width_twips * resolution_dpi() / platform::kTwipsPerInch)) + 2 * margin,
                   static_cast<int>(std::ceil(height_twips * resolution_dpi() / platform::kTwipsPerInch)) + 2 * margin);
  InkPage page;
  page.shapes = QImage(size, QImage::Format_RGB32);
  page.shapes.fill(Qt::white);
  // Dots per metre = dpi / 0.0254; 203 dpi gives 7992, so the raster carries the printer's
  // resolution.
  const int dpm = static_cast<int>(std::lround(resolution_dpi() / 0.0254));
  page.shapes.setDotsPerMeterX(dpm);
  page.shapes.setDotsPerMeterY(dpm);
  pages_.push_back(std::move(page));
}

void InkSurface::do_text(double x_mm, double y_mm, const QString& text, double x_scale) {
  sync_font();
  Forward::text(out_, x_mm, y_mm, text, x_scale);
  // No page yet: the text is forwarded but left out of the check.
  if (pages_.empty()) return;
  QFont f(font().name);
  // QFont needs a positive point size, so a zero or negative size becomes 1 pt for the description
  // only.
  f.setPointSizeF(font().size_pt > 0 ? font().size_pt : 1.0);
  f.setBold(font().bold);
  // Its dots come with the page it prints on (read_back).
  pages_.back().texts.push_back(
      {"text \"" + text.toStdString() + "\" (" + font_text(f, x_scale) + ") " + place(x_mm, y_mm), {},
       x_scale, origin_of(x_mm)});
}

void InkSurface::do_rotated_text(int x_px, int y_px, const QString& text, const QString& font_name,
                                 int height_px, int escapement_tenths,
                                 platform::RotatedScale scale) {
  Forward::rotated_text(out_, x_px, y_px, text, font_name, height_px, escapement_tenths, scale);
  if (pages_.empty()) return;
  QFont f(font_name);
  // The magnitude of the height is used, since it may be negative; 0 leaves the family's default
  // size.
  if (height_px != 0) f.setPixelSize(std::abs(height_px));
  const double dot_mm = platform::kMmPerInch / resolution_dpi();
  pages_.back().texts.push_back(
      {"turned text \"" + text.toStdString() + "\" (" + font_text(f, scale.run, scale.across) + ") " +
           place(x_px * dot_mm, y_px * dot_mm),
       {}, std::min(scale.run, scale.across), origin_of(x_px * dot_mm)});
}

void InkSurface::add_shape(const std::string& what, const QRectF& box_px) {
  // The box is grown by a dot on each side so that edge dots of a rounded shape still find it.
  // shape_at tries the ungrown box first.
  pages_.back().shape_list.push_back({what, box_px.toAlignedRect().adjusted(-1, -1, 1, 1)});
}

void InkSurface::do_picture(const QImage& picture, const QRectF& box_mm, const QRectF& source_px) {
  Forward::picture(out_, picture, box_mm, source_px);
  if (pictures_out_) Forward::picture(*pictures_out_, picture, box_mm, source_px);
  // A null picture is still forwarded, but it draws nothing here.
  if (pages_.empty() || picture.isNull()) return;
  const QRectF target(px(box_mm.x()) + margin_dots(), px(box_mm.y()) + margin_dots(),
                      px(box_mm.width()), px(box_mm.height()));
  // Only the source rectangle is scaled, not the whole image.
  const QImage part = picture.copy(source_px.toAlignedRect());
  // The dots a PDF rasteriser gives the picture: from the dot its top-left
  // corner falls in to the one its bottom-right corner falls in.
  const QRect dots(QPoint(static_cast<int>(std::floor(target.left())), static_cast<int>(std::floor(target.top()))),
                   QPoint(static_cast<int>(std::floor(target.right())), static_cast<int>(std::floor(target.bottom()))));
  const QImage scaled = scaled_as_rasterised(part, dots.size());
  InkPage& page = pages_.back();
  QPainter(&page.shapes).drawImage(dots.topLeft(), scaled);
  char size[128];
  std::snprintf(size, sizeof size, "picture %dx%d px in %.1f x %.1f mm ", picture.width(),
                picture.height(), box_mm.width(), box_mm.height());
  add_shape(size + place(box_mm.x(), box_mm.y()), target);

  // Its ink, and what it lands on of the pictures pasted before it.
  const int self = static_cast<int>(page.shape_list.size()) - 1;
  const int w = page.shapes.width();
  // Allocated on the first picture of the page; -1 marks a dot no earlier picture has inked.
  if (page.picture_ink.empty()) page.picture_ink.assign(static_cast<size_t>(w) * page.shapes.height(), -1);
  std::map<int, InkFinding> over;  // by the picture it lands on
  const QRect on_page = dots.intersected(page.shapes.rect());
  for (int y = on_page.top(); y <= on_page.bottom(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(scaled.constScanLine(y - dots.top()));
    for (int x = on_page.left(); x <= on_page.right(); ++x) {
      const QRgb c = row[x - dots.left()];
      // Transparent dots neither cover nor ink anything beneath.
      if (qAlpha(c) == 0) continue;
      int& owner = page.picture_ink[static_cast<size_t>(y) * w + x];
      // A visible dot over another picture's dark dot is a finding against that picture, whether
      // the new dot is dark or light.
      if (owner >= 0) {
        InkFinding& f = over[owner];
        f.where = f.dots == 0 ? QRect(x, y, 1, 1) : f.where.united(QRect(x, y, 1, 1));
        ++f.dots;
      }
      // A light but opaque dot hides what was beneath, so it clears the ownership instead of
      // keeping the old owner.
      owner = dark(c) ? self : -1;
    }
  }
  // Each finding names the new picture first and the one it covers second, one finding per covered
  // picture.
  for (auto& [under, f] : over) {
    f.first = page.shape_list[self].what;
    f.second = page.shape_list[under].what;
    page.pictures_over_pictures.push_back(f);
  }
}

void InkSurface::do_line(double x1_mm, double y1_mm, double x2_mm, double y2_mm) {
  Forward::line(out_, x1_mm, y1_mm, x2_mm, y2_mm);
  if (pictures_out_) Forward::line(*pictures_out_, x1_mm, y1_mm, x2_mm, y2_mm);
  if (pages_.empty()) return;
  QPainter p(&pages_.back().shapes);
  // Aliased and one dot wide, with a cosmetic pen, so a line inks whole dots at any scale.
  p.setRenderHint(QPainter::Antialiasing, false);
  QPen pen(Qt::black);
  pen.setWidthF(1.0);
  pen.setCosmetic(true);
  p.setPen(pen);
  const QPointF a = page_px(x1_mm, y1_mm), b = page_px(x2_mm, y2_mm);
  p.drawLine(a, b);
  add_shape("line " + place(x1_mm, y1_mm) + " to " + place(x2_mm, y2_mm), QRectF(a, b).normalized());
}

void InkSurface::do_fill(const QRectF& box_mm) {
  Forward::fill(out_, box_mm);
  if (pictures_out_) Forward::fill(*pictures_out_, box_mm);
  if (pages_.empty()) return;
  const double dot_mm = platform::kMmPerInch / resolution_dpi();
  QRectF box = box_mm;
  // A rule thinner than a dot is widened to one dot so it still leaves ink. The description below
  // keeps the requested size.
  if (box.width() < dot_mm) box.setWidth(dot_mm);
  if (box.height() < dot_mm) box.setHeight(dot_mm);
  const QPointF at = page_px(box.x(), box.y());
  const QRectF target(at.x(), at.y(), px(box.width()), px(box.height()));
  QPainter(&pages_.back().shapes).fillRect(target, Qt::black);
  char size[64];
  std::snprintf(size, sizeof size, "rule %.1f x %.1f mm ", box_mm.width(), box_mm.height());
  add_shape(size + place(box_mm.x(), box_mm.y()), target);
}

bool InkSurface::do_end_document() {
  // The picture surface is ended first and always, even when the main one fails. Success needs
  // both.
  const bool pictures = !pictures_out_ || Forward::end_document(*pictures_out_);
  return Forward::end_document(out_) && pictures;
}

void InkSurface::do_abort_document() {
  if (pictures_out_) Forward::abort_document(*pictures_out_);
  Forward::abort_document(out_);
}

bool InkSurface::read_back(const PageRead& each) {
  // If the document can't be ended, nothing is read.
  if (!end_doc()) return false;
  size_t read = 0;
  bool whole = true;
  const bool rendered = out_.rendered([&](page_ink::Page&& page) {
    // A rendered page beyond the recorded ones makes the read incomplete and is not passed on.
    if (read >= pages_.size()) {
      whole = false;
      return;
    }
    InkPage& ink = pages_[read];
    // The page's texts are this page's, drawn in the same order.
    if (page.texts.size() != ink.texts.size()) whole = false;
    for (size_t t = 0; t < ink.texts.size() && t < page.texts.size(); ++t)
      ink.texts[t].dots = page.dots(static_cast<int>(t));
    if (each) each(read, ink, page);
    ++read;
  });
  // True only if rendering succeeded, every page matched its texts and every recorded page came
  // back.
  return rendered && whole && read == pages_.size();
}

void take_raster(InkPage& page, const QImage& raster, int margin_dots) {
  QPainter p(&page.shapes);
  // Source mode replaces the shapes dots outright instead of blending the raster over them.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(margin_dots, margin_dots, raster.convertToFormat(QImage::Format_RGB32));
}

// ---- Checking ------------------------------------------------------------------------

int shape_at(const InkPage& page, const QPoint& p) {
  // Latest shapes are tried first. The first pass undoes add_shape's one-dot growth, and the
  // second uses the grown box. -1 means no shape claims the dot.
  for (const int grown : {0, 1})
    for (size_t i = page.shape_list.size(); i-- > 0;)
      if (page.shape_list[i].box.adjusted(1 - grown, 1 - grown, grown - 1, grown - 1).contains(p))
        return static_cast<int>(i);
  return -1;
}

std::vector<InkFinding> check_ink(const InkPage& page, const std::vector<QRect>& labels,
                                  const std::vector<KeepClear>& keep_clear) {
  const QImage& shapes = page.shapes;
  const int w = shapes.width(), h = shapes.height();
  const auto inside_labels = [&](const QPoint& p) {
    return std::any_of(labels.begin(), labels.end(), [&](const QRect& r) { return r.contains(p); });
  };
  const auto shape_name = [&](const QPoint& p) -> std::string {
    const int s = shape_at(page, p);
    // A dark dot no shape claims is reported as "a picture".
    return s >= 0 ? page.shape_list[static_cast<size_t>(s)].what : "a picture";
  };

  // Findings by the two elements; each grows to hold its dots.
  std::map<std::pair<std::string, std::string>, InkFinding> found;
  // Findings are keyed by the pair of names, so every dot of one overlap grows a single box and
  // count.
  const auto note = [&](const std::string& a, const std::string& b, const QPoint& p) {
    InkFinding& f = found[{a, b}];
    f.first = a;
    f.second = b;
    f.where = f.dots == 0 ? QRect(p, p) : f.where.united(QRect(p, p));
    ++f.dots;
  };

  // Holds, for each dot, the index of the last text that inked it.
  std::vector<int> owner(static_cast<size_t>(w) * h, -1);
  for (size_t t = 0; t < page.texts.size(); ++t) {
    const TextInk& text = page.texts[t];
    for (const QPoint& p : text.dots) {
      // An empty second name marks ink outside every label.
      if (!inside_labels(p)) note(text.what, "", p);
      if (shapes.valid(p) && dark(shapes.pixel(p))) note(text.what, shape_name(p), p);
      for (const KeepClear& k : keep_clear)
        if (k.box.contains(p)) note(text.what, k.what, p);
      if (!shapes.valid(p)) continue;
      int& o = owner[static_cast<size_t>(p.y()) * w + p.x()];
      // Overlapping texts are reported with the earlier one first; a text crossing itself is not
      // reported.
      if (o >= 0 && o != static_cast<int>(t)) note(page.texts[o].what, text.what, p);
      o = static_cast<int>(t);
    }
  }
  // Shape ink is checked only for straying outside the labels, since overlaps with texts are found
  // above.
  for (int y = 0; y < h; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(shapes.constScanLine(y));
    for (int x = 0; x < w; ++x)
      if (dark(row[x]) && !inside_labels({x, y})) note(shape_name({x, y}), "", {x, y});
  }

  std::vector<InkFinding> out;
  for (auto& [key, f] : found) out.push_back(f);
  // The picture-on-picture findings from pasting come after the rest, in pasting order.
  out.insert(out.end(), page.pictures_over_pictures.begin(), page.pictures_over_pictures.end());
  return out;
}

}  // namespace testing_support::sweep
