#pragma once
// The program-wide print state the print runs fill and the label layouts read,
// and the two-across page protocol they keep between them.
#include <QString>
#include <cstdint>
#include <optional>

namespace platform {
class PrintSurface;
}

namespace labels::shared {

// Every number starts at 0 and the banner letter empty; nothing resets the
// state between runs. The label font name `fonte_etiqueta` and `fator_correcao`
// stay with the main window, which hands them to the layouts.
struct PrintState {
  // Column of the next label: 1 = left, any other value = right.
  std::int16_t coluna_atual = 0;

  // 40 x 45 mm box-front and pack-accessory stock, mm.
  float margem_fc_col1 = 0, margem_fc_col2 = 0, margem_fc_topo = 0;
  // 40 x 20 mm hidden and accessory stock, mm.
  float margem_oculta_col1 = 0, margem_oculta_col2 = 0, margem_oculta_topo = 0;
  // Shipping-box label offsets and the origin its layout derives from them, mm.
  float margem_pack_x = 0, margem_pack_y = 0;
  float origem_x = 0, origem_y = 0;
  // Tag text and pictogram blocks, mm.
  float margem_sup_tag = 0, margem_sup_picto = 0;
  float margem_col1_tag = 0, margem_col2_tag = 0;
  float margem_col1_picto = 0, margem_col2_picto = 0;

  // "S" selects the brand form of a label, anything else the retail banner.
  QString letra_bandeira;

  bool operator==(const PrintState&) const = default;
};

// The banner letter from the caption of the order's banner; nullopt when the
// caption cannot be read.
QString letra_bandeira_do_banner(const std::optional<QString>& caption);

// Top-left corner of a label, mm.
struct LabelOrigin {
  float x_mm = 0;
  float y_mm = 0;
};

// The margins of one two-across family.
struct TwoAcrossMargins {
  float col1 = 0, col2 = 0, topo = 0;
};

// The 40 x 45 mm stock's margins when the settings give none.
inline constexpr TwoAcrossMargins kMargens4045Padrao{0, 40, 3};

// Origin of the next label from the column counter.
LabelOrigin origem_da_etiqueta(std::int16_t coluna_atual, const TwoAcrossMargins& margens);

// One more label placed. The counter is 16-bit: past 32767 it raises the
// overflow error, as the runtime would.
void avanca_coluna(std::int16_t& coluna_atual);

// After a label: at column 3 or more the row is full, so the counter returns
// to 1 and a new page starts.
void fecha_etiqueta(std::int16_t& coluna_atual, platform::PrintSurface& printer);

// The protocol of the layouts that advance the counter before drawing: m_qte
// labels (none when below 1), each drawn by draw_label(origin) after its origin
// is taken and the counter advanced, the page advance after each. An exception
// from draw_label ends the loop with the counter as advanced and no page
// advance for that label.
template <typename DrawLabel>
void imprime_duas_colunas(std::int16_t m_qte, std::int16_t& coluna_atual,
                          const TwoAcrossMargins& margens, platform::PrintSurface& printer,
                          DrawLabel&& draw_label) {
  for (int label = 1; label <= m_qte; ++label) {
    const LabelOrigin origin = origem_da_etiqueta(coluna_atual, margens);
    avanca_coluna(coluna_atual);
    draw_label(origin);
    fecha_etiqueta(coluna_atual, printer);
  }
}

}  // namespace labels::shared
