#pragma once
// The 40 x 45 mm pack-accessory label, two across on the box-front stock: one
// label per pack volume, the volume's UC code as a Code 128 standing on end
// with the same code beside it as turned text. Like the box-front labels it
// draws on the print surface and reads the window through a context.
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

#include "labels/shared/label_ink.h"
#include "labels/shared/text_measure.h"
#include "labels/shared/print_state.h"

namespace platform {
class PrintSurface;
class PictureSurface;
class Dialogs;
}  // namespace platform

namespace labels::box_front {

// Design sizes of the pack panel's hidden surfaces, twips: a barcode strip
// and its turned twin. The drawer and the rotation resize them at every use.
inline constexpr double kPictacessorioWidthTwips = 4500, kPictacessorioHeightTwips = 450;
inline constexpr double kPictacessorio2WidthTwips = 450, kPictacessorio2HeightTwips = 4500;

// The box of the standing Code 128, mm from the label origin.
struct StandingBarcodeBox {
  double dx, dy, width, height;
};
inline constexpr StandingBarcodeBox kStandingBarcodeBoxMm{21, -0.75, 18.5, 42};

// What the layout uses of the window and the program-wide state. References
// are written through: the column counter, the label font, txtuc and
// lblqtepack (the last volume looked up) and the option boxes that the layout
// fills with their defaults.
struct PackAccessoryContext {
  platform::PrintSurface& printer;
  labels::shared::PrintState& estado;
  QString& fonte_etiqueta;
  platform::PictureSurface& pictacessorio;   // the Code 128 as drawn
  platform::PictureSurface& pictacessorio2;  // the same turned, as pasted
  const QImage& pctlogo1;                    // retail banner
  const QImage& pctlogo2;                    // brand
  const QStringList& List1;                  // the order's records
  QString txtcodigomaterial;                 // the loaded material, for the volume look-up
  QString txtdescricaopack;
  QString& txtuc;
  QString& lblqtepack;
  int cmb_vol11_count = 0;  // entries of "Pack Inicial": the total N of "n/N"
  bool chkpdf = false;      // "Impressão em PDF?"
  bool chklog = false;      // "Utilizar essa posição para impressão"
  QString& txtx1;           // PDF: X of column 1, printer dots
  QString& txtx2;           // PDF: X of column 2
  QString& txty1;           // PDF: Y of both columns
  QString& txt190;          // position option: X of column 1
  QString& txt190a;         // position option: X of column 2
  QString& txtmax;          // position option: description width, mm
  QString program_folder;   // where "Erro.log" goes
  platform::Dialogs& dialogs;
};

// One label for each volume from volInicial to volFinal that the order has
// for the loaded material. m_descricao receives its cleaned text and m_codbar
// each volume's trimmed UC code; m_qtd, m_qtepack and m_bandeira are not read.
// A description that its rows cannot hold even condensed to the floor stops
// the label after its material code (error 9), no word dropped. Catches its
// own errors: a positive number is shown as "number-description", a negative
// one ends the call silently. Always returns normally.
void Imprime_40_45_2_PackAcessorio(PackAccessoryContext& ctx, const QString& M_TIPO,
                                   QString& m_descricao, const QString& m_codigomaterial,
                                   QString& m_codbar, const QString& m_qtd,
                                   std::int16_t m_qtepack, const QString& m_bandeira,
                                   const QString& volInicial, const QString& volFinal);

// The text of txtuc, untrimmed, turned to read from bottom to top, 10 pt
// "Arial", at the printer-dot position code_uc_position gives for the
// printer's resolution. Raises barcodes::BarcodeError (type mismatch,
// overflow) for a position box that does not convert, before anything is
// drawn but the leading blank. A code too long for its label is condensed
// along its run short of the label's top and of the neighbours' ink above it
// in its own columns.
void printCodeUC(PackAccessoryContext& ctx, float margemX, float MargemY, std::int16_t coluna,
                 labels::shared::Neighbours neighbours = {});

// The message of pack n, whose UC code is blank: it would print no barcode.
QString pack_sem_codigo_uc(int n);

// The volume text "n/N": n padded with zeros to the number of characters of N
// when N has 2 to 4 of them, otherwise n after its sign place (a blank).
QString volume_text(int n, const QString& N);

// The description takes the rows above "PACK: n", at Y+14, +18, +22 and +26.
inline constexpr int kDescriptionRows = 4;
// The narrowest a description is condensed to keep to those rows; a
// description that needs more goes to no label: its words would not read.
inline constexpr double kDescriptionFloor = 0.6;
inline constexpr std::int16_t kDefaultDescriptionWidthMm = 25;

// Words cut at every blank, each followed by one blank, fill lines that take
// words while they measure largura_mm or less; a word wider than the line
// goes alone on its own. Every word is kept; an empty description gives no
// line. Linear in the text.
QStringList wrap_description(const QString& descricao, double largura_mm,
                             const shared::TextWidthMm& width_mm);

struct FittedDescription {
  QStringList lines;  // kDescriptionRows at most
  double scale = 1;   // across, of every line: 1 as they stand
};

// The description in its rows at largura_mm (0 or less: the default): as it
// stands when it fits; otherwise, for more rows or a word wider than the
// line, wrapped wider and condensed back to the width, all lines by the
// largest factor that fits, no less than kDescriptionFloor. Nothing when even
// that takes more rows or leaves a word wider than the line.
std::optional<FittedDescription> fit_description(const QString& descricao, std::int16_t largura_mm,
                                                 const shared::TextWidthMm& width_mm);

// The description width in millimetres: the default unless the position
// option is ticked, then txtmax, or the default when it reads as no number.
// Raises barcodes::BarcodeError (overflow) outside the 16-bit range.
std::int16_t description_width(bool chklog, const QString& txtmax);

// Whether the labels of a run can print the description: cleaned as the
// layout cleans it, measured in the layout's font on the printer, at the
// width the panel gives. A width the layout would stop on is left to it.
bool description_fits(platform::PrintSurface& printer, QString m_descricao, bool chklog,
                      const QString& txtmax);

// The option boxes of the turned code text, written back when blank.
struct CodeUCBoxes {
  QString& txtx1;
  QString& txtx2;
  QString& txty1;
  QString& txt190;
  QString& txt190a;
};

struct PixelPoint {
  std::int32_t x = 0, y = 0;
  bool operator==(const PixelPoint&) const = default;
};

// The printer the turned code's dot offsets and position boxes were set for.
inline constexpr int kCodeUCDesignDpi = 203;

// Where the turned code text goes, in the job's dots at dpi: fixed PDF
// positions, taken as they stand; otherwise where a kCodeUCDesignDpi printer
// put it at the default margins (0, 40 and 3 mm, taken as dots: 290, 615 and
// 303), scaled to dpi and moved by the margins' millimetres from their
// defaults, so that it keeps its place on the label; the position option's
// X replaces the column's, as typed and scaled the same way (an unknown
// resolution, 0, taken as that printer's). Halves round to even.
// Raises barcodes::BarcodeError: type mismatch for a box that reads as no
// number, overflow outside the box's range (16-bit for the position option,
// 32-bit for the PDF boxes).
PixelPoint code_uc_position(float margemX, float MargemY, std::int16_t coluna, bool chkpdf,
                            bool chklog, const CodeUCBoxes& boxes, int dpi);

// The font height of the turned code text: 200 twips (10 pt) in device dots,
// negative as a Windows character height.
int code_uc_font_height_px(double twips_per_pixel_y);

// The two hidden surfaces at their design sizes, for a caller that has none
// of its own (the print run, tests).
class PackAccessorySurfaces {
 public:
  PackAccessorySurfaces();
  ~PackAccessorySurfaces();
  platform::PictureSurface& pictacessorio() { return *pictacessorio_; }
  platform::PictureSurface& pictacessorio2() { return *pictacessorio2_; }

 private:
  std::unique_ptr<platform::PictureSurface> pictacessorio_, pictacessorio2_;
};

}  // namespace labels::box_front
