// Loading and saving the margins of the calibration dialogs against the
// settings file, and their margin boxes.
#include "calibration/dialogos.h"
#include "calibration/frm_calibra_tag.h"
#include "calibration/frm_margens_cx_zpl45.h"
#include "calibration/frm_margens_oculta_zpl2.h"
#include "calibration/frm_margens_pack_zpl.h"
#include "calibration_fixture.h"

namespace {

using namespace calibration_test;
using calibration::FrmCalibraTag;
using calibration::FrmMargensCxZPL45;
using calibration::FrmMargensOcultaZPL2;
using calibration::FrmMargensPackZPL;

// What a settings file holds before the dialog opens.
enum class Ini { Missing, CreatedAtStartUp, Written };

class MarginDialogs : public Calibration {
 protected:
  void prepare(Ini state, const QByteArray& margins = {}) {
    QFile::remove(ini());
    if (state == Ini::CreatedAtStartUp) settings::gera_ini_base(f.folder.path());
    if (state == Ini::Written) f.folder.write("Torvane.ini", "[MargemOcultaZebra]\r\n" + margins);
  }
  template <typename Dialogo>
  Dialogo* open(const QString& type, const QString& name) {
    w().cmbtipo->setCurrentText(type);
    return calibration::mostra_dialogo<Dialogo>(w(), name);
  }
  static QStringList texts(std::initializer_list<QLineEdit*> boxes) {
    QStringList out;
    for (QLineEdit* b : boxes) out << b->text();
    return out;
  }
};

struct LoadCase {
  const char* type;
  Ini ini;
  QByteArray margins;
  QStringList shown;
};

TEST_F(MarginDialogs, BoxFrontAndPackAccessoryLoadTheirOwnKeysOrTheDefaults) {
  const LoadCase cases[] = {
      {"Frente de Caixa", Ini::Missing, {}, {"0", "40", "3"}},
      {"Pack Acessorio", Ini::Missing, {}, {"0", "40", "3"}},
      {"Frente de Caixa", Ini::CreatedAtStartUp, {}, {"0", "40", "2,2"}},
      {"Pack Acessorio", Ini::CreatedAtStartUp, {}, {"0", "40", "3"}},
      {"Pack Acessorio", Ini::Written, "Mx4045_1a=1,5\r\nMx4045_2a=   \r\nMx4045a=2\r\n",
       {"1,5", "40", "2"}},
      {"Frente de Caixa", Ini::Written, "Mx4045_1=\r\nMx4045_2=41,25\r\nMx4045_1a=9\r\n",
       {"0", "41,25", "3"}},
  };
  for (const LoadCase& c : cases) {
    prepare(c.ini, c.margins);
    auto* d = open<FrmMargensCxZPL45>(c.type, "FrmMargensCxZPL45");
    EXPECT_EQ(texts({d->txtmargem1, d->txtmargem2, d->txtmargemsuperior}), c.shown) << c.type;
    EXPECT_EQ(d->windowTitle(), QString("Calibrar Margens - Etiqueta %1 - ZPL").arg(c.type));
    EXPECT_EQ(d->focusWidget(), d->txtmargem1);
    d->cmd_exit->click();
  }
}

TEST_F(MarginDialogs, HiddenAndShippingBoxLoadTheirKeysOrTheDefaults) {
  const LoadCase cases[] = {
      {"Oculta", Ini::Missing, {}, {"3", "45", "3", "3", "3"}},
      {"Oculta", Ini::CreatedAtStartUp, {}, {"0", "40", "2,2", "2,2", "2,1"}},
      {"Oculta", Ini::Written, "Margem_oculta11=  \r\nMargem_oculta2=1,5\r\nPackX=\r\nPackY=4\r\n",
       {"3", "45", "1,5", "3", "4"}},
  };
  for (const LoadCase& c : cases) {
    prepare(c.ini, c.margins);
    auto* oculta = open<FrmMargensOcultaZPL2>(c.type, "FrmMargensOcultaZPL2");
    auto* pack = open<FrmMargensPackZPL>("Corrugado", "FrmMargensPackZPL");
    EXPECT_EQ(texts({oculta->txtmargem1, oculta->txtmargem2, oculta->txtmargemsuperior,
                     pack->txtmargem1, pack->txtmargemsuperior}),
              c.shown);
    oculta->cmd_exit->click();
    pack->cmd_exit->click();
  }
}

struct SaveCase {
  QStringList typed;
  QStringList written;
};

TEST_F(MarginDialogs, SavingWritesWhatIsTypedOrTheDefaultForABlankBoxAndCloses) {
  const SaveCase cases[] = {
      {{"2,5", "41", "1"}, {"2,5", "41", "1"}},
      {{"", "  ", ""}, {"0", "40", "3"}},
      {{"1,", "-2", "0,5"}, {"1,", "-2", "0,5"}},
  };
  for (const SaveCase& c : cases) {
    prepare(Ini::Missing);
    auto* d = open<FrmMargensCxZPL45>("Pack Acessorio", "FrmMargensCxZPL45");
    QPointer<QWidget> alive = d;
    d->txtmargem1->setText(c.typed[0]);
    d->txtmargem2->setText(c.typed[1]);
    d->txtmargemsuperior->setText(c.typed[2]);
    d->cmd_gravar->click();
    EXPECT_TRUE(closed(alive));
    EXPECT_EQ((QStringList{key("MargemOcultaZebra", "Mx4045_1a"), key("MargemOcultaZebra", "Mx4045_2a"),
                           key("MargemOcultaZebra", "Mx4045a")}),
              c.written);
    EXPECT_EQ(key("MargemOcultaZebra", "Mx4045_1"), "(missing)");
  }
  // The hidden labels' and the shipping box's keys, with their own defaults.
  prepare(Ini::Missing);
  auto* oculta = open<FrmMargensOcultaZPL2>("Oculta", "FrmMargensOcultaZPL2");
  oculta->txtmargem1->clear();
  oculta->txtmargem2->clear();
  oculta->txtmargemsuperior->setText("2,2");
  oculta->cmd_gravar->click();
  auto* pack = open<FrmMargensPackZPL>("Corrugado", "FrmMargensPackZPL");
  pack->txtmargem1->setText("1,5");
  pack->txtmargemsuperior->setText(" ");
  pack->cmd_gravar->click();
  EXPECT_EQ(f.folder.read("Torvane.ini"),
            "[MargemOcultaZebra]\r\nMargem_oculta1=3\r\nMargem_oculta11=45\r\nMargem_oculta2=2,2\r\n"
            "PackX=1,5\r\nPackY=3\r\n");
}

TEST_F(MarginDialogs, SairClosesWithoutSaving) {
  prepare(Ini::Missing);
  auto* d = open<FrmMargensPackZPL>("Corrugado", "FrmMargensPackZPL");
  QPointer<QWidget> alive = d;
  d->txtmargem1->setText("9");
  d->cmd_exit->click();
  EXPECT_TRUE(closed(alive));
  EXPECT_FALSE(QFile::exists(ini()));
}

TEST_F(MarginDialogs, TheFamilyIsFixedWhenTheDialogOpens) {
  prepare(Ini::Missing);
  auto* caixa = open<FrmMargensCxZPL45>("Frente de Caixa", "FrmMargensCxZPL45");
  auto* oculta = open<FrmMargensOcultaZPL2>(QString::fromUtf8("Acessório"), "FrmMargensOcultaZPL2");
  EXPECT_FALSE(caixa->pack_acessorio());
  EXPECT_FALSE(oculta->oculta());
  // The operator moves on to another type on the main window, then saves.
  w().cmbtipo->setCurrentText("Tag");
  caixa->txtmargem1->setText("5");
  caixa->cmd_gravar->click();
  EXPECT_EQ(key("MargemOcultaZebra", "Mx4045_1"), "5");
  EXPECT_EQ(key("MargemOcultaZebra", "Mx4045_1a"), "(missing)");
}

TEST_F(MarginDialogs, ASettingsFileThatCannotBeWrittenIsReportedAndTheDialogStays) {
  prepare(Ini::Missing);
  auto* d = open<FrmMargensOcultaZPL2>("Oculta", "FrmMargensOcultaZPL2");
  auto* tag = open<FrmCalibraTag>("Tag", "FrmCalibraTag");
  make_settings_unwritable();
  d->txtmargem1->setText("4");
  d->cmd_gravar->click();
  tag->cmd_gravar->click();
  const QString message = QString::fromUtf8("Não foi possível gravar as configurações em ") + ini();
  EXPECT_EQ(f.dialogs.texts(), (QStringList{message, message}));
  EXPECT_TRUE(d->isVisible() && tag->isVisible());
  EXPECT_EQ(d->txtmargem1->text(), "4");
}

TEST_F(MarginDialogs, MarginBoxesTakeADecimalNumberOnly) {
  prepare(Ini::Missing);
  auto* d = open<FrmMargensCxZPL45>("Frente de Caixa", "FrmMargensCxZPL45");
  QApplication::setActiveWindow(d);
  struct Typing {
    QLineEdit* box;
    const char* keys;
    const char* shown;
  };
  const Typing rows[] = {
      {d->txtmargem1, "2.5", "2,5"},
      {d->txtmargem1, "a1b-", "1-"},
      {d->txtmargem1, "12345", "1234"},    // at most 4 typed characters
      {d->txtmargemsuperior, "12345,75", "12345,75"},
      {d->txtmargem2, "+3 x", "3"},
  };
  for (const Typing& t : rows) {
    t.box->clear();
    t.box->setFocus();
    QTest::keyClicks(t.box, t.keys);
    EXPECT_EQ(t.box->text(), t.shown) << t.keys;
  }
  // Backspace passes; Enter does nothing.
  QTest::keyClick(d->txtmargem2, Qt::Key_Backspace);
  QTest::keyClick(d->txtmargem2, Qt::Key_Return);
  EXPECT_EQ(d->txtmargem2->text(), "");
  EXPECT_TRUE(d->isVisible());
  // Getting the focus selects the text without its trailing blanks.
  d->txtmargem1->setText("12  ");
  d->txtmargemsuperior->setFocus();
  QTest::keyClick(d, Qt::Key_Tab, Qt::ShiftModifier);
  QTest::keyClick(d, Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), d->txtmargem1);
  EXPECT_EQ(d->txtmargem1->selectedText(), "12");
}

TEST_F(MarginDialogs, TagLoadsAndSavesItsSixMarginsHeightAndRotationAsTyped) {
  prepare(Ini::Missing);
  auto* d = open<FrmCalibraTag>("Tag", "FrmCalibraTag");
  QStringList blank(6);
  QStringList shown;
  for (QLineEdit* b : d->caixas()) shown << b->text();
  EXPECT_EQ(shown, blank);
  EXPECT_EQ(d->Text1->text(), "8000");
  EXPECT_EQ(d->TXTALTURA->text(), "55");
  EXPECT_FALSE(d->chkrotacao->isVisible());
  EXPECT_EQ(d->focusWidget(), d->txtmargemsuperiorTag);
  d->cmd_exit->click();

  f.folder.write("Torvane.ini",
                 "[MargemSuperiorTag]\r\nmsTag=12\r\nmsPictograma=0\r\nmgColuna1=5,5\r\n"
                 "mgColuna2=\r\nrotacao=1\r\n[AlturaTag]\r\nalturatag= \r\n");
  d = open<FrmCalibraTag>("Tag", "FrmCalibraTag");
  shown.clear();
  for (QLineEdit* b : d->caixas()) shown << b->text();
  EXPECT_EQ(shown, (QStringList{"12", "0", "5,5", "", "", ""}));
  EXPECT_EQ(d->Text1->text(), "8000");
  EXPECT_EQ(d->chkrotacao->checkState(), Qt::Checked);
  d->txtmargem2ColunaPicto->setText("70");
  d->Text1->setText("9500");
  d->cmd_gravar->click();
  EXPECT_EQ(f.folder.read("Torvane.ini"),
            "[MargemSuperiorTag]\r\nmsTag=12\r\nmsPictograma=0\r\nmgColuna1=5,5\r\n"
            "mgColuna2=\r\nrotacao=1\r\nmgColuna1Picto=\r\nmgColuna2Picto=70\r\n"
            "[AlturaTag]\r\nalturatag=9500\r\n");

  // A rotation value the flag cannot hold reads as clear and opens all the same.
  f.folder.write("Torvane.ini", "[MargemSuperiorTag]\r\nrotacao=x\r\n");
  d = open<FrmCalibraTag>("Tag", "FrmCalibraTag");
  EXPECT_EQ(d->chkrotacao->checkState(), Qt::Unchecked);
  d->cmd_gravar->click();
  EXPECT_EQ(key("MargemSuperiorTag", "rotacao"), "0");
}

}  // namespace
