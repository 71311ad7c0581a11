/*
 * Frames every print run. inicia_execucao first calls poe_margens, which checks that the settings
 * file is readable and then lets the family's callback fill a copy of the print state. Only then
 * does prepara_impressao make the chosen printer current, refuse a resolution it cannot draw at,
 * and set the page and font. The banner letter and the optional header label follow.
 * encerra_execucao ends the document and makes the default printer current again. Every refusal
 * after a printer may have changed goes through recusa_execucao, so the default printer is
 * restored. Margins are read from the MargemOcultaZebra section and kept inside the range
 * faixas_no_papel derives from the label and the page.
 */
#include "print_run/run_frame.h"

#include <QFileInfo>
#include <cmath>

#include "settings/shared_helpers.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/job_resolution.h"
#include "platform/printers.h"
#include "platform/text_codec.h"
#include "platform/units.h"
#include "print_run/header_label.h"
#include "settings/numbers.h"
#include "settings/settings_file.h"

namespace print_run {

namespace {

const QString kSecaoMargens = QStringLiteral("MargemOcultaZebra");

// "Resolução inválida ..." naming the printer and the value it names for its
// next job, when no label can be drawn at it; the default printer is then
// current again.
bool resolucao_aceita(Execucao& execucao, const platform::PrintSurface& printer) {
  // A value means the printer named a resolution for its next job that is refused; nullopt means
  // it is accepted.
  const std::optional<QString> recusada = printer.refused_resolution();
  if (!recusada) return true;
  // Drawn at a resolution like that, the labels would print as a black block
  // or not at all, and the job would still look sent.
  recusa_execucao(
      execucao,
      QStringLiteral("Resolução inválida na impressora \"%1\": \"%2\" (aceitas de %3 a %4 dpi).")
          .arg(execucao.printers.current_printer(), *recusada,
               QString::number(platform::kMinJobDpi), QString::number(platform::kMaxJobDpi)));
  return false;
}

}  // namespace

// The default printer is selected whatever printer an earlier step made current.
void recusa_execucao(const Execucao& execucao, const QString& mensagem) {
  execucao.dialogs.message(mensagem, platform::MessageButtons::Ok,
                           platform::MessageIcon::Exclamation);
  settings::seleciona_impressora(execucao.printers, execucao.impressora_padrao);
}

// The calibration dialogs and the settings reader share this one parse.
std::optional<float> numero_de_margem(QStringView texto) { return settings::to_single(texto); }

namespace {

// To the hundredth, as a typed margin is compared with it.
float centesimos(double mm) { return static_cast<float>(std::round(mm * 100) / 100); }

// "158,75", "-40": a decimal comma and no trailing zeros.
QString mm_de_margem(float mm) {
  // Two decimals, then trailing zeros and a dangling point are cut: 158.750 gives "158,75" and
  // -40.00 gives "-40".
  QString texto = QString::number(static_cast<double>(mm), 'f', 2);
  while (texto.endsWith(u'0')) texto.chop(1);
  if (texto.endsWith(u'.')) texto.chop(1);
  return texto.replace(u'.', u',');
}

// Shared by both messages that refuse a margin that is off the stock.
QString aceitas(const FaixaMargem& faixa) {
  return QStringLiteral("(aceitas acima de %1 e abaixo de %2 mm)")
      .arg(mm_de_margem(faixa.acima_de), mm_de_margem(faixa.abaixo_de));
}

}  // namespace

FaixasMargem faixas_no_papel(const EtiquetaMm& etiqueta, const PaginaTwips& pagina) {
  // For the 40 x 45 stock, the 9000 twips of page width (6.25 in) give a column range of -40 to
  // 158.75 mm. The 2660 twips of height give a top range of -45 to about 46.92 mm.
  return {{centesimos(-etiqueta.largura), centesimos(platform::twips_to_mm(pagina.largura))},
          {centesimos(-etiqueta.altura), centesimos(platform::twips_to_mm(pagina.altura))}};
}

RecusaMargem recusa_margem(QStringView texto, const FaixaMargem& faixa) {
  const auto mm = numero_de_margem(texto);
  // Both ends are excluded: a column margin of exactly -40 or 158.75 is refused as ForaDoPapel.
  if (!mm) return RecusaMargem::NaoNumero;
  // A label wholly off the stock prints blank, and so would every label of
  // its family after it.
  if (!(*mm > faixa.acima_de && *mm < faixa.abaixo_de)) return RecusaMargem::ForaDoPapel;
  return RecusaMargem::Nenhuma;
}

QString margem_fora_do_papel(const QString& texto, const FaixaMargem& faixa) {
  // Shows the typed text with its surrounding blanks trimmed.
  return QStringLiteral("Margem fora do papel: %1 %2")
      .arg(platform::trim_blanks(texto), aceitas(faixa));
}

LeituraMargens::LeituraMargens(const QString& arquivo_ini, const QString& secao)
    : arquivo_ini_(arquivo_ini), secao_(secao), existe_(platform::file_exists(arquivo_ini)) {}

float LeituraMargens::le(QStringView chave, float padrao, const FaixaMargem& faixa) {
  // A missing file is no error: every margin takes its default.
  if (!existe_) return padrao;
  const QString valor = settings::pega_ini(arquivo_ini_, secao_, chave.toString());
  if (platform::trim_blanks(valor).isEmpty()) return padrao;
  const RecusaMargem recusa = recusa_margem(valor, faixa);
  // Nenhuma means numero_de_margem parsed the text, so the optional holds a value here.
  if (recusa == RecusaMargem::Nenhuma) return *numero_de_margem(valor);
  // Printed at the default, the labels would land where nobody calibrated
  // them, and nothing would say so.
  if (erro_.isEmpty()) {
    // Only the first refused key is named. Later refused keys still fall back to their defaults,
    // and the run is refused either way.
    const QString ini = QFileInfo(arquivo_ini_).fileName();
    erro_ = recusa == RecusaMargem::NaoNumero
                ? QStringLiteral("Margem inválida em %1: %2=%3").arg(ini, chave.toString(), valor)
                : QStringLiteral("Margem fora do papel em %1: %2=%3 %4")
                      .arg(ini, chave.toString(), platform::trim_blanks(valor), aceitas(faixa));
  }
  return padrao;
}

MargensLidas<labels::shared::TwoAcrossMargins> margens_duas_colunas(
    const QString& arquivo_ini, const ChavesMargem& chaves,
    const labels::shared::TwoAcrossMargins& padrao, const EtiquetaMm& etiqueta,
    const PaginaTwips& pagina) {
  const FaixasMargem faixas = faixas_no_papel(etiqueta, pagina);
  // One reader for all three keys, so erro names the first refused one in the order col1, col2,
  // topo.
  LeituraMargens leitura(arquivo_ini, kSecaoMargens);
  MargensLidas<labels::shared::TwoAcrossMargins> lidas;
  lidas.margens = {leitura.le(chaves.col1, padrao.col1, faixas.coluna),
                   leitura.le(chaves.col2, padrao.col2, faixas.coluna),
                   leitura.le(chaves.topo, padrao.topo, faixas.topo)};
  lidas.erro = leitura.erro();
  return lidas;
}

MargensLidas<labels::shared::TwoAcrossMargins> margens_40x45(const QString& arquivo_ini,
                                                             const ChavesMargem& chaves) {
  // The 40 x 45 stock, fixing the label size, the page and the default margins.
  return margens_duas_colunas(arquivo_ini, chaves, labels::shared::kMargens4045Padrao, kEtiqueta4045, kPagina4045);
}

platform::PrintSurface* prepara_impressao(Execucao& execucao, labels::shared::PrintState& estado,
                                          const QString& fonte_etiqueta, int largura_twips,
                                          int altura_twips) {
  // Reset before any check, so the counter is at 1 even when nothing prints.
  estado.coluna_atual = 1;
  if (!impressora_instalada(execucao)) return nullptr;
  platform::PrintSurface& printer = execucao.printers.printer();
  if (!resolucao_aceita(execucao, printer)) return nullptr;
  // A test print's own page size replaces the run's page size.
  if (const auto& teste = execucao.teste)
    printer.set_page_size_twips(teste->largura_twips, teste->altura_twips);
  else
    printer.set_page_size_twips(largura_twips, altura_twips);
  printer.set_font_name(fonte_etiqueta);
  return &printer;
}

bool configuracoes_legiveis(const Execucao& execucao) {
  const QString ilegivel = settings::mensagem_ini_ilegivel(execucao.arquivo_ini);
  if (ilegivel.isEmpty()) return true;
  recusa_execucao(execucao, ilegivel);
  return false;
}

bool poe_margens(const Execucao& execucao, labels::shared::PrintState& estado,
                 const PoeMargens& margens_do_ini) {
  if (!configuracoes_legiveis(execucao)) return false;
  // A test print's typed margins replace the settings file's. An empty callback leaves the state
  // untouched and succeeds.
  const PoeMargens& margens = execucao.teste ? execucao.teste->margens : margens_do_ini;
  if (!margens) return true;
  // The callback fills a copy, so a refused margin leaves estado exactly as it was; the copy is
  // taken only on success.
  labels::shared::PrintState com_margens = estado;
  if (const QString erro = margens(com_margens); !erro.isEmpty()) {
    // A check before the run may have made the chosen printer current.
    recusa_execucao(execucao, erro);
    return false;
  }
  estado = com_margens;
  return true;
}

bool impressora_instalada(Execucao& execucao) {
  // On failure the current printer is left as it was. answered_last_select tells a printer that is
  // not installed apart from a print system that does not answer.
  if (settings::seleciona_impressora(execucao.printers, execucao.impressora)) return true;
  // Printing on whatever printer happens to be current would send labels to
  // the wrong stock. A scheduler that is down lists no printer at all.
  execucao.dialogs.message(
      execucao.printers.answered_last_select()
          ? QStringLiteral("A impressora \"%1\" não está instalada.").arg(execucao.impressora)
          : QStringLiteral("O sistema de impressão não está respondendo."),
      platform::MessageButtons::Ok, platform::MessageIcon::Exclamation);
  return false;
}

platform::PrintSurface* inicia_execucao(Execucao& execucao, labels::shared::PrintState& estado,
                                        const QString& fonte_etiqueta, PaginaTwips pagina,
                                        const PoeMargens& margens_do_ini,
                                        const QString& cabecalho) {
  if (!poe_margens(execucao, estado, margens_do_ini)) return nullptr;
  platform::PrintSurface* printer =
      prepara_impressao(execucao, estado, fonte_etiqueta, pagina.largura, pagina.altura);
  if (!printer) return nullptr;
  // Set before the header, which is handed the same print state.
  estado.letra_bandeira = labels::shared::letra_bandeira_do_banner(execucao.banner);
  // Test prints never print a header, and an empty cabecalho prints none either.
  if (!execucao.teste && execucao.cabecalho && !cabecalho.isEmpty())
    Imprime_CabecAlho(cabecalho, *printer, estado, execucao.txtarquivo);
  // Reset again whatever the header left, so the first label starts in column 1.
  estado.coluna_atual = 1;
  return printer;
}

platform::PrintSurface* inicia_execucao_4045(Execucao& execucao, labels::shared::PrintState& estado,
                                             const QString& fonte_etiqueta,
                                             const ChavesMargem& chaves) {
  // The file is read only when poe_margens calls this callback, after the readability check and
  // never for a test print.
  const auto do_ini = [&](labels::shared::PrintState& e) {
    const auto lidas = margens_40x45(execucao.arquivo_ini, chaves);
    e.margem_fc_col1 = lidas.margens.col1;
    e.margem_fc_col2 = lidas.margens.col2;
    e.margem_fc_topo = lidas.margens.topo;
    return lidas.erro;
  };
  // "FC" is the kind of header label this stock prints.
  return inicia_execucao(execucao, estado, fonte_etiqueta, kPagina4045, do_ini,
                         QStringLiteral("FC"));
}

bool encerra_execucao(Execucao& execucao, platform::PrintSurface& printer) {
  const platform::DocumentEnd fim = printer.end_document();
  // Taken before the default printer is restored, so the messages name the job's printer.
  const QString impressora = execucao.printers.current_printer();
  settings::seleciona_impressora(execucao.printers, execucao.impressora_padrao);
  if (fim == platform::DocumentEnd::NotSent)
    execucao.dialogs.message(
        QStringLiteral("A impressora \"%1\" não recebeu as etiquetas.").arg(impressora),
        platform::MessageButtons::Ok, platform::MessageIcon::Critical);
  else if (fim == platform::DocumentEnd::WaitsInQueue)
    // Sent, but nothing comes out until someone resumes the queue.
    execucao.dialogs.message(
        QStringLiteral("A impressora \"%1\" está pausada: as etiquetas aguardam na fila dela.")
            .arg(impressora),
        platform::MessageButtons::Ok, platform::MessageIcon::Exclamation);
  // A paused queue still took the document, so only NotSent counts as failure.
  return fim != platform::DocumentEnd::NotSent;
}

}  // namespace print_run
