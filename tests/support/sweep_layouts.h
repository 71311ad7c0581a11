#pragma once
// The barcode label layouts as the sweep prints them: each takes generated
// items one label at a time, as an order of many items would.
#include "support/label_sweep.h"

namespace testing_support::sweep {

struct Layout {
  const char* name;
  PrintBatch batch;
};

// Box-front with price (a price of "0,00" at times: its no-price variant).
PrintBatch box_front_with_price();
// Box-front without price: reference and size pasted as pictures.
PrintBatch box_front_without_price();
// Pack accessory: standing Code 128 of the volume's UC code.
PrintBatch pack_accessory();

// Every barcode layout built so far.
std::vector<Layout> all_layouts();

}  // namespace testing_support::sweep
