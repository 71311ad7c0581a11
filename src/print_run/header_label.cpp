#include "print_run/header_label.h"

#include "platform/print_surface.h"

namespace print_run {

namespace {

const QString kFonteCabecalho = QStringLiteral("Franklin Gothic Medium");
const QString kPedido = QStringLiteral("Pedido: ");

constexpr double kTopoMm = 6;
// On the tall stock the number goes one line below "Pedido: ", as on the tag
// header: beside it, 3 mm in, it would overlap the label.
constexpr double kLinhaNumeroFcMm = kTopoMm + 6;

void set_font(platform::PrintSurface& printer, double size_pt) {
  printer.set_font_name(kFonteCabecalho);
  printer.set_font_bold(true);
  printer.set_font_size(size_pt);
}

}  // namespace

void Imprime_CabecAlho(const QString& M_TIPO, platform::PrintSurface& printer,
                       const labels::shared::PrintState& estado, const QString& txtarquivo) {
  const QString forma = M_TIPO.toUpper();
  if (forma == QLatin1String("OCULTA")) {
    set_font(printer, 10);
    printer.print_text_at(estado.margem_oculta_col1 + 3, kTopoMm, kPedido + txtarquivo);
    printer.print_text_at(estado.margem_oculta_col2 + 6, kTopoMm, kPedido + txtarquivo);
    printer.new_page();
  } else if (forma == QLatin1String("FC")) {
    set_font(printer, 12);
    printer.print_text_at(estado.margem_fc_col1 + 3, kTopoMm, kPedido);
    printer.print_text_at(estado.margem_fc_col1 + 6, kLinhaNumeroFcMm, txtarquivo);
    printer.print_text_at(estado.margem_fc_col2 + 3, kTopoMm, kPedido);
    printer.print_text_at(estado.margem_fc_col2 + 6, kLinhaNumeroFcMm, txtarquivo);
    printer.new_page();
  }
}

}  // namespace print_run
