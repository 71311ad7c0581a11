/*
 * Tests the dispatch and checks that come before a label prints. escolhe_familia picks a label
 * family from whether the item panel is shown and from the label type text. verifica_codigo
 * refuses a blank code, and verifica_familia runs a family's checks in a fixed order, stopping at
 * the first failure. ScriptedDialogs records every dialog shown and hands back the scripted
 * answers, so each case checks both the returned verdict and the exact text, icon and buttons.
 * Each case starts from a complete item with every picture loaded and spoils one or two things.
 */
#include <gtest/gtest.h>

#include "print_run/print_command.h"
#include "support/doubles.h"

using namespace print_run;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;
using testing_support::ScriptedDialogs;

namespace {

// Matching is exact except for "Tag": "tAg" still maps to Tag, while the lowercase "frente de
// caixa" and the unaccented "Acessorio" fall to Nenhuma. With the item panel shown, "Pack
// Acessorio" is Nenhuma. With the panel hidden, only the exact "Pack Acessorio" is PackAcessorio,
// and every other text, lowercase pack included, becomes Caixa.
TEST(Dispatch, FamilyByItemPanelAndLabelType) {
  const struct {
    bool frame1;
    const char* tipo;
    Familia familia;
  } cases[] = {
      {true, "Frente de Caixa", Familia::Frente},
      {true, "Oculta", Familia::Oculta},
      {true, "Tag", Familia::Tag},
      {true, "tAg", Familia::Tag},
      {true, "Acessório", Familia::Acessorio},
      {true, "Acessorio", Familia::Nenhuma},
      {true, "frente de caixa", Familia::Nenhuma},
      {true, "Corrugado", Familia::Nenhuma},
      {true, "Pack Acessorio", Familia::Nenhuma},
      {false, "Pack Acessorio", Familia::PackAcessorio},
      {false, "pack acessorio", Familia::Caixa},
      {false, "Frente de Caixa", Familia::Caixa},
      {false, "Corrugado", Familia::Caixa},
  };
  for (const auto& c : cases) {
    // Tags each failure with the label type, so the failing table row can be identified.
    SCOPED_TRACE(c.tipo);
    EXPECT_EQ(escolhe_familia(c.frame1, QString::fromUtf8(c.tipo)), c.familia);
  }
}

// "  " counts as blank once trimmed, while " X1 " passes. With the panel hidden even an empty code
// passes and shows nothing, so the dialog count stays at one.
TEST(Dispatch, BlankCodeIsRefusedOnlyWhileTheItemPanelIsShown) {
  ScriptedDialogs dialogs;
  EXPECT_FALSE(verifica_codigo(true, "  ", dialogs));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8("Código Inválido"));
  EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::None);
  EXPECT_TRUE(verifica_codigo(true, " X1 ", dialogs));
  EXPECT_TRUE(verifica_codigo(false, "", dialogs));
  EXPECT_EQ(dialogs.shown.size(), 1u);
}

// A complete item: every check passes.
ItemVerificado completo() {
  return {"ABC", "PRETO", "BOTA", "4", "MOCHILA", "AZUL", "CAIXA", "X9"};
}
// Every picture flag is set, so no missing-picture check fails unless a case clears one.
FigurasCarregadas todas() { return {true, true, true, true, true, true}; }

// One check scenario: the family under test, a spoiling step applied to a fresh complete item and
// picture set, and the single dialog it must cause.
struct Caso {
  const char* nome;
  Familia familia;
  // Takes both objects by reference, so one case can spoil item fields and picture flags together
  // and show which check comes first.
  std::function<void(ItemVerificado&, FigurasCarregadas&)> estraga;
  QString mensagem;  // empty: the run goes on
  MessageIcon icone = MessageIcon::None;
};

// The cases that spoil two things pin the order: colour before logo, logo before description,
// composition before leather, and leather before fabric. Exactly one dialog is expected each time,
// so a run stops at its first failing check.
TEST(FamilyChecks, FirstFailingCheckShowsItsMessageInOrder) {
  // Folder placed in the missing-picture messages, as in "/opt/etiquetas/couro.jpg".
  const QString pasta = "/opt/etiquetas";
  const QString cor = QString::fromUtf8("O Item está sem COR!, Imprimir mesmo assim");
  const QString logo = QString::fromUtf8("O Arquivo do Logotipo não foi localizado");
  const QString item = "Selecione o Item que deseja Imprimir";
  const QString ocultas = QString::fromUtf8("Quantidade de Etiquetas Ocultas - Inválida");
  const QString tags = QString::fromUtf8("Quantidade de Tags - Inválida");
  const QString couro = QString::fromUtf8(
      "A imagem do material Couro não foi localizado! [/opt/etiquetas/couro.jpg]");
  // Acessorio asks no colour question, Oculta needs no logo pictures, and PackAcessorio reads
  // txtdescricaopack but ignores txtdescricao and txtcor. Caixa checks the fields of its own
  // panel: txtcor1, txtdescricao1 and txtcodigo1.
  const std::vector<Caso> casos = {
      {"frente ok", Familia::Frente, [](auto&, auto&) {}, {}},
      {"frente: colour before logo", Familia::Frente,
       [](auto& i, auto& f) { i.txtcor = " "; f.siravel = false; }, cor, MessageIcon::Question},
      {"frente: logo before description", Familia::Frente,
       [](auto& i, auto& f) { f.treviax = false; i.txtdescricao = ""; }, logo,
       MessageIcon::Critical},
      {"frente: description", Familia::Frente, [](auto& i, auto&) { i.txtdescricao = "  "; }, item},
      {"oculta: quantity", Familia::Oculta, [](auto& i, auto&) { i.TXTOCULTAS = ""; }, ocultas,
       MessageIcon::Exclamation},
      {"oculta: logos not needed", Familia::Oculta,
       [](auto&, auto& f) { f.treviax = f.siravel = false; }, {}},
      {"tag: leather before fabric", Familia::Tag,
       [](auto&, auto& f) { f.couro = f.tecido = false; }, couro, MessageIcon::Critical},
      {"tag: composition first", Familia::Tag,
       [](auto& i, auto& f) { f.composicao = f.couro = false; i.TXTOCULTAS = ""; },
       QString::fromUtf8(
           "A imagem da Composicção não foi localizada! [/opt/etiquetas/composicao.jpg]"),
       MessageIcon::Critical},
      {"tag: quantity", Familia::Tag, [](auto& i, auto&) { i.TXTOCULTAS = " "; }, tags,
       MessageIcon::Exclamation},
      {"acessorio: no colour question", Familia::Acessorio,
       [](auto& i, auto&) { i.txtcor = ""; }, {}},
      {"acessorio: logo", Familia::Acessorio, [](auto&, auto& f) { f.siravel = false; }, logo,
       MessageIcon::Critical},
      {"pack: description of the panel", Familia::PackAcessorio,
       [](auto& i, auto&) { i.txtdescricaopack = ""; i.txtdescricao = "X"; }, item},
      {"pack: item description not read", Familia::PackAcessorio,
       [](auto& i, auto&) { i.txtdescricao = ""; i.txtcor = ""; }, {}},
      {"caixa: colour of its panel", Familia::Caixa, [](auto& i, auto&) { i.txtcor1 = ""; }, cor,
       MessageIcon::Question},
      {"caixa: description before code", Familia::Caixa,
       [](auto& i, auto&) { i.txtdescricao1 = ""; i.txtcodigo1 = ""; }, item},
      {"caixa: code", Familia::Caixa, [](auto& i, auto&) { i.txtcodigo1 = " "; },
       QString::fromUtf8("Código Inválido")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    ItemVerificado i = completo();
    FigurasCarregadas f = todas();
    c.estraga(i, f);
    ScriptedDialogs dialogs;
    // No answers the colour question, so that question stops the run; cases that never ask it
    // leave the answer unused.
    dialogs.answers = {MessageAnswer::No};
    const bool segue = verifica_familia(c.familia, i, f, pasta, dialogs);
    // The verdict is true exactly when the case expects no message.
    EXPECT_EQ(segue, c.mensagem.isEmpty());
    if (c.mensagem.isEmpty()) {
      EXPECT_TRUE(dialogs.shown.empty());
      continue;
    }
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, c.mensagem);
    EXPECT_EQ(dialogs.shown[0].icon, c.icone);
    // Only the Question icon comes with Yes/No buttons; every other message here is an Ok box.
    EXPECT_EQ(dialogs.shown[0].buttons,
              c.icone == MessageIcon::Question ? MessageButtons::YesNo : MessageButtons::Ok);
  }
}

// The pack label prints its description without line breaks: one that holds
// nothing else would print a label without description. It is refused as a
// blank one is, before anything prints.
TEST(FamilyChecks, APackDescriptionBlankWithoutItsLineBreaksIsRefusedAsBlank) {
  // Refused rows hold nothing but CR, LF and blanks. Any other character, even a single dot, lets
  // the description through.
  const struct {
    const char* nome;
    QString descricao;
    bool recusada;
  } casos[] = {
      {"CR LF", "\r\n", true},
      {"LF", "\n", true},
      {"CR", "\r", true},
      {"breaks and blanks", " \r\n \n\r ", true},
      {"words joined across a break", "CADARCO\r\nPRETO", false},
      {"a word after the breaks", "\r\n\r\nX", false},
      {"a dot", "\n.\n", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    ItemVerificado i = completo();
    i.txtdescricaopack = c.descricao;
    ScriptedDialogs dialogs;
    // Every picture is present and the rest of the item is complete, so only the pack description
    // decides the verdict.
    EXPECT_EQ(verifica_familia(Familia::PackAcessorio, i, todas(), "/p", dialogs), !c.recusada);
    if (!c.recusada) {
      EXPECT_TRUE(dialogs.shown.empty());
      continue;
    }
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // The refusal reuses the ordinary item-selection message, with no icon and an Ok button.
    EXPECT_EQ(dialogs.shown[0].text, "Selecione o Item que deseja Imprimir");
    EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::None);
    EXPECT_EQ(dialogs.shown[0].buttons, MessageButtons::Ok);
  }
}

// Yes lets the run go past the missing colour. In the first run it then stops at the missing logo,
// so two dialogs appear and the verdict is false. In the second run the logo is present, so the
// colour question is the only stop and the run succeeds.
TEST(FamilyChecks, YesToTheColourQuestionGoesOnToTheNextCheck) {
  ItemVerificado i = completo();
  i.txtcor = "";
  FigurasCarregadas f = todas();
  f.treviax = false;
  ScriptedDialogs dialogs;
  dialogs.answers = {MessageAnswer::Yes};
  EXPECT_FALSE(verifica_familia(Familia::Frente, i, f, "/p", dialogs));
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[1].text, QString::fromUtf8("O Arquivo do Logotipo não foi localizado"));

  f.treviax = true;
  // Yes is scripted again for the second run.
  dialogs.answers = {MessageAnswer::Yes};
  EXPECT_TRUE(verifica_familia(Familia::Frente, i, f, "/p", dialogs));
}

// Nenhuma returns false without any dialog, so an unmatched label type ends the run silently.
TEST(FamilyChecks, AnOtherLabelTypePrintsNothingAndSaysNothing) {
  ScriptedDialogs dialogs;
  EXPECT_FALSE(verifica_familia(Familia::Nenhuma, completo(), todas(), "/p", dialogs));
  EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
