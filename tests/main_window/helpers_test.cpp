/*
 * Checks that seleciona_tudo selects, from position 0, as many characters as the trimmed text has:
 * for "  12" it selects the two spaces.
 */
#include "main_window/helpers.h"

#include <gtest/gtest.h>

#include <QLineEdit>

using namespace main_window;

TEST(SelecionaTudo, SelectsTheTrimmedLengthFromTheStart) {
  QLineEdit box;
  box.setText("12,5  ");
  seleciona_tudo(&box);
  EXPECT_EQ(box.selectedText(), "12,5");
  box.setText("  12");
  seleciona_tudo(&box);
  EXPECT_EQ(box.selectedText(), "  ");
}
