#pragma once
// What every print run does around its labels: make the chosen printer
// current, set up the stock's page and the margins, print the order header,
// and at the end send the document and make the default printer current again.
#include <QString>
#include <QStringView>
#include <optional>

#include "print_run/print_state.h"

namespace platform {
class PrinterSystem;
class PrintSurface;
class Dialogs;
}  // namespace platform

namespace print_run {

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
};

// The settings keys (section "MargemOcultaZebra") of one family's margins.
struct ChavesMargem {
  QStringView col1, col2, topo;
};
inline constexpr ChavesMargem kChavesFrente{u"Mx4045_1", u"Mx4045_2", u"Mx4045"};
inline constexpr ChavesMargem kChavesPackAcessorio{u"Mx4045_1a", u"Mx4045_2a", u"Mx4045a"};

// The 40 x 45 mm stock: one row of two labels.
inline constexpr int kPagina4045LarguraTwips = 9000, kPagina4045AlturaTwips = 2660;

// The hidden and accessory stock (40 x 20 mm), the same section.
inline constexpr ChavesMargem kChavesOculta{u"Margem_oculta1", u"Margem_oculta11", u"Margem_oculta2"};

// Margins in mm from the settings file; padrao for a missing file and for
// each key that gives no number.
TwoAcrossMargins margens_duas_colunas(const QString& arquivo_ini, const ChavesMargem& chaves,
                                      const TwoAcrossMargins& padrao);
// The 40 x 45 mm stock: 0, 40 and 3 by default.
TwoAcrossMargins margens_40x45(const QString& arquivo_ini, const ChavesMargem& chaves);

// The start every run shares: column counter at 1, the chosen printer current,
// the stock's page and the label font. nullptr after a message when the chosen
// printer is not installed: nothing is printed and the current printer stays.
platform::PrintSurface* prepara_impressao(Execucao& execucao, PrintState& estado,
                                          const QString& fonte_etiqueta, int largura_twips,
                                          int altura_twips);

// Start of a run on the 40 x 45 mm stock: the chosen printer current, its page,
// the family's margins into the box-front margins, the label font, the banner
// letter, the header label when asked for, and the column counter at 1.
// nullptr after a message when the chosen printer is not installed: nothing is
// printed and the current printer stays as it was.
platform::PrintSurface* inicia_execucao_4045(Execucao& execucao, PrintState& estado,
                                             const QString& fonte_etiqueta,
                                             const ChavesMargem& chaves);

// Sends the document and makes the default printer current again. A document
// the printer did not take is reported; false then.
bool encerra_execucao(Execucao& execucao, platform::PrintSurface& printer);

// "A impressora ... não está instalada." when the chosen printer is not.
bool impressora_instalada(Execucao& execucao);

}  // namespace print_run
