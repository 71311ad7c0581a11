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

// Puts one family's margins into the print state; the message that refuses
// the run when a stored margin is refused, "" when they are in.
using PoeMargens = std::function<QString(labels::shared::PrintState&)>;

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

// How far a family's label reaches from its margins, mm: right of its column
// margin and below its top margin.
struct EtiquetaMm {
  double largura = 0, altura = 0;
};

// The 40 x 45 mm stock: one row of two labels.
inline constexpr int kPagina4045LarguraTwips = 9000, kPagina4045AlturaTwips = 2660;
inline constexpr PaginaTwips kPagina4045{kPagina4045LarguraTwips, kPagina4045AlturaTwips};
inline constexpr EtiquetaMm kEtiqueta4045{40, 45};

// The hidden and accessory stock (40 x 20 mm), the same section.
inline constexpr ChavesMargem kChavesOculta{u"Margem_oculta1", u"Margem_oculta11", u"Margem_oculta2"};

// A margin's text as a number. A decimal number with blanks around and an
// optional sign ("2,5", " -1 ", and "2.5" as a value set by hand); nullopt
// for a blank text and for any other ("2,5-", "-", "1,2,3").
std::optional<float> numero_de_margem(QStringView texto);

// Where a margin may put its label's edge, mm, both ends left out: at either
// end or past it, none of the label is on the stock. Kept to the hundredth,
// as the message shows it.
struct FaixaMargem {
  float acima_de = 0, abaixo_de = 0;
};
// The two kinds of margin of a label on its page: a column margin from the
// label's whole width left of the page to the page's width, the top margin
// from its whole height above the page to the page's height.
struct FaixasMargem {
  FaixaMargem coluna, topo;
};
FaixasMargem faixas_no_papel(const EtiquetaMm& etiqueta, const PaginaTwips& pagina);

// Why a margin's text is refused.
enum class RecusaMargem { Nenhuma, NaoNumero, ForaDoPapel };

// The one rule of the calibration dialogs' save and test print and of the
// runs' reading of the settings file: a margin is a number
// (numero_de_margem) that keeps some of its label on the stock (faixa).
RecusaMargem recusa_margem(QStringView texto, const FaixaMargem& faixa);

// "Margem fora do papel: 9999 (aceitas acima de -40 e abaixo de 158,75 mm)".
QString margem_fora_do_papel(const QString& texto, const FaixaMargem& faixa);

// The margins a run reads from one section of the settings file. A missing
// file, key or value, or a value of blanks, takes the margin's default; a
// value that recusa_margem refuses gives its default too, and erro names the
// first such key and value, which refuse the run.
class LeituraMargens {
 public:
  LeituraMargens(const QString& arquivo_ini, const QString& secao);
  float le(QStringView chave, float padrao, const FaixaMargem& faixa);
  // "Margem inválida em Torvane.ini: PackX=2,5-", "Margem fora do papel em
  // Torvane.ini: PackX=9999 (aceitas ...)"; "" when every value read is
  // taken or blank.
  const QString& erro() const { return erro_; }

 private:
  QString arquivo_ini_, secao_;
  bool existe_;
  QString erro_;
};

// Margins read for a run, or the message that refuses them.
template <typename Margens>
struct MargensLidas {
  Margens margens{};
  QString erro;  // not empty: a stored margin is refused and nothing may print
};

// Margins in mm from the settings file, by LeituraMargens, for that label
// on that page.
MargensLidas<labels::shared::TwoAcrossMargins> margens_duas_colunas(
    const QString& arquivo_ini, const ChavesMargem& chaves,
    const labels::shared::TwoAcrossMargins& padrao, const EtiquetaMm& etiqueta,
    const PaginaTwips& pagina);
// The 40 x 45 mm stock: 0, 40 and 3 by default.
MargensLidas<labels::shared::TwoAcrossMargins> margens_40x45(const QString& arquivo_ini,
                                                             const ChavesMargem& chaves);

// The start every run shares: column counter at 1, the chosen printer current,
// the stock's page (a test print's own) and the label font. nullptr after a
// message when the chosen printer is not installed (the current printer
// stays) or names a resolution no label can be drawn at (the default printer
// is current again): nothing is printed.
platform::PrintSurface* prepara_impressao(Execucao& execucao, labels::shared::PrintState& estado,
                                          const QString& fonte_etiqueta, int largura_twips,
                                          int altura_twips);

// False after the message of settings::mensagem_ini_ilegivel, with the
// default printer current again, while the settings file is there but cannot
// be read: its margins would read as the defaults. Runs and test prints alike.
bool configuracoes_legiveis(const Execucao& execucao);

// The family's margins into the print state, once configuracoes_legiveis: a
// test print's typed ones, a run's read by margens_do_ini. A stored margin
// that is refused is shown, the print state is left as it was and the
// default printer is current again: false, and nothing may print. Called
// before the page is set up.
bool poe_margens(const Execucao& execucao, labels::shared::PrintState& estado,
                 const PoeMargens& margens_do_ini);

// Start of a run or a test print: the margins (poe_margens), prepara_impressao,
// the banner letter, for a run the header label of that kind when asked for
// ("" prints none), and the column counter at 1 again.
platform::PrintSurface* inicia_execucao(Execucao& execucao, labels::shared::PrintState& estado,
                                        const QString& fonte_etiqueta, PaginaTwips pagina,
                                        const PoeMargens& margens_do_ini,
                                        const QString& cabecalho);

// Start of a run on the 40 x 45 mm stock: the family's margins into the
// box-front margins, the chosen printer current, its page, the label font,
// the banner letter, the header label when asked for, and the column counter
// at 1. nullptr after a message when a stored margin is refused or the
// chosen printer is not installed: nothing is printed.
platform::PrintSurface* inicia_execucao_4045(Execucao& execucao, labels::shared::PrintState& estado,
                                             const QString& fonte_etiqueta,
                                             const ChavesMargem& chaves);

// Sends the document and makes the default printer current again. A document
// the printer did not take is reported; false then. A paused queue that took
// it is reported too: the labels wait there.
bool encerra_execucao(Execucao& execucao, platform::PrintSurface& printer);

// Refuses a run before anything prints: the message (exclamation icon), and
// the default printer current again.
void recusa_execucao(const Execucao& execucao, const QString& mensagem);

// "A impressora ... não está instalada." when the chosen printer is not, or
// that the printing system is not answering when it lists no printer at all.
bool impressora_instalada(Execucao& execucao);

}  // namespace print_run
