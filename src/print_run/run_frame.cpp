#include "print_run/run_frame.h"

#include "settings/shared_helpers.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/printers.h"
#include "print_run/header_label.h"
#include "settings/numbers.h"
#include "settings/settings_file.h"

namespace print_run {

namespace {

const QString kSecaoMargens = QStringLiteral("MargemOcultaZebra");
constexpr TwoAcrossMargins kMargensPadrao{0, 40, 3};

float margem(const QString& arquivo_ini, QStringView chave, float padrao) {
  const auto valor =
      settings::to_single(settings::pega_ini(arquivo_ini, kSecaoMargens, chave.toString()));
  return valor ? *valor : padrao;
}

}  // namespace

TwoAcrossMargins margens_duas_colunas(const QString& arquivo_ini, const ChavesMargem& chaves,
                                      const TwoAcrossMargins& padrao) {
  if (!platform::file_exists(arquivo_ini)) return padrao;
  return {margem(arquivo_ini, chaves.col1, padrao.col1), margem(arquivo_ini, chaves.col2, padrao.col2),
          margem(arquivo_ini, chaves.topo, padrao.topo)};
}

TwoAcrossMargins margens_40x45(const QString& arquivo_ini, const ChavesMargem& chaves) {
  return margens_duas_colunas(arquivo_ini, chaves, kMargensPadrao);
}

platform::PrintSurface* prepara_impressao(Execucao& execucao, PrintState& estado,
                                          const QString& fonte_etiqueta, int largura_twips,
                                          int altura_twips) {
  estado.coluna_atual = 1;
  if (!impressora_instalada(execucao)) return nullptr;
  platform::PrintSurface& printer = execucao.printers.printer();
  printer.set_page_size_twips(largura_twips, altura_twips);
  printer.set_font_name(fonte_etiqueta);
  return &printer;
}

bool impressora_instalada(Execucao& execucao) {
  if (settings::seleciona_impressora(execucao.printers, execucao.impressora)) return true;
  // Printing on whatever printer happens to be current would send labels to
  // the wrong stock.
  execucao.dialogs.message(
      QStringLiteral("A impressora \"%1\" não está instalada.").arg(execucao.impressora),
      platform::MessageButtons::Ok, platform::MessageIcon::Exclamation);
  return false;
}

platform::PrintSurface* inicia_execucao_4045(Execucao& execucao, PrintState& estado,
                                             const QString& fonte_etiqueta,
                                             const ChavesMargem& chaves) {
  platform::PrintSurface* printer = prepara_impressao(
      execucao, estado, fonte_etiqueta, kPagina4045LarguraTwips, kPagina4045AlturaTwips);
  if (!printer) return nullptr;
  const TwoAcrossMargins m = margens_40x45(execucao.arquivo_ini, chaves);
  estado.margem_fc_col1 = m.col1;
  estado.margem_fc_col2 = m.col2;
  estado.margem_fc_topo = m.topo;
  estado.letra_bandeira = letra_bandeira_do_banner(execucao.banner);
  if (execucao.cabecalho)
    Imprime_CabecAlho(QStringLiteral("FC"), *printer, estado, execucao.txtarquivo);
  estado.coluna_atual = 1;
  return printer;
}

bool encerra_execucao(Execucao& execucao, platform::PrintSurface& printer) {
  const bool ok = printer.end_doc();
  const QString impressora = execucao.printers.current_printer();
  settings::seleciona_impressora(execucao.printers, execucao.impressora_padrao);
  if (!ok)
    execucao.dialogs.message(
        QStringLiteral("A impressora \"%1\" não recebeu as etiquetas.").arg(impressora),
        platform::MessageButtons::Ok, platform::MessageIcon::Critical);
  return ok;
}

}  // namespace print_run
