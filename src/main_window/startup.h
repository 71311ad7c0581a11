#pragma once
// The decisions of start-up that need no window.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace main_window {

// The printer list with the default printer's entry chosen, the first entry
// when there is no default or it is not listed; -1 when there is no printer.
struct PrinterChoice {
  QStringList names;
  int selected = -1;
};
PrinterChoice escolhe_impressoras(const QStringList& installed,
                                  const std::optional<QString>& default_name);

// The logos and pictograms of the program folder, in the order of the message.
struct StartupPicture {
  const char* file;
  const char* entry;  // how the missing-files message names it
};
inline constexpr std::array<StartupPicture, 6> kStartupPictures = {{
    {"treviax.jpg", " TreviaX.jpg"},
    {"composicao.jpg", " Composicao.jpg"},
    {"couro.jpg", " Couro.jpg"},
    {"sintetico.jpg", " Sintetico.jpg"},
    {"tecido.jpg", " Tecido.jpg"},
    {"siravel.jpg", " Siravel.jpg"},
}};

// The one message naming the missing pictures; empty when none is missing.
QString mensagem_arquivos_faltando(const QStringList& missing_entries);

inline const QString kTituloPrograma = QStringLiteral("Etiquetas Siravel");
// "Etiquetas Siravel [Versão: 3.1.7]"
QString titulo_com_versao(const QString& title, const QString& version);

// The EAN-13 width factor from the settings text. The picture is
// 128 x factor pixels wide and its modules stand at x = 11 to 105, so a
// factor under 106/128 cuts the symbol off; pasted into its 35 mm box, a
// factor over 35 / (128 x 0.125 mm) makes modules thinner than one dot of a
// 203 dpi printer. Outside that range, and for text that is no number, 1.1 stays.
float le_fator_correcao(const QString& text);
inline constexpr float kFatorCorrecaoPadrao = 1.1f;
inline constexpr double kFatorCorrecaoMinimo = 106.0 / 128.0;
inline constexpr double kFatorCorrecaoMaximo = 35.0 / (128.0 * 0.125);

// The fonts the labels need, in the order of the warning.
inline const QStringList kFontesNecessarias = {"Estrangelo Edessa", "Franklin Gothic Medium",
                                               "Calibri", "Malgun Gothic Semilight"};
// The font warning for the current printer's fonts; empty when nothing is
// missing or the list could not be read.
QString verifica_fontes_mensagem(const std::optional<QStringList>& printer_fonts);

inline const QString kFonteInicial = QStringLiteral("Estrangelo Edessa");

}  // namespace main_window
