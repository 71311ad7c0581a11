#pragma once
// What every print run does around its labels: make the chosen printer
// current, set up the stock's page and the margins, print the order header,
// and at the end send the document and make the default printer current again.
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

#include "labels/shared/print_state.h"

namespace platform {
class PrinterSystem;
class PrintSurface;
class Dialogs;
}  // namespace platform

namespace print_run {

// Puts one family's margins into the print state.
using PoeMargens = std::function<void(labels::shared::PrintState&)>;

// A calibration test print: the test's own page and the margins typed in the
// dialog, in place of the run's page and the settings file's margins; never a
// header label.
struct Teste {
  int largura_twips = 9000;
  int altura_twips = 2660;
  PoeMargens margens;
};

// The window's values a run needs besides its item.
struct Execucao {
  platform::PrinterSystem& printers;
  platform::Dialogs& dialogs;
  QString arquivo_ini;        // the settings file
  QString impressora;         // CMBPRINTER: the printer of the job
  QString impressora_padrao;  // lblprinterdefault: current again after the job
  bool cabecalho = false;     // Frame2 shown: the order's header label first
  QString txtarquivo;         // the order number, for the header
  std::optional<QString> banner;  // LBLTREVIAX caption; nullopt when unreadable
  std::optional<Teste> teste;     // set: a calibration test print, not a run
};

// A stock's page, twips.
struct PaginaTwips {
  int largura = 9000, altura = 2660;
};

// The settings keys (section "MargemOcultaZebra") of one family's margins.
struct ChavesMargem {
  QStringView col1, col2, topo;
};
inline constexpr ChavesMargem kChavesFrente{u"Mx4045_1", u"Mx4045_2", u"Mx4045"};
inline constexpr ChavesMargem kChavesPackAcessorio{u"Mx4045_1a", u"Mx4045_2a", u"Mx4045a"};

// The 40 x 45 mm stock: one row of two labels.
inline constexpr int kPagina4045LarguraTwips = 9000, kPagina4045AlturaTwips = 2660;
inline constexpr PaginaTwips kPagina4045{kPagina4045LarguraTwips, kPagina4045AlturaTwips};

// The hidden and accessory stock (40 x 20 mm), the same section.
inline constexpr ChavesMargem kChavesOculta{u"Margem_oculta1", u"Margem_oculta11", u"Margem_oculta2"};

// Margins in mm from the settings file; padrao for a missing file and for
// each key that gives no number.
labels::shared::TwoAcrossMargins margens_duas_colunas(const QString& arquivo_ini, const ChavesMargem& chaves,
                                      const labels::shared::TwoAcrossMargins& padrao);
// The 40 x 45 mm stock: 0, 40 and 3 by default.
labels::shared::TwoAcrossMargins margens_40x45(const QString& arquivo_ini, const ChavesMargem& chaves);

// The start every run shares: column counter at 1, the chosen printer current,
// the stock's page (a test print's own) and the label font. nullptr after a
// message when the chosen printer is not installed (the current printer
// stays) or names a resolution no label can be drawn at (the default printer
// is current again): nothing is printed.
platform::PrintSurface* prepara_impressao(Execucao& execucao, labels::shared::PrintState& estado,
                                          const QString& fonte_etiqueta, int largura_twips,
                                          int altura_twips);

// The family's margins into the print state: a test print's typed ones, a
// run's read by margens_do_ini.
void poe_margens(const Execucao& execucao, labels::shared::PrintState& estado, const PoeMargens& margens_do_ini);

// Start of a run or a test print: prepara_impressao, the margins, the banner
// letter, for a run the header label of that kind when asked for ("" prints
// none), and the column counter at 1 again.
platform::PrintSurface* inicia_execucao(Execucao& execucao, labels::shared::PrintState& estado,
                                        const QString& fonte_etiqueta, PaginaTwips pagina,
                                        const PoeMargens& margens_do_ini,
                                        const QString& cabecalho);

// Start of a run on the 40 x 45 mm stock: the chosen printer current, its page,
// the family's margins into the box-front margins, the label font, the banner
// letter, the header label when asked for, and the column counter at 1.
// nullptr after a message when the chosen printer is not installed: nothing is
// printed and the current printer stays as it was.
platform::PrintSurface* inicia_execucao_4045(Execucao& execucao, labels::shared::PrintState& estado,
                                             const QString& fonte_etiqueta,
                                             const ChavesMargem& chaves);

// Sends the document and makes the default printer current again. A document
// the printer did not take is reported; false then. A paused queue that took
// it is reported too: the labels wait there.
bool encerra_execucao(Execucao& execucao, platform::PrintSurface& printer);

// "A impressora ... não está instalada." when the chosen printer is not, or
// that the printing system is not answering when it lists no printer at all.
bool impressora_instalada(Execucao& execucao);

}  // namespace print_run
