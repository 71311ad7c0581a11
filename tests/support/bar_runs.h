#pragma once
// Whether a rendered barcode's modules are whole printer dots, read along one
// line of dots across the bars.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <functional>
#include <vector>

namespace testing_support {

// From the first dark dot of [from, to) to the last, the lengths of the dark
// and light runs in turn; dark(i) tells whether dot i is dark.
inline std::vector<int> bar_runs(int from, int to, const std::function<bool(int)>& dark) {
  int first = from;
  while (first < to && !dark(first)) ++first;
  int last = to - 1;
  while (last > first && !dark(last)) --last;
  std::vector<int> runs;
  for (int i = first; i <= last && first < last;) {
    int end = i;
    while (end <= last && dark(end) == dark(i)) ++end;
    runs.push_back(end - i);
    i = end;
  }
  return runs;
}

// Whole-dot modules make every run 1 to 4 times the narrowest and the symbol
// `modules` times the narrowest long.
inline void expect_whole_dot_modules(const std::vector<int>& runs, int modules) {
  ASSERT_GT(runs.size(), 1u);
  const int module = *std::min_element(runs.begin(), runs.end());
  int length = 0;
  for (int run : runs) {
    EXPECT_EQ(run % module, 0) << "run " << run << " of module " << module;
    EXPECT_LE(run / module, 4);
    length += run;
  }
  EXPECT_EQ(length, modules * module);
}

// The same read across a rendered page: along row y from x = from to to, or
// down column x from y = from to to, in dots.
inline void expect_whole_dot_row(const QImage& page, int y, int from, int to, int modules) {
  const QImage g = page.convertToFormat(QImage::Format_Grayscale8);
  expect_whole_dot_modules(bar_runs(from, to, [&](int x) { return qGray(g.pixel(x, y)) < 128; }),
                           modules);
}
inline void expect_whole_dot_column(const QImage& page, int x, int from, int to, int modules) {
  const QImage g = page.convertToFormat(QImage::Format_Grayscale8);
  expect_whole_dot_modules(bar_runs(from, to, [&](int y) { return qGray(g.pixel(x, y)) < 128; }),
                           modules);
}

}  // namespace testing_support
