#pragma once
// The barcode label layouts as the sweep prints them: each takes generated
// items one label at a time, as an order of many items would.
#include "support/label_sweep.h"

namespace testing_support::sweep {

struct Layout {
  const char* name;
  PrintBatch batch;
  SweepGeometry geometry = {};
};

// Box-front with price (a price of "0,00" at times: its no-price variant).
PrintBatch box_front_with_price();
// Box-front without price: reference and size pasted as pictures.
PrintBatch box_front_without_price();
// Pack accessory: standing Code 128 of the volume's UC code.
PrintBatch pack_accessory();
// The sweep's own stock and margins, and the turned codes that their place
// condenses.
SweepGeometry pack_accessory_geometry();

// Hidden label (40 x 20 mm), two per pair.
PrintBatch hidden_label();
// Its stock: 1165 twips high, the top margin 2.2 mm.
SweepGeometry hidden_geometry();
// Accessory label (40 x 20 mm) with its price block.
PrintBatch accessory_label();
// Its stock: the test print's 1165-twip page, the top margin 2.2 mm.
SweepGeometry accessory_geometry();
// Tag with its composition picture and pictograms.
PrintBatch tag();
// The tag stock: two tags of 100 mm across a 12000-twip page.
SweepGeometry tag_geometry();
// Shipping box: a page per volume, the QR picture of its box code made by the
// real "Qr.jar" with the machine's Java runtime.
PrintBatch shipping_box();
// Its stock: one label a page, placed at 2.2 mm / 2.1 mm.
SweepGeometry shipping_box_geometry();

// Every barcode layout built so far.
std::vector<Layout> all_layouts();

}  // namespace testing_support::sweep
