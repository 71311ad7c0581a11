#pragma once
// The shipping-box run: one page per box volume from the first to the last
// volume chosen, on the 9000 x 7900 twips stock, through one call of the
// shipping-box label; no header label and no column counter.
#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>

#include "labels/shipping/shipping.h"
#include "labels/shared/print_state.h"
#include "print_run/run_frame.h"

namespace print_run {

inline constexpr int kPaginaCaixaLarguraTwips = 9000, kPaginaCaixaAlturaTwips = 7900;
// The shipping-box label, 100 x 140 mm.
inline constexpr EtiquetaMm kEtiquetaCaixa{100, 140};

// The shipping-box panel as the window shows it.
struct ItemCaixaJanela {
  labels::shipping::ItemCaixa item;
  QString txtcor1, txtean, txttotgrade;
  QString cmb_vol1, cmb_vol2;  // the volumes chosen
  QString txtvolume;           // the volume text the pickers were filled from
};

struct FaixaCaixas {
  std::int16_t inicio = 0, fim = 0;
};

// The volumes chosen: a last volume below the first, or a last picker that
// shows no number, prints the first alone; nullopt when the first shows no
// volume number (none, or 0).
std::optional<FaixaCaixas> faixa_de_caixas(const QString& cmb_vol1, const QString& cmb_vol2);

struct MargensCaixa {
  float x = 3, y = 3;
};
// "PackX" and "PackY" of the settings file for the run's page; 3 mm for a
// missing file and for a key that is missing or blank.
MargensLidas<MargensCaixa> margens_caixa(const QString& arquivo_ini);

// What the shipping-box label uses and writes back besides the page.
struct PecasCaixa {
  labels::shared::PrintState& estado;
  QString& fonte_etiqueta;
  QString& txtbarra;
  QString& txtdepartamento;
  QImage& pictqrcode;
  bool& imprime_qrcode;
  QString lbljava;
  QString program_folder;
  int tempo_gerador_ms = labels::shipping::kTempoGeradorMs;
};

// The run after the checks: page, offsets, label font, banner letter, the
// label for the volume range, the document's end. A first picker without a
// volume is refused with the range message of the order's load, before
// anything starts. False when nothing could be printed or the printer did not
// take the document.
bool imprime_caixa(Execucao& execucao, PecasCaixa& pecas, const ItemCaixaJanela& janela);

}  // namespace print_run
