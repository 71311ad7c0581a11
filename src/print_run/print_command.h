#pragma once
// The print command's choice of label family and the checks each family makes
// before it touches the printer.
#include <QString>
#include <QStringView>

namespace platform {
class Dialogs;
}

namespace print_run {

enum class Familia { Nenhuma, Frente, Oculta, Tag, Acessorio, PackAcessorio, Caixa };

// The family the command prints: the item panel tells the box-front, hidden,
// tag and accessory orders from the shipping-box and pack-accessory ones, the
// label type the rest. Exact comparisons, except the tag's (any case).
Familia escolhe_familia(bool frame1_visivel, const QString& cmbtipo);

// The main-window values the checks read.
struct ItemVerificado {
  QString txtcodigo, txtcor, txtdescricao, TXTOCULTAS;  // item panel
  QString txtdescricaopack;                             // pack-accessory panel
  QString txtcor1, txtdescricao1, txtcodigo1;           // shipping-box panel
};

// Which start-up pictures were loaded.
struct FigurasCarregadas {
  bool treviax = false, siravel = false;  // the two logos
  bool composicao = false, sintetico = false, couro = false, tecido = false;
};

// The item-panel code check that comes before any family's own: false after
// "Código Inválido" when the panel is shown and the code is blank.
bool verifica_codigo(bool frame1_visivel, const QString& txtcodigo, platform::Dialogs& dialogs);

// The family's checks in their order; the first that fails shows its message
// and the command ends (false). The colour question goes on with Yes.
bool verifica_familia(Familia familia, const ItemVerificado& item, const FigurasCarregadas& figuras,
                      const QString& program_folder, platform::Dialogs& dialogs);

// The checks of the labels that carry a logo: both logos loaded ("O Arquivo
// do Logotipo não foi localizado"), then an item chosen ("Selecione o Item que
// deseja Imprimir"), descricao being the item's description.
bool verifica_logos_e_item(const FigurasCarregadas& figuras, const QString& descricao,
                           platform::Dialogs& dialogs);

inline constexpr QStringView kCodigoInvalido = u"Código Inválido";
inline constexpr QStringView kSemCor = u"O Item está sem COR!, Imprimir mesmo assim";
inline constexpr QStringView kLogotipoNaoLocalizado = u"O Arquivo do Logotipo não foi localizado";
inline constexpr QStringView kSelecioneItem = u"Selecione o Item que deseja Imprimir";
inline constexpr QStringView kOcultasInvalida = u"Quantidade de Etiquetas Ocultas - Inválida";
inline constexpr QStringView kTagsInvalida = u"Quantidade de Tags - Inválida";
inline constexpr QStringView kCodigoMaster = u"Erro - 1012 - Código Master - Contate Suporte ";

}  // namespace print_run
