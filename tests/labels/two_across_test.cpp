/*
 * Tests the two-across label protocol. imprime_duas_colunas hands each label an origin from
 * origem_da_etiqueta and advances a column counter that the caller owns, so one row can be filled
 * across separate calls. The run helper threads one counter through several calls, records the
 * text ops on a RecordingPrinter, and reports each label's page and x, the pages begun and the
 * final counter. Further tests cover a draw callback that throws, the overflow raised by
 * avanca_coluna, the banner letter and PrintState defaults.
 */
#include <gtest/gtest.h>

#include "barcodes/barcode_error.h"
#include "labels/shared/print_state.h"
#include "support/doubles.h"

using testing_support::PrintOp;
using testing_support::RecordingPrinter;

namespace {

// The three values show up in the expectations below as the left-column x, the right-column x and
// every label's y.
const labels::shared::TwoAcrossMargins kMargins{2.0f, 44.5f, 3.0f};

// Runs each call's labels through the protocol, one text per label, then ends
// the document like a run does.
struct Outcome {
  // Holds one entry per Text op, in print order.
  std::vector<std::pair<int, double>> labels;  // (page, x)
  int pages = 0;
  // Holds the counter as the caller would keep it for a later run.
  std::int16_t coluna_final = 0;
};

// The same coluna goes into every call, which is how "3 then 2" carries on the second page's row.
// end_doc runs before the ops are read, so any page still open is counted.
Outcome run(std::int16_t start, std::vector<std::int16_t> quantities) {
  RecordingPrinter printer;
  std::int16_t coluna = start;
  for (std::int16_t qte : quantities) {
    labels::shared::imprime_duas_colunas(qte, coluna, kMargins, printer, [&](const labels::shared::LabelOrigin& o) {
      printer.print_text_at(o.x_mm, o.y_mm, QStringLiteral("label"));
    });
  }
  printer.end_doc();
  Outcome out;
  for (const PrintOp& op : printer.of_kind(PrintOp::Text)) {
    out.labels.emplace_back(op.page, op.x);
    // Every label lands at the top margin, whatever its column.
    EXPECT_FLOAT_EQ(op.y, 3.0f);
  }
  // Counts only BeginPage ops. The zero-label cases expect 0, so no blank page is ever started.
  out.pages = static_cast<int>(printer.of_kind(PrintOp::BeginPage).size());
  out.coluna_final = coluna;
  return out;
}

// These mirror the two x values of kMargins so the case table stays short.
constexpr double L = 2.0, R = 44.5;

struct ProtocolCase {
  const char* name;
  std::int16_t start;
  std::vector<std::int16_t> quantities;
  std::vector<std::pair<int, double>> labels;
  int pages;
  std::int16_t coluna_final;
};

// For example, "3 from col 1" yields (1,L), (1,R), (2,L) over 2 pages and ends with coluna 2. Page
// 2 is left with its right half free, and the next call prints there.
TEST(TwoAcrossProtocol, LabelsFillRowsAcrossCallsWithoutTrailingBlankPage) {
  const std::vector<ProtocolCase> cases = {
      {"0 from col 1", 1, {0}, {}, 0, 1},
      {"1 from col 1", 1, {1}, {{1, L}}, 1, 2},
      {"2 from col 1", 1, {2}, {{1, L}, {1, R}}, 1, 1},
      {"3 from col 1", 1, {3}, {{1, L}, {1, R}, {2, L}}, 2, 2},
      {"4 from col 1", 1, {4}, {{1, L}, {1, R}, {2, L}, {2, R}}, 2, 1},
      {"5 from col 1", 1, {5}, {{1, L}, {1, R}, {2, L}, {2, R}, {3, L}}, 3, 2},
      {"0 from col 2", 2, {0}, {}, 0, 2},
      {"1 from col 2", 2, {1}, {{1, R}}, 1, 1},
      {"2 from col 2", 2, {2}, {{1, R}, {2, L}}, 2, 2},
      {"3 from col 2", 2, {3}, {{1, R}, {2, L}, {2, R}}, 2, 1},
      {"5 from col 2", 2, {5}, {{1, R}, {2, L}, {2, R}, {3, L}, {3, R}}, 3, 1},
      {"3 then 2", 1, {3, 2}, {{1, L}, {1, R}, {2, L}, {2, R}, {3, L}}, 3, 2},
      {"0 keeps the column", 1, {1, 0, 1}, {{1, L}, {1, R}}, 1, 1},
      {"negative prints nothing", 2, {-4}, {}, 0, 2},
  };
  for (const ProtocolCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome out = run(c.start, c.quantities);
    // This is an ASSERT so that the indexing below stays inside out.labels.
    ASSERT_EQ(out.labels.size(), c.labels.size());
    for (size_t i = 0; i < c.labels.size(); ++i) {
      EXPECT_EQ(out.labels[i].first, c.labels[i].first) << "label " << i;
      EXPECT_FLOAT_EQ(out.labels[i].second, c.labels[i].second) << "label " << i;
    }
    EXPECT_EQ(out.pages, c.pages);
    EXPECT_EQ(out.coluna_final, c.coluna_final);
  }
}

// Only exactly 1 gives the left margin. 0, 3 and -1 all fall to the right.
TEST(TwoAcrossProtocol, AnyColumnOtherThanOneTakesTheRightMargin) {
  for (std::int16_t coluna : {std::int16_t(0), std::int16_t(2), std::int16_t(3), std::int16_t(-1)})
    EXPECT_FLOAT_EQ(labels::shared::origem_da_etiqueta(coluna, kMargins).x_mm, 44.5f) << coluna;
  EXPECT_FLOAT_EQ(labels::shared::origem_da_etiqueta(1, kMargins).x_mm, 2.0f);
}

TEST(TwoAcrossProtocol, FailedLabelInColumnTwoLeavesCounterAtThreeAndNextLabelEndsThePage) {
  RecordingPrinter printer;
  std::int16_t coluna = 1;
  auto draw = [&](const labels::shared::LabelOrigin& o) { printer.print_text_at(o.x_mm, o.y_mm, "x"); };
  labels::shared::imprime_duas_colunas(1, coluna, kMargins, printer, draw);
  EXPECT_THROW(labels::shared::imprime_duas_colunas(2, coluna, kMargins, printer,
                                               [&](const labels::shared::LabelOrigin& o) {
                                                 draw(o);
                                                 throw std::runtime_error("mid-label");
                                               }),
               std::runtime_error);
  // The counter has already moved past column 2 even though that label's draw threw.
  EXPECT_EQ(coluna, 3);
  labels::shared::imprime_duas_colunas(2, coluna, kMargins, printer, draw);
  printer.end_doc();
  const auto texts = printer.of_kind(PrintOp::Text);
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[2].page, 1);  // on top of the failed label
  EXPECT_FLOAT_EQ(texts[2].x, 44.5f);
  EXPECT_EQ(texts[3].page, 2);
  EXPECT_FLOAT_EQ(texts[3].x, 2.0f);
}

// 32767 is the int16 maximum. Advancing it must raise kErrOverflow and leave the counter
// untouched.
TEST(TwoAcrossProtocol, CounterPastSixteenBitsRaisesOverflow) {
  std::int16_t coluna = 32767;
  try {
    labels::shared::avanca_coluna(coluna);
    FAIL() << "no overflow";
  } catch (const barcodes::BarcodeError& e) {
    EXPECT_EQ(e.number(), barcodes::kErrOverflow);
  }
  EXPECT_EQ(coluna, 32767);
}

// Only a caption that starts with a capital S gives "S". Lowercase, a leading space, an empty
// caption or any other first letter gives "X". A caption that could not be read (nullopt) also
// gives "S".
TEST(BannerLetter, FirstLetterSelectsBrandOnlyWhenCapitalS) {
  const std::vector<std::pair<std::optional<QString>, QString>> cases = {
      {QStringLiteral("SIRAVEL"), "S"}, {QStringLiteral("TREVIA X"), "X"},
      {QString(), "X"},                 {QStringLiteral("siravel"), "X"},
      {QStringLiteral(" SIRAVEL"), "X"}, {std::nullopt, "S"},
  };
  for (const auto& [caption, letter] : cases)
    EXPECT_EQ(labels::shared::letra_bandeira_do_banner(caption), letter)
        << (caption ? caption->toStdString() : "<unreadable>");
}

TEST(PrintState, StartsAtZeroAndEmpty) {
  const labels::shared::PrintState s;
  EXPECT_EQ(s.coluna_atual, 0);
  EXPECT_EQ(s.margem_fc_col1, 0.0f);
  EXPECT_EQ(s.margem_oculta_topo, 0.0f);
  EXPECT_TRUE(s.letra_bandeira.isEmpty());
}

}  // namespace
