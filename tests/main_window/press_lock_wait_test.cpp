// Another copy of the program keeps the settings lock longer than a save
// waits. One press of a key or a button may save more than once (the order
// number it leaves, then the print button's panel options): it waits for the
// lock once, at most the lock's 5 s in all, the window painting meanwhile
// and the press's own steps one after the other, never inside the wait.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "settings/settings_file.h"
#include "support/lock_holder.h"
#include "support/paint_probe.h"
#include "support/window_fixture.h"

using namespace main_window;
using testing_support::WindowFixture;

namespace {

// Longer than one wait, shorter than two.
constexpr auto kHeld = std::chrono::seconds(7);

struct Press {
  const char* name;
  void (*press)(FrmPadrao&);
  // Where the focus stands while it waits.
  QWidget* (*waits_in)(FrmPadrao&);
};

const Press kPresses[] = {
    // The button takes the focus from the number: the order loads and saves
    // it, then the click saves the panel options.
    {"print button after the number",
     [](FrmPadrao& w) {
       QTest::mouseClick(w.cmd_printacessorio, Qt::LeftButton);
       WindowFixture::settle();
     },
     [](FrmPadrao& w) -> QWidget* { return w.cmd_printacessorio; }},
    // The button's access key does the same from the keyboard.
    {"Alt+I after the number",
     [](FrmPadrao& w) {
       QTest::keyClick(w.txtarquivo, Qt::Key_I, Qt::AltModifier);
       WindowFixture::settle();
     },
     [](FrmPadrao& w) -> QWidget* { return w.cmd_printacessorio; }},
    // Enter loads and saves the number, then moves on: leaving loads and saves it again.
    {"Enter on the number",
     [](FrmPadrao& w) {
       QTest::keyClick(w.txtarquivo, Qt::Key_Return);
       WindowFixture::settle();
     },
     [](FrmPadrao& w) -> QWidget* { return w.txtarquivo; }},
};

TEST(OnePressWhileTheLockIsHeld, WaitsOnceAndKeepsThePainting) {
  for (const Press& p : kPresses) {
    SCOPED_TRACE(p.name);
    WindowFixture f;
    testing_support::prepare_program_folder(f.folder, {{"frente_impressao.txt", "2000 FRENTE.txt"}});
    FrmPadrao& w = f.start();
    f.show();
    w.txtarquivo->setFocus();
    WindowFixture::settle();
    w.txtarquivo->setText("2000");
    const QByteArray before = f.folder.read("Torvane.ini");
    const testing_support::PaintProbe probe(&w);
    qint64 start = 0, took = 0;
    {
      const testing_support::LockHolder other(f.folder.file("Torvane.ini"), kHeld);
      start = probe.now();
      QElapsedTimer clock;
      clock.start();
      p.press(w);
      took = clock.elapsed();
      EXPECT_FALSE(other.released()) << "the press waited again, " << took << " ms in all";
    }
    // The press went on after its one wait: the order was loaded.
    EXPECT_EQ(w.txtcodigo->text(), "ABC1234");
    EXPECT_GE(took, 4500);
    EXPECT_LT(took, 6500);
    EXPECT_EQ(f.folder.read("Torvane.ini"), before);
    EXPECT_GE(probe.paints_between(start + 1000, start + 4000), 10) << "no painting while it waited";
    // Nothing the press set going ran inside its wait: not Enter's move to
    // the next field, which would load the order again in the middle of the load.
    EXPECT_EQ(probe.focus_between(start + 100, start + 4000), std::set<const QWidget*>{p.waits_in(w)});
  }
}

}  // namespace
