#pragma once
// The Windows fonts the labels name and the installed families that stand in
// for them. "Calibri" and "Arial" have metric twins (Carlito, Liberation Sans)
// that fontconfig maps by itself; the others have none, and without a choice
// of ours they fall back to DejaVu Sans, whose bold digits (0.70 em) are far
// wider than the originals'.
#include <QString>
#include <QStringList>
#include <thread>
#include <vector>

namespace platform {

struct FontSubstitute {
  QString family;      // as the labels name it
  QString substitute;  // installed family drawn in its place
};

// Chosen for the closest digit and average widths, in em of the regular face
// (digits 0-9; average over printable ASCII), from Debian's font packages:
//
//   family                     original      substitute (package)                  substitute
//                              digit  avg                                          digit  avg
//   Franklin Gothic Medium     0.55   0.49   Roboto (fonts-roboto-unhinted)           0.562  0.514
//   Franklin Gothic Semilight  0.53   0.47   Carlito (fonts-crosextra-carlito)        0.507  0.475
//   Estrangelo Edessa          0.50   0.44   Roboto Condensed (fonts-roboto-unhinted) 0.494  0.455
//   Malgun Gothic Semilight    0.55   0.50   Roboto Light (fonts-roboto-unhinted)     0.555  0.506
//
// Candidates measured and passed over (digit / avg): DejaVu Sans 0.636 / 0.600,
// DejaVu Sans Condensed 0.572 / 0.540, Liberation Sans and Arimo 0.556 / 0.530,
// Open Sans 0.572 / 0.535, Noto Sans 0.572 / 0.536, Roboto Medium 0.568 / 0.519,
// Roboto Condensed Medium 0.501 / 0.461, Nimbus Sans Narrow 0.456 / 0.434,
// Open Sans Condensed Light 0.400 / 0.378. Noto Sans Display (0.537 / 0.506)
// is a little closer to Franklin Gothic Medium, but its package makes Noto
// Sans the fallback of every family not installed.
// Texts that still come out wider than their place are narrowed where they are
// printed (PrintSurface::print_text_within, PictureSurface::print_text_within).
const std::vector<FontSubstitute>& font_substitutes();

// The installed families, and each family of the table whose substitute is
// installed: a label naming it prints in its stand-in, so it is not missing.
// "Calibri" and "Arial" count when their metric twins are installed.
QStringList families_with_substitutes(const QStringList& installed);

// Registers every substitute with Qt's font matching; call once at start-up,
// before any text is measured. Idempotent.
void install_font_substitutes();

// Reads the font configuration on a thread of its own while the application
// connects to the display: the window's first text waits for it otherwise.
// Construct it before the application object, and call wait() before the
// first widget is built.
class FontConfigWarmUp {
 public:
  FontConfigWarmUp();
  ~FontConfigWarmUp() { wait(); }
  FontConfigWarmUp(const FontConfigWarmUp&) = delete;
  FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;
  void wait();

 private:
  std::thread thread_;
};

}  // namespace platform
