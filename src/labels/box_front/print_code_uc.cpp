// The UC code beside the turned barcode, as text turned the same way and
// placed in printer dots rather than millimetres.
#include <cmath>

#include "labels/box_front/pack_accessory.h"
#include "labels/box_front/pack_accessory_numbers.h"
#include "labels/shared/label_ink.h"
#include "platform/print_surface.h"
#include "platform/text_codec.h"
#include "platform/units.h"

namespace labels::box_front {

namespace {

const QString kSource = QStringLiteral("printCodeUC");
const QString kArial = QStringLiteral("Arial");
// 10 pt.
constexpr double kCharacterHeightTwips = 200;
// 450 degrees: the direction of 90, the text running upward.
constexpr int kEscapementTenths = 4500;

// Defaults of the option boxes: the PDF ones are the job's dots, the position
// ones a kCodeUCDesignDpi printer's.
const QString kPdfCol1 = QStringLiteral("880");
const QString kPdfCol2 = QStringLiteral("1850");
const QString kPdfY = QStringLiteral("900");
const QString kPosCol1 = QStringLiteral("290");
const QString kPosCol2 = QStringLiteral("620");

// The code's place at the default margins, dots of a kCodeUCDesignDpi
// printer: the margin taken as that many dots, plus 290 across in column 1,
// 575 in column 2 and 300 down. Other margins move it with its label.
struct DesignPlace {
  float default_margin_mm;
  float dots;
};
constexpr labels::shared::TwoAcrossMargins kDefaults = labels::shared::kMargens4045Padrao;
constexpr DesignPlace kCol1{kDefaults.col1, kDefaults.col1 + 290};
constexpr DesignPlace kCol2{kDefaults.col2, kDefaults.col2 + 575};
constexpr DesignPlace kTop{kDefaults.topo, kDefaults.topo + 300};

void default_when_blank(QString& box, const QString& value) {
  if (platform::trim_blanks(box).isEmpty()) box = value;
}

void default_when_no_number(QString& box, const QString& value) {
  if (!settings::to_number(box)) box = value;
}

// Dots of the printer the positions were set for, as dots of the job.
class DesignDots {
 public:
  explicit DesignDots(int dpi)
      : dpi_(dpi > 0 ? dpi : kCodeUCDesignDpi), scale_(double(dpi_) / kCodeUCDesignDpi) {}
  std::int32_t operator()(double design_dots) const {
    return pack_numbers::rounded<std::int32_t>(design_dots * scale_, kSource);
  }
  // The place moved by the margin's millimetres from its default, as the
  // label is: at the default, the dot it always had.
  std::int32_t placed(float margin_mm, const DesignPlace& place) const {
    const double moved_mm = double(margin_mm) - place.default_margin_mm;
    return pack_numbers::rounded<std::int32_t>(
        place.dots * scale_ + moved_mm * dpi_ / platform::kMmPerInch, kSource);
  }

 private:
  int dpi_;
  double scale_;
};

}  // namespace

PixelPoint code_uc_position(float margemX, float MargemY, std::int16_t coluna, bool chkpdf,
                            bool chklog, const CodeUCBoxes& boxes, int dpi) {
  using pack_numbers::whole;
  const DesignDots job(dpi);
  if (coluna == 1) {
    if (chkpdf) {
      default_when_blank(boxes.txtx1, kPdfCol1);
      default_when_blank(boxes.txty1, kPdfY);
      return {whole<std::int32_t>(boxes.txtx1, kSource), whole<std::int32_t>(boxes.txty1, kSource)};
    }
    if (chklog) {
      default_when_no_number(boxes.txt190, kPosCol1);
      return {job(whole<std::int16_t>(boxes.txt190, kSource)), job.placed(MargemY, kTop)};
    }
    return {job.placed(margemX, kCol1), job.placed(MargemY, kTop)};
  }
  // A column-2 label mends the column-1 box too, whichever position wins.
  if (chklog) default_when_no_number(boxes.txt190, kPosCol1);
  if (chkpdf) {
    default_when_blank(boxes.txtx2, kPdfCol2);
    default_when_blank(boxes.txty1, kPdfY);
    return {whole<std::int32_t>(boxes.txtx2, kSource), whole<std::int32_t>(boxes.txty1, kSource)};
  }
  if (chklog) {
    default_when_blank(boxes.txt190a, kPosCol2);
    return {job(whole<std::int16_t>(boxes.txt190a, kSource)), job.placed(MargemY, kTop)};
  }
  return {job.placed(margemX, kCol2), job.placed(MargemY, kTop)};
}

int code_uc_font_height_px(double twips_per_pixel_y) {
  const double tpp = twips_per_pixel_y > 0 ? twips_per_pixel_y : platform::kTwipsPerPixel;
  return -static_cast<int>(std::nearbyint(kCharacterHeightTwips / tpp));
}

void printCodeUC(PackAccessoryContext& ctx, float margemX, float MargemY, std::int16_t coluna,
                 labels::shared::Neighbours neighbours) {
  const QString t = ctx.txtuc;
  platform::PrintSurface& p = ctx.printer;
  // On the printer this ordinary output is what opens the page whose device
  // context the turned text is drawn on.
  p.print_text(QStringLiteral(" "));
  const int height_px = code_uc_font_height_px(p.twips_per_pixel_y());
  const PixelPoint at =
      code_uc_position(margemX, MargemY, coluna, ctx.chkpdf, ctx.chklog,
                       {ctx.txtx1, ctx.txtx2, ctx.txty1, ctx.txt190, ctx.txt190a}, p.resolution_dpi());
  // The label fills the page's height: its top is the page's.
  labels::shared::print_upward_clear_of(p, at.x, at.y, t, kArial, height_px, kEscapementTenths,
                                        0.0, neighbours);
}

}  // namespace labels::box_front
