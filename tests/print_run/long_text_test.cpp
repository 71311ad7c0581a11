// Texts of any length, as the print button runs every layout: of a long text
// only its start can reach its place on the label, so a run prints exactly
// what it prints for the text cut to a start far longer than that, and looks
// at nothing past it. A description the pack label cannot hold is refused.
#include <gtest/gtest.h>

#include "support/doubles.h"
#include "support/layout_runs.h"

using testing_support::FakePrinters;
using testing_support::LayoutCall;
using testing_support::LayoutRun;
using testing_support::LayoutRuns;
using testing_support::OrderTexts;
using testing_support::PrintOp;
using testing_support::RecordingPrinter;
using testing_support::trade_words;

namespace {

constexpr int kSizes = 3;

// What a run printed on the recording printer, and how much it measured.
struct Printed {
  LayoutRun run;
  std::vector<PrintOp> ops;
  qsizetype measured = 0;
};

Printed print(const LayoutCall& layout, const OrderTexts& texts) {
  FakePrinters printers{{"Zebra", "Argox"}, QString("Zebra")};
  LayoutRuns runs(printers, "Argox", kSizes);
  Printed p{layout(runs, texts)};
  if (const RecordingPrinter* argox = printers.surface("Argox")) {
    p.ops = argox->ops;
    p.measured = argox->measured_characters;
  }
  return p;
}

void expect_same_ops(const std::vector<PrintOp>& a, const std::vector<PrintOp>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "op " << i << " " << b[i].text.left(40).toStdString());
    EXPECT_EQ(a[i].kind, b[i].kind);
    EXPECT_EQ(a[i].page, b[i].page);
    EXPECT_EQ(a[i].text, b[i].text);
    EXPECT_EQ(a[i].x, b[i].x);
    EXPECT_EQ(a[i].y, b[i].y);
    EXPECT_EQ(a[i].w, b[i].w);
    EXPECT_EQ(a[i].h, b[i].h);
    EXPECT_EQ(a[i].x_scale, b[i].x_scale);
    EXPECT_EQ(a[i].font, b[i].font);
    EXPECT_EQ(a[i].picture, b[i].picture);
  }
}

// The long texts and the start they are cut to: far past what any place on a
// label can take at the narrowest condensing.
constexpr qsizetype kLong = 300000, kStart = 12000;

// Every layout prints of the long texts what it prints of their starts, and
// measures nothing past them; what it printed, by layout.
std::vector<std::pair<QString, Printed>> expect_long_as_start(const OrderTexts& long_texts) {
  std::vector<std::pair<QString, Printed>> out;
  for (const auto& [name, layout] : testing_support::every_layout()) {
    SCOPED_TRACE(name);
    const Printed whole = print(layout, long_texts);
    const Printed start = print(layout, long_texts.cut(kStart));
    EXPECT_EQ(whole.run.printed, start.run.printed);
    EXPECT_EQ(whole.run.messages, start.run.messages);
    expect_same_ops(whole.ops, start.ops);
    EXPECT_EQ(whole.measured, start.measured);
    out.emplace_back(name, whole);
  }
  return out;
}

TEST(LongTexts, EveryLayoutPrintsOfALongDescriptionWhatItPrintsOfItsStart) {
  OrderTexts long_texts;
  long_texts.descricao = trade_words(kLong);
  for (const auto& [name, printed] : expect_long_as_start(long_texts)) {
    SCOPED_TRACE(name.toStdString());
    // The pack label refuses a description it cannot hold; the others print
    // its start (the shipping box its first 26 characters).
    EXPECT_EQ(printed.run.printed, name != "pack accessory");
    if (!printed.run.printed) continue;
    bool start = false;
    for (const PrintOp& op : printed.ops)
      if (op.kind == PrintOp::Text && op.text.startsWith(QLatin1String("SANDALIA COURO"))) {
        start = true;
        EXPECT_LT(op.text.size(), 1000);
      }
    EXPECT_TRUE(start);
  }
}

TEST(LongTexts, EveryLayoutPrintsOfLongFieldsWhatItPrintsOfTheirStarts) {
  expect_long_as_start(OrderTexts::every_field(kLong));
}

TEST(LongTexts, ADescriptionThePackLabelCannotHoldIsRefused) {
  // Words for many more rows than it has, or one word wider than its line
  // even condensed: refused before anything prints, naming the material.
  const LayoutCall pack = [](LayoutRuns& r, const OrderTexts& t) { return r.pack(t); };
  for (const QString& descricao : {trade_words(1 << 20), QString(1 << 20, QLatin1Char('W'))}) {
    OrderTexts texts;
    texts.descricao = descricao;
    const Printed p = print(pack, texts);
    EXPECT_FALSE(p.run.printed);
    EXPECT_EQ(p.run.messages, QStringList{QString::fromUtf8(
                                  "Descrição longa demais para a etiqueta do material MAT-A.")});
    EXPECT_TRUE(p.ops.empty());
  }
}

}  // namespace
