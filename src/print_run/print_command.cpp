/*
 * Picks the label family the print command prints and runs that family's checks before the printer
 * is touched. Each check shows its own message and returns false, and the checks are joined with
 * && so that only the first failure is shown. The colour question is the only check that lets the
 * command go on, and only after Yes. The blank test trims blanks first, so a field of spaces
 * counts as empty everywhere.
 */
#include "print_run/print_command.h"

#include <array>

#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/text_codec.h"
#include "print_run/pack_accessory_run.h"

namespace print_run {

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

bool blank(const QString& text) { return platform::trim_blanks(text).isEmpty(); }

void stop(platform::Dialogs& dialogs, QStringView text, MessageIcon icon = MessageIcon::None) {
  dialogs.message(text.toString(), MessageButtons::Ok, icon);
}

// A filled colour asks nothing. A blank one asks a Yes/No question, and any answer other than Yes
// stops the command.
bool cor_confirmada(const QString& cor, platform::Dialogs& dialogs) {
  if (!blank(cor)) return true;
  return dialogs.message(kSemCor.toString(), MessageButtons::YesNo, MessageIcon::Question) ==
         MessageAnswer::Yes;
}

// Both logos must have loaded. If either is missing, the critical message is shown and the check
// fails.
bool logos_presentes(const FigurasCarregadas& figuras, platform::Dialogs& dialogs) {
  if (figuras.treviax && figuras.siravel) return true;
  stop(dialogs, kLogotipoNaoLocalizado, MessageIcon::Critical);
  return false;
}

// Pairs a blank test with the message and icon it shows, so each family lists its field checks in
// order.
bool preenchido(const QString& text, QStringView message, platform::Dialogs& dialogs,
                MessageIcon icon = MessageIcon::None) {
  if (!blank(text)) return true;
  stop(dialogs, message, icon);
  return false;
}

// The four tag pictures in the order they are checked.
bool figuras_da_tag(const FigurasCarregadas& figuras, const QString& program_folder,
                    platform::Dialogs& dialogs) {
  struct Figura {
    bool found;
    const char* prefix;
    const char* file;
  };
  const std::array<Figura, 4> figuras_tag = {{
      {figuras.composicao, "A imagem da Composicção não foi localizada! [", "composicao.jpg"},
      {figuras.sintetico, "A imagem do material Sintético não foi localizado! [", "sintetico.jpg"},
      {figuras.couro, "A imagem do material Couro não foi localizado! [", "couro.jpg"},
      {figuras.tecido, "A imagem do material Tecido não foi localizado! [", "tecido.jpg"},
  }};
  // Stops at the first picture that did not load, so at most one message appears. It names the
  // full path in brackets, built from the program folder and the file name, for example couro.jpg.
  for (const Figura& f : figuras_tag) {
    if (f.found) continue;
    const QString path = platform::join_path(program_folder, QString::fromLatin1(f.file));
    dialogs.message(QString::fromUtf8(f.prefix) + path + u']', MessageButtons::Ok,
                    MessageIcon::Critical);
    return false;
  }
  return true;
}

}  // namespace

Familia escolhe_familia(bool frame1_visivel, const QString& cmbtipo) {
  // With the item panel hidden, only the exact text "Pack Acessorio" picks the pack family. Any
  // other text, blank included, prints shipping boxes.
  if (!frame1_visivel)
    return cmbtipo == u"Pack Acessorio" ? Familia::PackAcessorio : Familia::Caixa;
  if (cmbtipo == u"Frente de Caixa") return Familia::Frente;
  if (cmbtipo == u"Oculta") return Familia::Oculta;
  if (cmbtipo.toUpper() == u"TAG") return Familia::Tag;
  if (cmbtipo == u"Acessório") return Familia::Acessorio;
  // An unknown type on the shown panel gives Nenhuma, which verifica_familia refuses without any
  // message.
  return Familia::Nenhuma;
}

bool verifica_codigo(bool frame1_visivel, const QString& txtcodigo, platform::Dialogs& dialogs) {
  // With the panel hidden there is no item code to check, so this check passes.
  if (!frame1_visivel) return true;
  return preenchido(txtcodigo, kCodigoInvalido, dialogs);
}

bool verifica_logos_e_item(const FigurasCarregadas& figuras, const QString& descricao,
                           platform::Dialogs& dialogs) {
  return logos_presentes(figuras, dialogs) && preenchido(descricao, kSelecioneItem, dialogs);
}

bool verifica_familia(Familia familia, const ItemVerificado& item, const FigurasCarregadas& figuras,
                      const QString& program_folder, platform::Dialogs& dialogs) {
  switch (familia) {
    case Familia::Nenhuma:
      // No family was chosen: the command ends silently.
      return false;
    case Familia::Frente:
      return cor_confirmada(item.txtcor, dialogs) && logos_presentes(figuras, dialogs) &&
             preenchido(item.txtdescricao, kSelecioneItem, dialogs);
    case Familia::Oculta:
      return cor_confirmada(item.txtcor, dialogs) &&
             preenchido(item.TXTOCULTAS, kOcultasInvalida, dialogs, MessageIcon::Exclamation);
    case Familia::Tag:
      return cor_confirmada(item.txtcor, dialogs) &&
             figuras_da_tag(figuras, program_folder, dialogs) &&
             preenchido(item.TXTOCULTAS, kTagsInvalida, dialogs, MessageIcon::Exclamation);
    case Familia::Acessorio:
      return verifica_logos_e_item(figuras, item.txtdescricao, dialogs);
    case Familia::PackAcessorio:
      // The pack description is judged after descricao_do_pack removes its line breaks, so one
      // made only of breaks is refused as blank.
      return verifica_logos_e_item(figuras, descricao_do_pack(item.txtdescricaopack), dialogs);
    case Familia::Caixa:
      // The shipping-box family reads the shipping-box panel's own fields, not the item panel's.
      return cor_confirmada(item.txtcor1, dialogs) &&
             preenchido(item.txtdescricao1, kSelecioneItem, dialogs) &&
             preenchido(item.txtcodigo1, kCodigoInvalido, dialogs);
  }
  // Reached only by a value outside the enumerators.
  return false;
}

}  // namespace print_run
