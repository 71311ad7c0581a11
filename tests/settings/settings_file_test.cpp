#include "settings/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>

#include "support/operator_rights.h"
#include "support/qt_print.h"
#include "support/temp_folder.h"

using namespace settings;
using testing_support::TempFolder;

namespace {

TEST(SettingsPath, OneSeparatorBetweenFolderAndName) {
  EXPECT_EQ(caminho_ini("/opt/etiquetas"), "/opt/etiquetas/Torvane.ini");
  EXPECT_EQ(caminho_ini("/"), "/Torvane.ini");
  EXPECT_EQ(caminho_ini("/opt/etiquetas/"), "/opt/etiquetas/Torvane.ini");
}

TEST(PegaIni, NoFileReadsEmpty) {
  TempFolder dir;
  EXPECT_EQ(pega_ini(caminho_ini(dir.path()), "Config", "arquivo"), "");
  EXPECT_EQ(pega_ini(caminho_ini(dir.path()), "MargemSuperiorTag", "rotacao", "0"), "0");
}

TEST(PegaIni, LongValuesComeBackWhole) {
  TempFolder dir;
  const QString ini = caminho_ini(dir.path());
  for (int length : {254, 255, 256, 300, 1000}) {
    const QString value(length, 'v');
    ASSERT_TRUE(grava_ini(ini, "S", "k", value));
    EXPECT_EQ(pega_ini(ini, "S", "k"), value) << length;
  }
}

TEST(PegaIni, AOneMegabyteValueComesBackWhole) {
  TempFolder dir;
  const QString ini = caminho_ini(dir.path());
  QByteArray letters(1 << 20, 'A');
  for (qsizetype i = 0; i < letters.size(); ++i) letters[i] = static_cast<char>('A' + (i * 7919) % 26);
  const QString value = QString::fromLatin1(letters);
  ASSERT_TRUE(grava_ini(ini, "Config", "Referencia", value));
  ASSERT_TRUE(grava_ini(ini, "Config", "Lote", "3"));
  EXPECT_EQ(pega_ini(ini, "Config", "Referencia"), value);
  EXPECT_EQ(pega_ini(ini, "Config", "Lote"), "3");
}

TEST(PegaIni, BlanksAroundAFieldTextAreWrittenAndNotReadBack) {
  TempFolder dir;
  const QString ini = caminho_ini(dir.path());
  ASSERT_TRUE(grava_ini(ini, "Config", "Referencia", "  ACME  "));
  EXPECT_TRUE(dir.read("Torvane.ini").contains("Referencia=  ACME  \r\n"));
  EXPECT_EQ(pega_ini(ini, "Config", "Referencia"), "ACME");
}

TEST(GeraIniBase, WritesTheDefaultsFileByteForByte) {
  TempFolder dir;
  dir.write("IMPRIMIR.BAT", "echo");
  EXPECT_TRUE(gera_ini_base(dir.path()));
  const QByteArray expected =
      "[Impressora]\r\n"
      "Linguagem=ZPL\r\n"
      "Porta=Paralela\r\n"
      "PortaSerial=Com1\r\n"
      "ConfiguracaoPortaSerial=9800,N,8,1\r\n"
      "PortaParalela=LPT1\r\n"
      "PortaParalelaUSB=LPT1\r\n"
      "NomeCompartilhamento=Zebra\r\n"
      "Path=" + dir.path().toUtf8() + "\r\n"
      "TipoOculta=3\r\n"
      "[MargemOcultaZebra]\r\n"
      "Margem_oculta1=0\r\n"
      "Margem_oculta11=40\r\n"
      "Margem_oculta2=2,2\r\n"
      "Mx4045_1=0\r\n"
      "Mx4045_2=40\r\n"
      "Mx4045=2,2\r\n"
      "PackX=2,2\r\n"
      "PackY=2,1\r\n";
  EXPECT_EQ(dir.read("Torvane.ini"), expected);
  EXPECT_FALSE(QFile::exists(dir.file("IMPRIMIR.BAT")));
}

TEST(GeraIniBase, AFolderWhereNothingCanBeWrittenIsReported) {
  TempFolder dir;
  dir.write("plain", "x");
  EXPECT_FALSE(gera_ini_base(dir.file("plain")));
}

TEST(Gravatmpini, SavesTheEightPackPanelKeysInOrder) {
  TempFolder dir;
  const QString ini = caminho_ini(dir.path());
  PackPanelOptions o{true, "", "1850", "900", false, "25", "290", "620"};
  ASSERT_TRUE(GRAVATMPINI(ini, o));
  EXPECT_EQ(dir.read("Torvane.ini"),
            "[BARRAVERTICAL]\r\nPDF=1\r\nPdfCol1=\r\nPdfCol2=1850\r\nPdfPosy=900\r\n"
            "[PACKACESSORIO]\r\nSELECIONADO=0\r\nSTRINGMAX=25\r\nP190=290\r\nP190A=620\r\n");
  o.pdf = false;
  ASSERT_TRUE(GRAVATMPINI(ini, o));
  EXPECT_EQ(pega_ini(ini, "BARRAVERTICAL", "PDF"), "0");
}

// What a save killed between writing its new file and renaming it leaves
// beside the settings file: a whole copy under its temporary name. The next
// save removes it, and nothing else that only looks like it: another name, a
// link (its target untouched), a folder.
TEST(InterruptedSave, ItsTemporaryFileGoesAtTheNextSaveAndNothingElse) {
  TempFolder dir, elsewhere;
  const QString ini = caminho_ini(dir.path());
  const QByteArray calibrated = "[MargemOcultaZebra]\r\nMx4045_1=20\r\n";
  dir.write("Torvane.ini", calibrated);
  dir.write("Torvane.ini.tmp-0123abcd", calibrated);  // left by the kill
  const QStringList kept = {"Torvane.ini.bak", "Torvane.ini.lock", "Torvane.ini.tmp-0123abc",
                            "Torvane.ini.tmp-0123ABCD", "Torvane.ini.tmp-0123abcd.bak",
                            "Torvane.ini.tmp-0123abcde", "Torvane.ini.0123abcd", "Outro.ini.tmp-0123abcd"};
  for (const QString& name : kept) dir.write(name, "keep");
  elsewhere.write("target", "not ours");
  ASSERT_TRUE(QFile::link(elsewhere.file("target"), dir.file("Torvane.ini.tmp-89abcdef")));
  ASSERT_TRUE(QDir(dir.path()).mkdir("Torvane.ini.tmp-fedcba98"));

  ASSERT_TRUE(grava_ini(ini, "Config", "arquivo", "123"));
  QStringList expected = kept;
  expected << "Torvane.ini" << "Torvane.ini.tmp-89abcdef" << "Torvane.ini.tmp-fedcba98";
  expected.sort();
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                           QDir::NoDotAndDotDot, QDir::Name),
            expected);
  for (const QString& name : kept) EXPECT_EQ(dir.read(name), "keep") << name.toStdString();
  EXPECT_TRUE(QFileInfo(dir.file("Torvane.ini.tmp-89abcdef")).isSymLink());
  EXPECT_EQ(elsewhere.read("target"), "not ours");
  EXPECT_EQ(pega_ini(ini, "MargemOcultaZebra", "Mx4045_1"), "20");
}

namespace {

struct FileState {
  QByteArray bytes;
  uid_t uid = 0;
  gid_t gid = 0;
  mode_t mode = 0;
  bool operator==(const FileState&) const = default;
};

FileState state_of(const QString& path) {
  FileState s;
  QFile f(path);
  if (f.open(QIODevice::ReadOnly)) s.bytes = f.readAll();
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
    s.uid = st.st_uid;
    s.gid = st.st_gid;
    s.mode = st.st_mode & 07777;
  }
  return s;
}

constexpr uid_t kOtherAccount = 4321;

// A settings file's owner (group of the same number) and mode.
struct OwnedFile {
  const char* name;
  uid_t uid;
  mode_t mode;
};

// The settings file of dir holding bytes, with the owner and mode of c.
QString settings_file(const TempFolder& dir, const QByteArray& bytes, const OwnedFile& c) {
  dir.write("Torvane.ini", bytes);
  const QString ini = caminho_ini(dir.path());
  const QByteArray name = QFile::encodeName(ini);
  EXPECT_EQ(::chown(name.constData(), c.uid, c.uid), 0);
  EXPECT_EQ(::chmod(name.constData(), c.mode), 0);
  return ini;
}

}  // namespace

// A site makes the settings file read-only, or another account's without
// write permission for the operator, to lock its calibration. The program
// folder is the operator's to write in: renaming a new file over it would
// still replace it, with a new owner. The save fails and the file stays.
TEST(SaveOverAFileItMayNotWrite, FailsAndLeavesTheFileAsItWas) {
  const OwnedFile cases[] = {
      {"another account's, read-only", kOtherAccount, 0444},
      {"another account's, writable by it alone", kOtherAccount, 0644},
      {"the operator's own, read-only", ::getuid(), 0444},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const QString ini = settings_file(dir, "[MargemOcultaZebra]\r\nMx4045_1=20\r\n", c);
    const FileState before = state_of(ini);
    testing_support::as_operator([&] {
      QFile probe(ini);
      ASSERT_FALSE(probe.open(QIODevice::WriteOnly | QIODevice::Append)) << "it must really be unwritable";
      EXPECT_FALSE(grava_ini(ini, "MargemOcultaZebra", "Mx4045_1", "0"));
      EXPECT_FALSE(GRAVATMPINI(ini, PackPanelOptions{}));
    });
    EXPECT_EQ(state_of(ini), before);
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    left.removeAll("Torvane.ini.lock");
    EXPECT_EQ(left, QStringList{"Torvane.ini"});
  }
}

// A save replaces the file with a new one: it keeps the old one's mode, and
// its owner and group where this account may give them.
TEST(SaveOverAFile, KeepsItsModeAndOwner) {
  const OwnedFile cases[] = {
      {"the operator's, 0640", ::getuid(), 0640},
      {"the operator's, group-writable", ::getuid(), 0664},
      {"another account's, writable by all", kOtherAccount, 0666},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const QString ini = settings_file(dir, "[Config]\r\narquivo=1\r\n", c);
    ASSERT_TRUE(grava_ini(ini, "Config", "arquivo", "2"));
    const FileState after = state_of(ini);
    EXPECT_EQ(after.bytes, "[Config]\r\narquivo=2\r\n");
    EXPECT_EQ(after.mode, c.mode);
    EXPECT_EQ(after.uid, c.uid);
    EXPECT_EQ(after.gid, c.uid);
  }
}

}  // namespace
