#include "settings/settings_file.h"

#include <gtest/gtest.h>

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

}  // namespace
