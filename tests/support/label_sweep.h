#pragma once
// A sweep of generated, realistic items through a barcode label layout,
// printed to PDF by the Qt backend, rasterised as a label printer would, and
// read back: each label's symbol must decode to its data, nothing may lie in
// the quiet zones beside its bars, and nothing may stray outside the labels.
// Each element's ink is told apart (ink_check.h): a text's is the dots of its
// own colour on the page as poppler renders it, pictures, rules and boxes are
// where Ghostscript (as CUPS prints) puts them. No text's ink may touch
// another element's (a text, picture, rule, or a barcode with its quiet
// zones), no picture may land on another's ink (a logo under the size picture
// or the bars pasted after it), and no ink may leave its label, the page's
// edges included. A text that gave way (condensed) keeps 0.2 mm of white
// across from the ink nearest beyond it in every dot row both have ink in:
// what it gave way to.
// A layout joins the sweep with a PrintBatch (see sweep_layouts.h); the tests
// run a few dozen labels, bench/label_sweep_bench thousands.
#include <QRectF>
#include <QString>
#include <ZXing/BarcodeFormat.h>

#include <functional>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "labels/shared/print_state.h"

namespace platform {
class PrintSurface;
}

namespace testing_support::sweep {

// Seeded source of the data operators type and orders carry.
class ItemData {
 public:
  explicit ItemData(unsigned seed) : rng_(seed) {}
  int between(int lo, int hi);  // inclusive
  bool chance(double p);
  // An item code as orders carry it, a master code's first 7 characters
  // (all of it when shorter): mostly a few letters and digits and then the
  // three digits of an ordinary_reference, at times any 1 to 7 characters.
  QString item_code();
  // The last three characters of an item code.
  QString reference();
  // Three digits, the first running through 0 to 9 from one reference to the
  // next, so that every leading digit prints.
  QString ordinary_reference();
  // A size caption as an order's grid holds it: blank to 6 characters.
  QString size();
  // Blank-separated capital words of up to max_word letters, 0 to max_chars long.
  QString words(int max_chars, int max_word = 10);
  // What an operator types into a free text field: 0 to max_chars long, as
  // words, at times with one long unbroken word (a code or a run-together name).
  QString text(int max_chars);
  QString digits(int n);
  // 1 to 4 whole digits, "," and 2 cents; thousands dot at times. The first
  // digit runs through 0 to 9 from one price to the next (a lone 0 for 0),
  // here and in ordinary_price.
  QString price();
  QString week();                   // 1 to 53, at times with blanks around
  QString ean13();                  // 13 digits, the last the check digit
  QString uc_code();                // 8 to 24 characters Code 128 set B carries
  // Ordinary data, as most orders carry them.
  QString ordinary_price();  // 1 to 4 whole digits ("1.299,90"), "," and 2 cents
  QString ordinary_size();   // up to 3 characters, at times blank
  // Words of the trade (products, materials, colours), one to max_words of
  // them, the last dropped until fits holds; one word at least, one that
  // fits when the vocabulary has it.
  QString trade_words(int max_words, const std::function<bool(const QString&)>& fits);
  std::mt19937& engine() { return rng_; }

 private:
  // The next leading digit of a run through 0 to 9.
  static int next_lead(int& lead) { return std::exchange(lead, (lead + 1) % 10); }
  // A whole part of 1 to 4 digits that starts with lead; "0" for 0.
  QString whole_part(int lead);

  std::mt19937 rng_;
  int reference_lead_ = 0, price_lead_ = 0;
};

// The symbol runs left to right, or stands with its start at the bottom.
enum class Direction { Across, Standing };

// A text the layout drew into a picture it pasted, and the factor by which it
// was condensed there.
struct PictureText {
  std::string what;
  double factor = 1;
  std::string picture;  // how the picture is named on its page: "picture WxH px"
};

// One printed label's symbol, positions in mm from the label's origin.
struct ExpectedSymbol {
  ZXing::BarcodeFormat format;
  std::string text;
  int modules = 0;  // first bar to last, in modules
  // Quiet zones checked beside the bars; none for a symbol whose quiet zone
  // comes with its picture (the shipping box's QR).
  int quiet_before = 0, quiet_after = 0;
  Direction direction = Direction::Across;
  QRectF decode_mm;  // the part of the page read for this symbol (clipped to the page)
  std::string item;  // the label's data, to name it in a finding
  // The label's data are ordinary ones (each layout says which in
  // sweep_layouts.cpp): every text of it should print at full width.
  bool ordinary = false;
  // Texts the layout drew into pictures it pasted.
  std::vector<PictureText> picture_texts;
};

// Two labels across, with a gap between them so that anything crossing a
// label's edge lands on blank stock where it shows; or one label a page (the
// shipping box, placed by margem_pack_x / margem_pack_y = col1_mm / top_mm).
// A label spans left_reach_mm left of its origin to label_width_mm right of
// it, and the page's height.
// Two elements that meet by the layout's own fixed places and sizes, whatever
// the data: named so that the sweep reports them apart instead of failing on
// them. A finding matches when one side contains `first` and the other
// `second`.
struct FixedOverlap {
  std::string first, second;
  std::string why;
};

// Texts that ordinary data condense by the layout's own fixed places: named
// so that the sweep counts them apart. A text matches when its name
// (text, font and place) contains `text`.
struct KnownCondensing {
  std::string text;
  std::string why;
};

// An element of the layout by a part of its name on the page (a text's font
// and place, a picture's size), named as the report names what a text gave
// way to.
struct ElementName {
  std::string part;
  std::string name;
};

struct SweepGeometry {
  // The top is the settings' first top margin of the box-front labels.
  double col1_mm = 20, col2_mm = 80, top_mm = 2.2, label_width_mm = 40;
  int page_width_twips = 9000, page_height_twips = 2660;
  int labels_per_page = 2;
  double left_reach_mm = 0;  // how far left of its origin a label draws
  std::vector<FixedOverlap> fixed_overlaps;
  std::vector<KnownCondensing> known_condensing;
  std::vector<ElementName> names;
  // How far a calibrated top margin moves the labels down (up when
  // negative): a stock whose labels reach its lower edge only has room above.
  double calibrated_top_mm = 1.5;
};

// The same stock with the margins a site calibrates to, a few millimetres
// off the sweep's own each way: column 1 further right, column 2 further
// left, the top by the geometry's calibrated_top_mm. The labels move with
// their margins.
SweepGeometry calibrated(SweepGeometry geometry);

// Prints `count` labels of generated items, in order, from column 1 of the
// first page (two across, a new page after column 2; or a page each), and
// gives each label's symbol. Anything that stops a label early (a message) is
// added to problems.
using PrintBatch = std::function<std::vector<ExpectedSymbol>(
    platform::PrintSurface& printer, labels::shared::PrintState& estado, ItemData& items, int count,
    std::vector<std::string>& problems)>;

struct LabelFinding {
  int index = 0;
  std::string expected, decoded;
  int quiet_zone_dots = 0;  // dark dots in the quiet zones beside the bars
};

// Two elements' ink on the same dots, or (second empty) ink outside its label.
struct InkCollision {
  int index = 0;  // the label
  std::string item;
  std::string first, second;
  QRectF where_mm;  // from the label's origin
  int dots = 0;
};

// A text that left ink, and the factor by which it was condensed across (a
// turned text along its run): 1 at full width.
struct PrintedText {
  int index = 0;      // the label
  std::string item;   // its data
  std::string what;
  double factor = 1;
  std::string known;  // why, when a KnownCondensing names it
  bool full_width() const { return factor >= 1 - 1e-9; }
};

// A text that gave way (condensed across, or a turned text along or across
// its run), and what it gave way to: the ink nearest beyond it on the page,
// right of it in the dot rows it has ink in (and above it in its columns, for
// a turned text), within kLookMm: a text, a picture, rule or box, a quiet
// zone, or the label's edge.
struct GaveWay {
  static constexpr double kLookMm = 1.0;
  static constexpr double kLeastWhiteMm = 0.2;
  int index = 0;  // the label
  std::string item;
  std::string what;
  double factor = 1;
  bool ordinary = false;  // the label's data are ordinary
  std::string to;         // the neighbour as the layout names it; "" when none within reach
  std::string neighbour;  // the neighbour as drawn
  double white_mm = std::numeric_limits<double>::infinity();
  std::string known;  // why, when a FixedOverlap names the two
};

// The texts of the labels of ordinary data.
struct OrdinaryTexts {
  int labels = 0;
  int texts = 0;
  int full_width = 0;
  int known = 0;  // condensed as a KnownCondensing names it
  std::vector<PrintedText> condensed;  // condensed for no named reason
};

struct SweepReport {
  int labels = 0;
  int decoded = 0;      // read back as their data
  int clean = 0;        // decoded, and quiet zones free of ink
  int stray_dots = 0;   // dark dots outside the labels
  // No ink over other ink, none outside the label (the layout's own fixed
  // overlaps aside: those are counted in fixed_overlaps).
  int collision_free = 0;
  int fixed_overlaps = 0;
  std::vector<LabelFinding> failures;
  std::vector<InkCollision> collisions;
  std::vector<std::string> problems;
  std::vector<PrintedText> texts;  // every text, label by label
  std::vector<bool> ordinary;      // by label
  std::vector<GaveWay> gave_way;   // every text that gave way, label by label
  OrdinaryTexts ordinary_texts() const;
  // Those that came nearer than GaveWay::kLeastWhiteMm to what they gave way
  // to, save where a FixedOverlap names the two.
  std::vector<GaveWay> too_near() const;
  bool all_good() const {
    return labels > 0 && clean == labels && stray_dots == 0 && collision_free == labels &&
           problems.empty() && too_near().empty();
  }
};

// One line naming a collision: label, data, the two elements and where.
std::string describe(const InkCollision& c);
// One line naming a text that gave way: label, data, the text, to what and
// the white between.
std::string describe(const GaveWay& g);

// Prints count labels through the Qt PDF backend at dpi and checks them.
SweepReport run_sweep(const PrintBatch& batch, int dpi, int count, unsigned seed,
                      const SweepGeometry& geometry = {});

}  // namespace testing_support::sweep
