#pragma once
// A sweep of generated, realistic items through a barcode label layout,
// printed to PDF by the Qt backend, rasterised as a label printer would, and
// read back: each label's symbol must decode to its data, nothing may lie in
// the quiet zones beside its bars, and nothing may stray outside the labels.
// Each element's ink is drawn apart as well (ink_check.h): no text's ink may
// touch another element's (a text, picture, rule, or a barcode with its quiet
// zones), no picture may land on another's ink (a logo under the size picture
// or the bars pasted after it), and no ink may leave its label, the page's
// edges included.
// A layout joins the sweep with a PrintBatch (see sweep_layouts.h); the tests
// run a few dozen labels, bench/label_sweep_bench thousands.
#include <QRectF>
#include <QString>
#include <ZXing/BarcodeFormat.h>

#include <functional>
#include <random>
#include <string>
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
  // The last three characters of an item code of 1 to 7 (digits mostly).
  QString reference();
  // A size caption as an order's grid holds it: blank to 6 characters.
  QString size();
  // Blank-separated capital words of up to max_word letters, 0 to max_chars long.
  QString words(int max_chars, int max_word = 10);
  // What an operator types into a free text field: 0 to max_chars long, as
  // words, at times with one long unbroken word (a code or a run-together name).
  QString text(int max_chars);
  QString digits(int n);
  QString price();                  // 1 to 4 whole digits, "," and 2 cents; thousands dot at times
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
  std::mt19937 rng_;
};

// The symbol runs left to right, or stands with its start at the bottom.
enum class Direction { Across, Standing };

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
  // Texts the layout drew into pictures it pasted: what, and the factor by
  // which each was condensed.
  std::vector<std::pair<std::string, double>> picture_texts;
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

struct SweepGeometry {
  // The top is the settings' first top margin of the box-front labels.
  double col1_mm = 20, col2_mm = 80, top_mm = 2.2, label_width_mm = 40;
  int page_width_twips = 9000, page_height_twips = 2660;
  int labels_per_page = 2;
  double left_reach_mm = 0;  // how far left of its origin a label draws
  std::vector<FixedOverlap> fixed_overlaps;
  std::vector<KnownCondensing> known_condensing;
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
  OrdinaryTexts ordinary_texts() const;
  bool all_good() const {
    return labels > 0 && clean == labels && stray_dots == 0 && collision_free == labels &&
           problems.empty();
  }
};

// One line naming a collision: label, data, the two elements and where.
std::string describe(const InkCollision& c);

// Prints count labels through the Qt PDF backend at dpi and checks them.
SweepReport run_sweep(const PrintBatch& batch, int dpi, int count, unsigned seed,
                      const SweepGeometry& geometry = {});

}  // namespace testing_support::sweep
