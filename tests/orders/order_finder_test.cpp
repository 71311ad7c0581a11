#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "orders/order_file.h"
#include "orders_test_util.h"

using namespace orders;
using orders_test::fixture;
using Result = OrderSearch::Result;

TEST(OrderFinder, LabelTypesChooseTheFileKind) {
  EXPECT_EQ(tipo_arquivo(u"Frente de Caixa"_s), TipoArquivo::A);
  EXPECT_EQ(tipo_arquivo(u"Oculta"_s), TipoArquivo::A);
  EXPECT_EQ(tipo_arquivo(u"Tag"_s), TipoArquivo::A);
  EXPECT_EQ(tipo_arquivo(u"Corrugado"_s), TipoArquivo::B);
  EXPECT_EQ(tipo_arquivo(u"Acessório"_s), TipoArquivo::C);
  EXPECT_EQ(tipo_arquivo(u"Pack Acessorio"_s), TipoArquivo::PA);
  EXPECT_EQ(tipo_arquivo(u"Acessorio"_s), std::nullopt);
  EXPECT_EQ(tipo_arquivo_codigo(TipoArquivo::PA), u"PA"_s);
}

TEST(OrderFinder, FindsTheFirstQualifyingNameInTheFolder) {
  const struct {
    const char* number;
    TipoArquivo kind;
    Result result;
    const char* name;
  } cases[] = {
      {"1400050831", TipoArquivo::A, Result::Found, "1400050831 FRENTE.txt"},
      {"1400050831", TipoArquivo::C, Result::Found, "1400050831 ACESSORIO.txt"},
      {"  1400050831 ", TipoArquivo::A, Result::Found, "1400050831 FRENTE.txt"},
      {"1400050831", TipoArquivo::B, Result::NoKeyword, ""},
      // keyword in lower case, extension in upper case, number in any case
      {"2000", TipoArquivo::A, Result::Found, "PEDIDO 2000 frente.TXT"},
      {"pedido 2000", TipoArquivo::A, Result::Found, "PEDIDO 2000 frente.TXT"},
      // hidden files are not listed
      {"3000", TipoArquivo::A, Result::NothingListed, ""},
      // a longer number holding the typed one
      {"4000", TipoArquivo::A, Result::Found, "1400050831 FRENTE.txt"},
      {"4000", TipoArquivo::B, Result::Found, "140005 CORRUGADO.txt"},
      // the pack file sorts first but is no accessory file
      {"5000", TipoArquivo::C, Result::Found, "B 5000 ACESSORIO.txt"},
      {"5000", TipoArquivo::PA, Result::Found, "A 5000 PACK ACESSORIO.txt"},
      {"5100", TipoArquivo::C, Result::NoKeyword, ""},
      {"6000", TipoArquivo::A, Result::NoKeyword, ""},
      {"7000", TipoArquivo::A, Result::Found, "7000 FRENTE.txt"},
      {"9000", TipoArquivo::A, Result::NothingListed, ""},
      {"12345", TipoArquivo::A, Result::NothingListed, ""},
      {"", TipoArquivo::A, Result::NothingListed, ""},
      {"   ", TipoArquivo::A, Result::NothingListed, ""},
      // typed text is never a pattern or a path
      {"*", TipoArquivo::A, Result::NothingListed, ""},
      {"?", TipoArquivo::A, Result::NothingListed, ""},
      {"1400*", TipoArquivo::A, Result::NothingListed, ""},
      {"..", TipoArquivo::A, Result::NothingListed, ""},
      {"../", TipoArquivo::A, Result::NothingListed, ""},
      {"..\\", TipoArquivo::A, Result::NothingListed, ""},
      {"../frente", TipoArquivo::A, Result::NothingListed, ""},
      {"finder/1400050831", TipoArquivo::A, Result::NothingListed, ""},
      {".txt", TipoArquivo::A, Result::NothingListed, ""},  // the number stands before the extension
  };
  const QString folder = fixture(u"finder"_s);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    const OrderSearch s = find_order_file(folder, QString::fromUtf8(c.number), c.kind);
    EXPECT_EQ(s.result, c.result);
    EXPECT_EQ(QFileInfo(s.path).fileName(), QString::fromUtf8(c.name));
    if (s.result == Result::Found) EXPECT_EQ(QFileInfo(s.path).absolutePath(), QDir(folder).absolutePath());
  }
}

namespace {

void write_file(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("H\r\n");
}

}  // namespace

// An order reached through a link is found when the link leads to a regular
// file inside the orders folder; a folder, a broken link, a link to a folder
// and a link that leads out of the orders folder are no order files.
TEST(OrderFinder, LinksToFilesInsideTheFolderAreFollowedOthersAreNot) {
  QTemporaryDir dir;
  QTemporaryDir outside;
  ASSERT_TRUE(dir.isValid() && outside.isValid());
  const QDir d(dir.path());
  d.mkdir(u"1 FRENTE.txt"_s);
  write_file(outside.filePath(u"x.txt"_s));
  ASSERT_TRUE(QFile::link(outside.filePath(u"x.txt"_s), d.filePath(u"2 FRENTE.txt"_s)));
  d.mkdir(u"arquivo"_s);
  write_file(d.filePath(u"arquivo/pedido 3.txt"_s));
  ASSERT_TRUE(QFile::link(d.filePath(u"arquivo/pedido 3.txt"_s), d.filePath(u"3 FRENTE.txt"_s)));
  write_file(d.filePath(u"4.dat"_s));
  ASSERT_TRUE(QFile::link(u"4.dat"_s, d.filePath(u"4 FRENTE.txt"_s)));  // relative
  ASSERT_TRUE(QFile::link(d.filePath(u"missing.txt"_s), d.filePath(u"5 FRENTE.txt"_s)));
  ASSERT_TRUE(QFile::link(d.filePath(u"arquivo"_s), d.filePath(u"6 FRENTE.txt"_s)));
  // A link inside that leads on to a link out.
  ASSERT_TRUE(QFile::link(outside.filePath(u"x.txt"_s), d.filePath(u"arquivo/fora.txt"_s)));
  ASSERT_TRUE(QFile::link(d.filePath(u"arquivo/fora.txt"_s), d.filePath(u"7 FRENTE.txt"_s)));

  const struct {
    const char* number;
    Result result;
  } cases[] = {
      {"1", Result::NothingListed}, {"2", Result::NothingListed}, {"3", Result::Found},
      {"4", Result::Found},         {"5", Result::NothingListed}, {"6", Result::NothingListed},
      {"7", Result::NothingListed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    const OrderSearch s = find_order_file(dir.path(), QString::fromLatin1(c.number), TipoArquivo::A);
    EXPECT_EQ(s.result, c.result);
    if (c.result != Result::Found) continue;
    // The link's own name in the folder, and the order read through it.
    EXPECT_EQ(s.path, d.filePath(QString::fromLatin1(c.number) + u" FRENTE.txt"_s));
    EXPECT_EQ(read_order_file(s.path, TipoArquivo::A).result, OrderRead::Result::Loaded);
  }

  // The orders folder itself named through a link: links inside it still
  // count as inside.
  QTemporaryDir elsewhere;
  const QString via = elsewhere.filePath(u"pedidos"_s);
  ASSERT_TRUE(QFile::link(dir.path(), via));
  EXPECT_EQ(find_order_file(via, u"3"_s, TipoArquivo::A).result, Result::Found);
  EXPECT_EQ(find_order_file(via, u"2"_s, TipoArquivo::A).result, Result::NothingListed);
}

TEST(OrderFinder, MissingOrUnnamedFolderListsNothing) {
  EXPECT_EQ(find_order_file(fixture(u"no such folder"_s), u"1400050831"_s, TipoArquivo::A).result,
            Result::NothingListed);
  const QString working = QDir::currentPath();
  QDir::setCurrent(fixture(u"finder"_s));
  EXPECT_EQ(find_order_file(QString(), u"1400050831"_s, TipoArquivo::A).result, Result::NothingListed);
  QDir::setCurrent(working);
}

TEST(OrderFinder, OrdersFolderFallsBackToTheProgramFolder) {
  const QString existing = fixture(u"finder"_s);
  EXPECT_EQ(pasta_pedidos(existing, u"/prog"_s), existing);
  EXPECT_EQ(pasta_pedidos(fixture(u"no such folder"_s), u"/prog"_s), u"/prog"_s);
  EXPECT_EQ(pasta_pedidos(u"  "_s, u"/prog"_s), u"/prog"_s);
  EXPECT_EQ(pasta_pedidos(fixture(u"frente.txt"_s), u"/prog"_s), u"/prog"_s);
}

TEST(OrderFinder, NotFoundMessageNamesTheNumberAsTypedAndTheFolder) {
  EXPECT_EQ(msg_pedido_nao_localizado(u" 123 "_s, u"/pedidos"_s), u"O Pedido  123 , não foi localizado em /pedidos"_s);
}
