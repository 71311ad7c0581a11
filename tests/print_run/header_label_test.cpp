/*
 * Tests Imprime_CabecAlho, which prints the order-number header for a named form on a recording
 * printer. The hidden form prints "Pedido: " and the number on one 10 pt line per column. The
 * box-front form prints the label and the number on separate 12 pt lines, and any other name
 * prints nothing. Text printed after the header lands on the next page, but ending the document
 * right after it adds no blank page.
 */
#include <gtest/gtest.h>

#include "print_run/header_label.h"
#include "support/doubles.h"

using testing_support::PrintOp;
using testing_support::RecordingPrinter;

namespace {

// Each form has its own distinct margin pair, so the expected x positions show which pair the
// header read for its columns.
labels::shared::PrintState margins() {
  labels::shared::PrintState s;
  s.margem_fc_col1 = 2;
  s.margem_fc_col2 = 44;
  s.margem_oculta_col1 = 3;
  s.margem_oculta_col2 = 45;
  s.coluna_atual = 2;
  return s;
}

struct Row {
  QString text;
  double x, y;
};

// Checks the printed texts against the rows in order, positions to 1e-4 mm, each in bold Franklin
// Gothic Medium at the given size on page 1.
void expect_rows(const RecordingPrinter& printer, const std::vector<Row>& rows, double size_pt) {
  const auto texts = printer.of_kind(PrintOp::Text);
  ASSERT_EQ(texts.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].text.toStdString());
    EXPECT_EQ(texts[i].text, rows[i].text);
    EXPECT_NEAR(texts[i].x, rows[i].x, 1e-4);
    EXPECT_NEAR(texts[i].y, rows[i].y, 1e-4);
    EXPECT_EQ(texts[i].font, (platform::PrintFont{"Franklin Gothic Medium", size_pt, true}));
    EXPECT_EQ(texts[i].page, 1);
  }
}

TEST(HeaderLabel, HiddenFormPrintsOrderNumberInBothColumnsThenBreaksPage) {
  RecordingPrinter printer;
  const labels::shared::PrintState s = margins();
  print_run::Imprime_CabecAlho("OCULTA", printer, s, "123456");
  expect_rows(printer, {{"Pedido: 123456", 6, 6}, {"Pedido: 123456", 51, 6}}, 10);
  // The next text after the header goes to page 2, so the header ends its own page.
  printer.print_text_at(3, 3, "first label");
  EXPECT_EQ(printer.of_kind(PrintOp::Text).back().page, 2);
  EXPECT_EQ(s.coluna_atual, 2);
}

TEST(HeaderLabel, BoxFrontFormPutsNumberBelowItsLabelWithoutOverlap) {
  RecordingPrinter printer;
  print_run::Imprime_CabecAlho("fc", printer, margins(), "123456");
  expect_rows(printer,
              {{"Pedido: ", 5, 6}, {"123456", 8, 12}, {"Pedido: ", 47, 6}, {"123456", 50, 12}}, 12);
  const auto texts = printer.of_kind(PrintOp::Text);
  // The number's cell starts below the bottom of the label's cell.
  EXPECT_GE(texts[1].y, texts[0].y + printer.text_height_mm());
  // Both columns fit on the 158.75 mm page and do not run into each other.
  EXPECT_LT(texts[1].x + printer.text_width_mm("123456"), texts[2].x);
}

TEST(HeaderLabel, EmptyNumberPrintsLabelAlone) {
  RecordingPrinter printer;
  print_run::Imprime_CabecAlho("OCULTA", printer, margins(), "");
  EXPECT_EQ(printer.texts(), (std::vector<QString>{"Pedido: ", "Pedido: "}));
}

TEST(HeaderLabel, UnknownFormPrintsNothing) {
  // "fc" and "FC" both work, but "F C" with a space is as unknown as "TAG" or an empty name, and
  // prints nothing at all.
  for (const char* form : {"TAG", "", "F C"}) {
    RecordingPrinter printer;
    print_run::Imprime_CabecAlho(form, printer, margins(), "123");
    EXPECT_TRUE(printer.ops.empty()) << form;
  }
}

// Ending the document straight after the header gives one page, so the page break happens only
// when more is printed.
TEST(HeaderLabel, HeaderWithNoLabelAfterItEndsWithoutBlankPage) {
  RecordingPrinter printer;
  print_run::Imprime_CabecAlho("FC", printer, margins(), "9");
  printer.end_doc();
  EXPECT_EQ(printer.of_kind(PrintOp::BeginPage).size(), 1u);
  EXPECT_EQ(printer.of_kind(PrintOp::EndDocument).size(), 1u);
}

}  // namespace
