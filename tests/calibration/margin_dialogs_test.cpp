// Loading and saving the margins of the calibration dialogs against the
// settings file, and their margin boxes.
#include "calibration/dialogos.h"
#include "calibration/frm_calibra_tag.h"
#include "calibration/frm_margens_cx_zpl45.h"
#include "calibration/frm_margens_oculta_zpl2.h"
#include "calibration/frm_margens_pack_zpl.h"
#include "calibration_fixture.h"
#include "support/lock_holder.h"
#include "support/paint_probe.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QStyle>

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
  // Resets the settings file before each case. Missing leaves no file, CreatedAtStartUp has the
  // program write its base file, and Written writes only the margin section header followed by the
  // given raw lines, each ending in CRLF.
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
  // Collects box texts in the order given, so each expected list reads box by box.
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
  // With no file, both families fall back to 0, 40 and 3. The base file gives the box front a top
  // margin of 2,2 but leaves the pack accessory on 3. A blank or space-only value counts as
  // missing: Mx4045_2a with spaces shows 40, and the front's empty Mx4045_1 shows 0. The pack's
  // Mx4045_1a=9 is never read for the front.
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
    // The first margin box holds the focus as the dialog opens.
    EXPECT_EQ(d->focusWidget(), d->txtmargem1);
    // Closing here makes the next case open a fresh dialog that reads the newly prepared file.
    d->cmd_exit->click();
  }
}

TEST_F(MarginDialogs, HiddenAndShippingBoxLoadTheirKeysOrTheDefaults) {
  // Five boxes: three of the hidden label, then the shipping box's two. In the written case the
  // blank Margem_oculta11 and the empty PackX fall back to 45 and 3, and Margem_oculta1, absent
  // from the file, gives 3.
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
  // Text is saved as typed even when it reads oddly, such as '1,' or '-2'. Only empty or blank
  // boxes are replaced by the defaults 0, 40 and 3.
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
    // A successful save closes the dialog.
    EXPECT_TRUE(closed(alive));
    EXPECT_EQ((QStringList{key("MargemOcultaZebra", "Mx4045_1a"), key("MargemOcultaZebra", "Mx4045_2a"),
                           key("MargemOcultaZebra", "Mx4045a")}),
              c.written);
    // The pack accessory writes only its own 'a' keys, so the box front's key stays absent.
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
  // The cleared hidden-label boxes are written as their defaults 3 and 45, and the shipping box's
  // blank top margin as 3.
  EXPECT_EQ(f.folder.read("Torvane.ini"),
            "[MargemOcultaZebra]\r\nMargem_oculta1=3\r\nMargem_oculta11=45\r\nMargem_oculta2=2,2\r\n"
            "PackX=1,5\r\nPackY=3\r\n");
}

// Typed through the boxes' own filter, texts such as "2,5-" get in; the save
// refuses them as the test print does, and writes nothing.
TEST_F(MarginDialogs, ASaveWithAMarginThatIsNoNumberWritesNothingAndKeepsTheDialog) {
  // All four dialogs stay open together. Each case breaks one box, checks the refusal, then
  // restores the old text so the next case in the same dialog fails on its own box alone.
  prepare(Ini::Written, "Mx4045=2\r\n");
  const QByteArray stored = f.folder.read("Torvane.ini");
  auto* frente = open<FrmMargensCxZPL45>("Frente de Caixa", "FrmMargensCxZPL45");
  auto* oculta = open<FrmMargensOcultaZPL2>("Oculta", "FrmMargensOcultaZPL2");
  auto* pack = open<FrmMargensPackZPL>("Corrugado", "FrmMargensPackZPL");
  auto* tag = open<FrmCalibraTag>("Tag", "FrmCalibraTag");
  // Valid tag margins, so a tag case can fail only on the box it changes.
  for (QLineEdit* b : tag->caixas()) b->setText("10");
  struct Case {
    QLineEdit* box;
    const char* keys;
    QStringView message;
  };
  const Case cases[] = {
      {frente->txtmargemsuperior, "2.5-", u"Informe a Margem..."},
      {frente->txtmargem2, "-", u"Informe a Margem..."},
      {oculta->txtmargem1, "1,2,", u"Informe a Margem..."},
      {oculta->txtmargemsuperior, "1,2,3", u"Informe a Margem..."},
      {pack->txtmargem1, "2,5-", u"Informe a Margem..."},
      {pack->txtmargemsuperior, ",", u"Informe a Margem..."},
      {tag->txtmargemsuperiorPictograma, "3-", u"Informe a Margem superior"},
      {tag->txtmargem2Coluna, "--", u"Informe a Margem Esquerda"},
      {tag->txtmargem1ColunaPicto, ",,", u"Informe a Margem Esquerda do Pictograma"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    QWidget* dialog = c.box->window();
    QApplication::setActiveWindow(dialog);
    const QString before = c.box->text();
    c.box->setFocus();
    c.box->clear();
    QTest::keyClicks(c.box, c.keys);
    // The filter turns '.' into ',' and lets '-' and ',' through in any position, so '2.5-' shows
    // as '2,5-'. None of these texts is a number by the time the save runs.
    ASSERT_EQ(c.box->text(), QString::fromLatin1(c.keys).replace(u'.', u','));
    // Cleared so that texts() holds only the message of this save.
    f.dialogs.shown.clear();
    QTest::mouseClick(qobject_cast<calibration::DialogoMargens*>(dialog)->cmd_gravar,
                      Qt::LeftButton);
    EXPECT_EQ(f.dialogs.texts(), QStringList{c.message.toString()});
    // The file is byte for byte what it was, so no key of the refused save was written, not even
    // the valid ones.
    EXPECT_EQ(f.folder.read("Torvane.ini"), stored);
    EXPECT_TRUE(dialog->isVisible());
    // The focus returns to the refused box.
    EXPECT_EQ(dialog->focusWidget(), c.box);
    c.box->setText(before);
  }
  // A tag page height the test print refuses is not saved either.
  tag->Text1->setText("alto");
  f.dialogs.shown.clear();
  QTest::mouseClick(tag->cmd_gravar, Qt::LeftButton);
  EXPECT_EQ(f.dialogs.texts(),
            QStringList{QString::fromUtf8("Altura da tag inválida: alto (de 3118 a 32767 twips)")});
  EXPECT_EQ(f.folder.read("Torvane.ini"), stored);
  EXPECT_EQ(tag->focusWidget(), tag->Text1);
}

// The boxes of each dialog, in their tab order.
std::vector<QLineEdit*> boxes_of(QWidget* dialog) {
  // Tag dialogs list their six boxes through caixas() and the shipping box has two. The other two
  // dialogs are read as DialogoDuasColunas, with two column boxes and a top box.
  if (auto* d = qobject_cast<FrmCalibraTag*>(dialog)) return d->caixas();
  if (auto* d = qobject_cast<FrmMargensPackZPL*>(dialog))
    return {d->txtmargem1, d->txtmargemsuperior};
  auto* d = qobject_cast<calibration::DialogoDuasColunas*>(dialog);
  return {d->txtmargem1, d->txtmargem2, d->txtmargemsuperior};
}

// A margin the runs would refuse for putting its label wholly off their page
// is not saved: the range taken is named and the focus is on its box. One that
// keeps some of the label on the page is saved, negative ones included.
TEST_F(MarginDialogs, ASaveKeepsEveryMarginOnTheRunsPage) {
  struct Case {
    const char* type;
    const char* name;
    int box;
    const char* text;
    const char* key;    // as saved
    const char* range;  // nullptr: saved
  };
  // Bounds are millimetres from twips at 1440 per inch: 9000 / 1440 x 25.4 = 158,75 mm, 2660 gives
  // 46,92, 1165 gives 20,55, 7900 gives 139,35, 12000 gives 211,67, and the default tag height
  // 8000 gives 141,11. The lower bound is minus the label's size in that direction. Both ends are
  // open: 158,75 and -40 are refused, while 158,74 and -39,99 are saved. The bound shown is
  // rounded but the check is not: 211,67 exceeds 211,666 and is refused.
  const Case cases[] = {
      // 40 x 45 mm labels on 9000 x 2660 twips: column boxes, then the top box.
      {"Frente de Caixa", "FrmMargensCxZPL45", 1, "158,75", "Mx4045_2", "-40 e abaixo de 158,75"},
      {"Frente de Caixa", "FrmMargensCxZPL45", 1, "158,74", "Mx4045_2", nullptr},
      {"Frente de Caixa", "FrmMargensCxZPL45", 0, "-40", "Mx4045_1", "-40 e abaixo de 158,75"},
      {"Frente de Caixa", "FrmMargensCxZPL45", 0, "-39,99", "Mx4045_1", nullptr},
      {"Pack Acessorio", "FrmMargensCxZPL45", 2, "99999", "Mx4045a", "-45 e abaixo de 46,92"},
      {"Pack Acessorio", "FrmMargensCxZPL45", 2, "46,91", "Mx4045a", nullptr},
      {"Pack Acessorio", "FrmMargensCxZPL45", 2, "-44,99", "Mx4045a", nullptr},
      // 40 x 20 mm labels: held to the hidden label's page, 1165 twips high.
      {"Oculta", "FrmMargensOcultaZPL2", 1, "9999", "Margem_oculta11", "-40 e abaixo de 158,75"},
      {"Acessório", "FrmMargensOcultaZPL2", 2, "20,55", "Margem_oculta2", "-20 e abaixo de 20,55"},
      {"Acessório", "FrmMargensOcultaZPL2", 2, "-19,99", "Margem_oculta2", nullptr},
      // The shipping box, 100 x 140 mm, on the run's 9000 x 7900 twips.
      {"Corrugado", "FrmMargensPackZPL", 0, "9999", "PackX", "-100 e abaixo de 158,75"},
      {"Corrugado", "FrmMargensPackZPL", 1, "139,35", "PackY", "-140 e abaixo de 139,35"},
      {"Corrugado", "FrmMargensPackZPL", 1, "139,34", "PackY", nullptr},
      {"Corrugado", "FrmMargensPackZPL", 0, "-99,99", "PackX", nullptr},
      // Tags on the run's page, 12000 twips wide and as high as the height box.
      {"Tag", "FrmCalibraTag", 0, "99999", "msTag", "-55 e abaixo de 141,11"},
      {"Tag", "FrmCalibraTag", 3, "211,66", "mgColuna2", nullptr},
      {"Tag", "FrmCalibraTag", 5, "211,67", "mgColuna2Picto", "-40 e abaixo de 211,67"},
      {"Tag", "FrmCalibraTag", 1, "-54,99", "msPictograma", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.text);
    prepare(Ini::Missing);
    const QString type = QString::fromUtf8(c.type), name = c.name;
    // open is a template on the dialog class, so the class is picked from the name here.
    QWidget* const dialog = [&]() -> QWidget* {
      if (name == "FrmMargensCxZPL45") return open<FrmMargensCxZPL45>(type, name);
      if (name == "FrmMargensOcultaZPL2") return open<FrmMargensOcultaZPL2>(type, name);
      if (name == "FrmMargensPackZPL") return open<FrmMargensPackZPL>(type, name);
      return open<FrmCalibraTag>(type, name);
    }();
    QPointer<QWidget> alive = dialog;
    const std::vector<QLineEdit*> boxes = boxes_of(dialog);
    // Every box gets a valid 10 first, so only the case's box can fall off the page.
    for (QLineEdit* b : boxes) b->setText("10");
    boxes[static_cast<size_t>(c.box)]->setText(c.text);
    f.dialogs.shown.clear();
    QTest::mouseClick(qobject_cast<calibration::DialogoMargens*>(dialog)->cmd_gravar,
                      Qt::LeftButton);
    // Tag margins live in their own section; the other dialogs write to MargemOcultaZebra.
    const QString section = name == "FrmCalibraTag" ? "MargemSuperiorTag" : "MargemOcultaZebra";
    if (c.range) {
      EXPECT_EQ(f.dialogs.texts(),
                QStringList{QString::fromUtf8("Margem fora do papel: %1 (aceitas acima de %2 mm)")
                                .arg(c.text, QString::fromUtf8(c.range))});
      // prepare removed the file, so its absence shows the refused save wrote no key at all.
      EXPECT_FALSE(QFile::exists(ini()));
      ASSERT_TRUE(alive && dialog->isVisible());
      EXPECT_EQ(dialog->focusWidget(), boxes[static_cast<size_t>(c.box)]);
      // Closed by hand, since a refused save leaves the dialog open and the next case opens it
      // again by name.
      dialog->close();
    } else {
      EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.texts().join("|").toStdString();
      EXPECT_TRUE(closed(alive));
      // The key holds exactly the typed text, comma included.
      EXPECT_EQ(key(section, c.key), c.text);
    }
  }
}

TEST_F(MarginDialogs, SairClosesWithoutSaving) {
  prepare(Ini::Missing);
  auto* d = open<FrmMargensPackZPL>("Corrugado", "FrmMargensPackZPL");
  QPointer<QWidget> alive = d;
  d->txtmargem1->setText("9");
  d->cmd_exit->click();
  EXPECT_TRUE(closed(alive));
  // No file appears, so leaving with Sair wrote nothing, not even the defaults.
  EXPECT_FALSE(QFile::exists(ini()));
}

TEST_F(MarginDialogs, BoxFrontDialogTakesTheFamilyItIsCalledFor) {
  // The box front's keys and one pack key exist before the main window opens the dialog. Mx4045_2a
  // and Mx4045a stay absent, so the pack family later shows their defaults 40 and 3.
  for (const auto& [k, v] : {std::pair{"Mx4045_1", "1"}, {"Mx4045_2", "41"}, {"Mx4045", "2"},
                             {"Mx4045_1a", "5"}})
    settings::grava_ini(ini(), "MargemOcultaZebra", k, v);
  f.load_order("2000");
  auto* d = calibrate<FrmMargensCxZPL45>("Frente de Caixa", "FrmMargensCxZPL45");
  ASSERT_NE(d, nullptr);
  d->txtmargem2->clear();
  QTest::keyClicks(d->txtmargem2, "43");
  // Another type on the main window changes nothing until the button is
  // pressed for it: saving then still writes the box front's keys.
  w().cmbtipo->setCurrentText("Tag");
  EXPECT_FALSE(d->pack_acessorio());

  // Called for the pack accessory, the same window takes that family as on opening.
  EXPECT_EQ(calibrate<FrmMargensCxZPL45>("Pack Acessorio", "FrmMargensCxZPL45"), d);
  EXPECT_TRUE(d->pack_acessorio());
  EXPECT_EQ(d->windowTitle(), "Calibrar Margens - Etiqueta Pack Acessorio - ZPL");
  // Switching family reloads from the file: the '43' typed for the box front is dropped, and the
  // pack keys give 5, then the defaults 40 and 3.
  EXPECT_EQ(texts({d->txtmargem1, d->txtmargem2, d->txtmargemsuperior}),
            (QStringList{"5", "40", "3"}));
  d->txtmargemsuperior->setText("4");
  // Called again for it, it keeps what was typed.
  EXPECT_EQ(calibrate<FrmMargensCxZPL45>("Pack Acessorio", "FrmMargensCxZPL45"), d);
  EXPECT_EQ(d->txtmargemsuperior->text(), "4");
  // The save writes the three pack keys and closes the dialog.
  QTest::mouseClick(d->cmd_gravar, Qt::LeftButton);
  const QStringList pack_keys{key("MargemOcultaZebra", "Mx4045_1a"),
                              key("MargemOcultaZebra", "Mx4045_2a"),
                              key("MargemOcultaZebra", "Mx4045a")};
  EXPECT_EQ(pack_keys, (QStringList{"5", "40", "4"}));
  // The value typed for the box front went nowhere.
  EXPECT_EQ(key("MargemOcultaZebra", "Mx4045_2"), "41");

  // The save closed the dialog, so this opens a new one for the pack accessory. Calling it for the
  // box front then turns that same window to the front family, which reads 1, 41 and 2 from the
  // file.
  d = calibrate<FrmMargensCxZPL45>("Pack Acessorio", "FrmMargensCxZPL45");
  EXPECT_EQ(calibrate<FrmMargensCxZPL45>("Frente de Caixa", "FrmMargensCxZPL45"), d);
  EXPECT_EQ(d->windowTitle(), "Calibrar Margens - Etiqueta Frente de Caixa - ZPL");
  EXPECT_EQ(texts({d->txtmargem1, d->txtmargem2, d->txtmargemsuperior}),
            (QStringList{"1", "41", "2"}));
}

TEST_F(MarginDialogs, ASettingsFileThatCannotBeWrittenIsReportedAndTheDialogStays) {
  prepare(Ini::Missing);
  auto* d = open<FrmMargensOcultaZPL2>("Oculta", "FrmMargensOcultaZPL2");
  auto* tag = open<FrmCalibraTag>("Tag", "FrmCalibraTag");
  // A folder now takes the settings file's place, so every write to that path fails.
  make_settings_unwritable();
  d->txtmargem1->setText("4");
  d->cmd_gravar->click();
  tag->cmd_gravar->click();
  const QString message = QString::fromUtf8("Não foi possível gravar as configurações em ") + ini();
  // Each dialog reports the failure once, naming the file's full path, and neither closes or loses
  // what was typed.
  EXPECT_EQ(f.dialogs.texts(), (QStringList{message, message}));
  EXPECT_TRUE(d->isVisible() && tag->isVisible());
  EXPECT_EQ(d->txtmargem1->text(), "4");
}

// Another copy of the program keeps the settings lock for 7 s. A save waits
// for it at most the lock's 5 s in all, the dialog painted meanwhile, and
// then writes none of its keys: no margin lands after the lock is free while
// the message says the save failed, so the next run never mixes old and new
// margins.
TEST_F(MarginDialogs, ASaveWhileAnotherCopyHoldsTheLockWaitsOnceAndWritesNothing) {
  prepare(Ini::Written, "Mx4045_1=1\r\nMx4045_2=41\r\nMx4045=2\r\n");
  auto* box_front = open<FrmMargensCxZPL45>("Frente de Caixa", "FrmMargensCxZPL45");
  auto* tag = open<FrmCalibraTag>("Tag", "FrmCalibraTag");
  box_front->txtmargem1->setText("20");
  box_front->txtmargem2->setText("60");
  box_front->txtmargemsuperior->setText("4");
  for (QLineEdit* b : tag->caixas()) b->setText("12");
  tag->Text1->setText("9500");
  // The file as it stands before either save; each refused save must leave it exactly so.
  const QByteArray before = f.folder.read("Torvane.ini");
  const QString message = QString::fromUtf8("Não foi possível gravar as configurações em ") + ini();
  for (calibration::DialogoMargens* d : {static_cast<calibration::DialogoMargens*>(box_front),
                                         static_cast<calibration::DialogoMargens*>(tag)}) {
    SCOPED_TRACE(d->objectName().toStdString());
    f.dialogs.shown.clear();
    {
      const testing_support::PaintProbe probe(d);
      const testing_support::LockHolder other(ini(), std::chrono::seconds(7));
      const qint64 start = probe.now();
      QTest::mouseClick(d->cmd_gravar, Qt::LeftButton);
      // The holder still has the lock when the click returns, so the save gave up after its own
      // wait instead of outlasting the 7 s hold.
      EXPECT_FALSE(other.released()) << "the dialog waited for the other copy";
      // At least 10 paints between 1 s and 4 s after the click show the dialog kept repainting
      // while the save waited.
      EXPECT_GE(probe.paints_between(start + 1000, start + 4000), 10) << "no painting while it waited";
    }
    // Nothing was written after the wait either, and exactly one failure message was shown.
    EXPECT_EQ(f.folder.read("Torvane.ini"), before);
    EXPECT_EQ(f.dialogs.texts(), QStringList{message});
    EXPECT_TRUE(d->isVisible());
  }
  // Free again, the same save writes every key.
  QTest::mouseClick(tag->cmd_gravar, Qt::LeftButton);
  EXPECT_EQ(key("MargemSuperiorTag", "mgColuna2Picto"), "12");
  EXPECT_EQ(key("AlturaTag", "alturatag"), "9500");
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
  // '2.5' becomes '2,5'. Letters, '+', the space and 'x' are dropped while '-' passes. txtmargem1
  // stops at four characters, but the top box has no limit, so '12345,75' stays whole.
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
  // Backspace removed the lone '3', and Enter left the text empty and the dialog open.
  EXPECT_EQ(d->txtmargem2->text(), "");
  EXPECT_TRUE(d->isVisible());
  // Delete and the other editing keys type nothing: the filter leaves them
  // be. The window system gives Delete the text "\x7f".
  const auto press_delete = [](QWidget* box) {
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Delete, QString(QChar(0x7f)), Qt::NoModifier);
  };
  d->txtmargemsuperior->setText("12,5");
  d->txtmargemsuperior->setCursorPosition(0);
  press_delete(d->txtmargemsuperior);
  // With the cursor at 0, Delete removes the '1' of '12,5'. End then Left puts the cursor before
  // the '5' of '2,5', so Delete leaves '2,', and Ctrl+Z brings the '5' back.
  EXPECT_EQ(d->txtmargemsuperior->text(), "2,5");
  QTest::keyClick(d->txtmargemsuperior, Qt::Key_End);
  QTest::keyClick(d->txtmargemsuperior, Qt::Key_Left);
  press_delete(d->txtmargemsuperior);
  EXPECT_EQ(d->txtmargemsuperior->text(), "2,");
  QTest::keyClick(d->txtmargemsuperior, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(d->txtmargemsuperior->text(), "2,5");
  // Getting the focus selects the text without its trailing blanks.
  d->txtmargem1->setText("12  ");
  d->txtmargemsuperior->setFocus();
  QTest::keyClick(d, Qt::Key_Tab, Qt::ShiftModifier);
  QTest::keyClick(d, Qt::Key_Tab, Qt::ShiftModifier);
  // Two Shift+Tab presses from the top box reach txtmargem1, so the tab order runs margem1,
  // margem2, top.
  EXPECT_EQ(QApplication::focusWidget(), d->txtmargem1);
  EXPECT_EQ(d->txtmargem1->selectedText(), "12");
}

TEST_F(MarginDialogs, PastedAndDroppedTextPassesTheTypingFilterAndLimit) {
  prepare(Ini::Missing);
  auto* d = open<FrmMargensCxZPL45>("Frente de Caixa", "FrmMargensCxZPL45");
  QApplication::setActiveWindow(d);
  enum class Via { Keys, Menu, Drop };
  struct Row {
    Via via;
    QLineEdit* box;
    const char* before;  // the cursor at its end, nothing selected
    const char* pasted;
    const char* shown;
  };
  // Pasted text keeps only what typing would keep, then meets the same limit. The line with
  // letters, brackets and a newline keeps its digits cut to '1234'. '-3.75 mm' becomes '-3,75' cut
  // to '-3,7', so txtmargem2 stops at four as well. The non-ASCII signs between '1' and '2' are
  // dropped, leaving '12'.
  const Row rows[] = {
      {Via::Keys, d->txtmargem1, "", "abc\n[Impressora]=x;12345678", "1234"},
      {Via::Keys, d->txtmargem1, "1", "2.5", "12,5"},
      {Via::Keys, d->txtmargem1, "123", "45", "1234"},
      {Via::Menu, d->txtmargem2, "", "-3.75 mm", "-3,7"},
      {Via::Drop, d->txtmargem2, "", "7.5cm\r\n", "7,5"},
      {Via::Keys, d->txtmargemsuperior, "", "12345.75\tx", "12345,75"},  // no limit
      {Via::Menu, d->txtmargemsuperior, "1", "\xc2\xbd\xe2\x82\xac" "2", "12"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.pasted);
    r.box->setFocus();
    r.box->setText(r.before);
    // end(false) moves the cursor to the end without selecting, so the paste appends to the
    // starting text.
    r.box->end(false);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(r.pasted));
    if (r.via == Via::Keys) {
      QTest::keyClick(r.box, Qt::Key_V, Qt::ControlModifier);
    } else if (r.via == Via::Menu) {
      QContextMenuEvent menu_event(QContextMenuEvent::Mouse, QPoint(4, 4),
                                   r.box->mapToGlobal(QPoint(4, 4)));
      QApplication::sendEvent(r.box, &menu_event);
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(menu, nullptr);
      QAction* colar = nullptr;
      for (QAction* a : menu->actions())
        if (a->text().startsWith(QCoreApplication::translate("QLineEdit", "&Paste"))) colar = a;
      ASSERT_NE(colar, nullptr);
      colar->trigger();
      menu->close();
    } else {
      QMimeData dropped;
      dropped.setText(QString::fromUtf8(r.pasted));
      const QPoint at(r.box->width() - 2, 4);
      QDragEnterEvent enter(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(r.box, &enter);  // the drop goes where the drag entered
      QDropEvent drop(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(r.box, &drop);
    }
    EXPECT_EQ(r.box->text(), QString::fromUtf8(r.shown));
  }
  // What a paste left is what gets saved.
  d->txtmargem1->clear();
  // '12.345678' passes the filter as '12,345678' and is cut to '12,3'. The saved file pairs it
  // with '7,5' left by the drop row and '12' left by the last menu row.
  QGuiApplication::clipboard()->setText("abc\n[Impressora]=x;12.345678");
  QTest::keyClick(d->txtmargem1, Qt::Key_V, Qt::ControlModifier);
  QTest::mouseClick(d->cmd_gravar, Qt::LeftButton);
  EXPECT_EQ(f.folder.read("Torvane.ini"),
            "[MargemOcultaZebra]\r\nMx4045_1=12,3\r\nMx4045_2=7,5\r\nMx4045=12\r\n");
}

TEST_F(MarginDialogs, CaptionsShowWholeAndTheInsideFitsTheControls) {
  prepare(Ini::Missing);
  QTest::mouseClick(w().cmd_parametro, Qt::LeftButton);
  QWidget* const dialogs[] = {open<FrmMargensOcultaZPL2>("Oculta", "FrmMargensOcultaZPL2"),
                              open<FrmMargensCxZPL45>("Frente de Caixa", "FrmMargensCxZPL45"),
                              open<FrmMargensPackZPL>("Corrugado", "FrmMargensPackZPL"),
                              w().dialogs().find("FrmParametroImpressora")};
  for (QWidget* d : dialogs) {
    ASSERT_NE(d, nullptr);
    SCOPED_TRACE(d->objectName().toStdString());
    for (const QLabel* l : d->findChildren<QLabel*>()) {
      if (l->text().isEmpty() || !l->isVisible()) continue;
      const int flags = Qt::TextShowMnemonic | (l->wordWrap() ? Qt::TextWordWrap : 0);
      // Each visible, non-empty caption is measured in its own font and wrap mode at its width and
      // a height of 1000, and the result must fit the label.
      const QRect needed =
          QFontMetrics(l->font()).boundingRect(QRect(0, 0, l->width(), 1000), flags, l->text());
      EXPECT_LE(needed.width(), l->width()) << l->text().toStdString();
      EXPECT_LE(needed.height(), l->height()) << l->text().toStdString();
      const QRect drawn =
          QStyle::alignedRect(l->layoutDirection(), l->alignment(), needed.size(), l->geometry());
      for (const QLineEdit* box : l->parentWidget()->findChildren<QLineEdit*>(
               Qt::FindDirectChildrenOnly)) {
        EXPECT_FALSE(drawn.intersects(box->geometry())) << l->text().toStdString();
        // A caption beside its box ends before it, its whole place and not
        // only the text this machine's font draws in it.
        const QRect g = l->geometry(), b = box->geometry();
        // Rows the label and the box share; more than half the label's height counts as beside the
        // box.
        const int shared_rows = std::min(g.bottom(), b.bottom()) - std::max(g.top(), b.top()) + 1;
        if (shared_rows > g.height() / 2) EXPECT_LT(g.right(), b.left()) << l->text().toStdString();
      }
    }
    // As much room below and right of the controls as above and left of them.
    const QRect controls = d->childrenRect();
    // childrenRect bounds all children. The space below it must equal the space above, and the
    // space at the right must equal the space at the left. The -1 is needed because bottom() and
    // right() are the last pixel inside.
    EXPECT_EQ(d->height() - 1 - controls.bottom(), controls.top());
    EXPECT_EQ(d->width() - 1 - controls.right(), controls.left());
  }
}

TEST_F(MarginDialogs, TagLoadsAndSavesItsSixMarginsHeightAndRotationAsTyped) {
  prepare(Ini::Missing);
  auto* d = open<FrmCalibraTag>("Tag", "FrmCalibraTag");
  // Six empty strings: with no file every tag margin box is blank, unlike the defaults of the
  // margin dialogs.
  QStringList blank(6);
  QStringList shown;
  for (QLineEdit* b : d->caixas()) shown << b->text();
  EXPECT_EQ(shown, blank);
  EXPECT_EQ(d->Text1->text(), "8000");
  EXPECT_EQ(d->TXTALTURA->text(), "55");
  // The rotation box is hidden, yet it is still loaded and saved below.
  EXPECT_FALSE(d->chkrotacao->isVisible());
  EXPECT_EQ(d->focusWidget(), d->txtmargemsuperiorTag);
  d->cmd_exit->click();

  f.folder.write("Torvane.ini",
                 "[MargemSuperiorTag]\r\nmsTag=12\r\nmsPictograma=0\r\nmgColuna1=5,5\r\n"
                 "mgColuna2=\r\nrotacao=1\r\n[AlturaTag]\r\nalturatag= \r\n");
  d = open<FrmCalibraTag>("Tag", "FrmCalibraTag");
  shown.clear();
  for (QLineEdit* b : d->caixas()) shown << b->text();
  // Empty and absent keys both show blank, as the tag has no margin defaults; the blank alturatag
  // still shows 8000.
  EXPECT_EQ(shown, (QStringList{"12", "0", "5,5", "", "", ""}));
  EXPECT_EQ(d->Text1->text(), "8000");
  EXPECT_EQ(d->chkrotacao->checkState(), Qt::Checked);
  d->txtmargem2ColunaPicto->setText("70");
  d->Text1->setText("9500");
  d->cmd_gravar->click();
  // The save rewrites existing keys in place, appends the two picto keys after rotacao, writes
  // blank boxes as empty values and puts the height under AlturaTag.
  EXPECT_EQ(f.folder.read("Torvane.ini"),
            "[MargemSuperiorTag]\r\nmsTag=12\r\nmsPictograma=0\r\nmgColuna1=5,5\r\n"
            "mgColuna2=\r\nrotacao=1\r\nmgColuna1Picto=\r\nmgColuna2Picto=70\r\n"
            "[AlturaTag]\r\nalturatag=9500\r\n");

  // A rotation value the flag cannot hold reads as clear and opens all the same.
  f.folder.write("Torvane.ini", "[MargemSuperiorTag]\r\nrotacao=x\r\n");
  d = open<FrmCalibraTag>("Tag", "FrmCalibraTag");
  EXPECT_EQ(d->chkrotacao->checkState(), Qt::Unchecked);
  d->cmd_gravar->click();
  // A rotation of 'x' loaded as unchecked, so the save writes it as 0.
  EXPECT_EQ(key("MargemSuperiorTag", "rotacao"), "0");
}

}  // namespace
