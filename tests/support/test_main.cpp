#include <QApplication>
#include <gtest/gtest.h>

#include "platform/fonts.h"

// Tests share one QApplication: widgets, fonts and printing need it.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  platform::install_font_substitutes();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
