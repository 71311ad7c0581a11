// The exchange with the QR generator: the request file byte for byte, which
// codes it lists and when it generates at all, whole pictures, the checks made
// before "tmp" is touched, and each way a stand-in generator can end.
#include <signal.h>

#include <QElapsedTimer>
#include <QFile>
#include <memory>

#include "platform/files.h"
#include "support/program_copies.h"

#include "labels/shipping/shipping.h"
#include "labels/shipping_fixture.h"
#include "support/qt_print.h"

namespace {

using labels::shipping::monta_qr_xml;
using shipping_testing::Launcher;
using shipping_testing::PrintOp;
using shipping_testing::ShippingTest;
using shipping_testing::volumes;

QByteArray fixture(const QString& name) {
  QFile f(QString(FIXTURES_DIR) + "/qr/" + name);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

TEST(QrRequest, ByteForByte) {
  EXPECT_EQ(monta_qr_xml({" 7890000000017 ", "7890000000017", "  ", "CX-2_b.9"}, "/opt/Estacao"),
            fixture("estacao.xml"));
  EXPECT_EQ(monta_qr_xml({"CX1"}, QString::fromUtf8("/srv/Produção\\C")), fixture("producao.xml"));
  EXPECT_EQ(monta_qr_xml({}, "/opt/Estacao/"), fixture("vazio.xml"));
}

TEST(QrRequest, CodesThatMayNameAFile) {
  const QString longest(labels::shipping::kMaxCodigoCaixa, QChar('7'));
  for (const QString& good : {QString("7890000000017"), QString("CX-2_b.9"), QString("a"), longest})
    EXPECT_TRUE(labels::shipping::codigo_de_caixa_valido(good)) << good.toStdString();
  for (const char* bad : {"", ".hidden", "../x", "a/b", "a b", "a\\b", "Ç1", "a\"b", "x<y"})
    EXPECT_FALSE(labels::shipping::codigo_de_caixa_valido(QString::fromUtf8(bad))) << bad;
  EXPECT_FALSE(labels::shipping::codigo_de_caixa_valido(longest + "7"));
}

class QrExchange : public ShippingTest {
 protected:
  QByteArray request() const { return program.read("tmp/qr.xml"); }
  bool launched() const { return QFile::exists(java.file("args")); }
  void old_picture() { program.write("tmp/OUTRO.jpg", "old"); }
  void write_launcher_and_reset() {
    shipping_testing::write_launcher(java, Launcher::All);
    QFile::remove(java.file("args"));
    program.write("Qr.jar", "stand-in");
    item.lsteanpack = volumes("D17", codes, 12);
    java_folder = java.path();
    dialogs.shown.clear();
  }
};

TEST_F(QrExchange, RequestListsTheItemsWholeRangeWhateverPartPrints) {
  item.lblmax = "3";
  // Other items' entries, a padded volume, and a later entry of volume 2 that
  // the lookup never reaches.
  item.lsteanpack = {"D17|A1|1/3", "M9|X1|2/3", " D17 |B2|02/03", "D17|C3|3/3", "D17|B9|2/3"};
  old_picture();
  print(2, 3);
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
  EXPECT_EQ(request(), monta_qr_xml({"A1", "B2", "C3"}, program.path()));
  // Every picture of the folder went first, this item's or not.
  EXPECT_FALSE(QFile::exists(program.file("tmp/OUTRO.jpg")));
  EXPECT_TRUE(QFile::exists(program.file("tmp/A1.jpg")));
  // Started by its absolute path with an argument list, in the program folder,
  // under a UTF-8 locale whatever this program's own.
  EXPECT_EQ(java.read("args"), "-jar\nQr.jar\n");
  EXPECT_EQ(java.read("cwd").trimmed(), QDir(program.path()).canonicalPath().toUtf8());
  EXPECT_EQ(java.read("locale").trimmed(), "C.UTF-8");
  EXPECT_EQ(dialogs.busy_calls, (std::vector<bool>{true, false}));
}

TEST_F(QrExchange, TheRangeRunsFromTheFirstVolumeTheItemLists) {
  // An item whose volumes start at 3: volumes 1 and 2 belong to another
  // line of the order and are not asked for.
  item.lblmax = "5";
  item.volume_primeiro = 3;
  item.lsteanpack = {"D17|E1|1/5", "D17|E2|2/5", "D17|E3|3/5", "D17|E4|4/5", "D17|E5|5/5"};
  print(4, 4);
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
  EXPECT_EQ(request(), monta_qr_xml({"E3", "E4", "E5"}, program.path()));
}

// Entries of the range that the printed volumes do not need: a blank or
// unusable code, a volume that is not n/N, a volume with no entry. They stay
// out of the request, and only a printed volume of theirs refuses the run.
TEST_F(QrExchange, FaultyEntriesOfTheRangeRefuseOnlyWhenTheirVolumeIsPrinted) {
  item.lblmax = "6";
  item.lsteanpack = {"D17|F1|1/6", "D17| |2/6", "D17|../x|3/6", "D17|F4|3-3", "D17|F6|6/6"};
  print(1, 1);
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
  EXPECT_EQ(printer.of_kind(PrintOp::BeginPage).size(), 1u);
  EXPECT_EQ(request(), monta_qr_xml({"F1", "F6"}, program.path()));

  const struct {
    int volume;
    QString message;
  } printed[] = {
      {2, "O código da caixa do volume 2/6 está em branco."},
      {3, "O código da caixa do volume 3/6 não pode ser usado: \"../x\""},
      // Its entry may be the one whose volume does not read.
      {4, "O volume \"3-3\" da caixa \"F4\" não está na forma n/N."},
  };
  for (const auto& c : printed) {
    SCOPED_TRACE(c.volume);
    printer.ops.clear();
    dialogs.shown.clear();
    print(c.volume, c.volume);
    EXPECT_EQ(dialogs.texts(), QStringList({c.message, "Erro ao Gerar o QRcode"}));
    EXPECT_TRUE(printer.ops.empty());
  }
  // Without an unreadable entry to blame, the volume is missing.
  item.lsteanpack.removeAt(3);
  dialogs.shown.clear();
  print(5, 5);
  EXPECT_EQ(dialogs.texts(), QStringList({"O volume 5/6 não consta do pedido.", "Erro ao Gerar o QRcode"}));
}

// A copy killed while it wrote the request leaves its new file in "tmp". The
// next request removes it, under the exchange's lock, and no other name.
TEST_F(QrExchange, TheNextRequestRemovesWhatAKilledOneLeftAndNothingElse) {
  program.write("tmp/qr.xml.tmp-0123abcd", "<qrcode>\r\n");
  const QStringList kept = {"tmp/qr.xml.bak", "tmp/qr.xml.tmp-0123abcd.x", "tmp/qr.xml.tmp-old"};
  for (const QString& name : kept) program.write(name, "keep");
  EXPECT_TRUE(gera(1, 1));
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
  EXPECT_FALSE(QFile::exists(program.file("tmp/qr.xml.tmp-0123abcd")));
  for (const QString& name : kept) EXPECT_EQ(program.read(name), "keep") << name.toStdString();
  EXPECT_EQ(request(), monta_qr_xml(codes, program.path()));
}

TEST_F(QrExchange, WithDepartmentWholePicturesServeAndNothingRuns) {
  item.tem_departamento = true;
  pictures_present(codes);
  old_picture();
  EXPECT_TRUE(gera());
  EXPECT_FALSE(launched());
  EXPECT_TRUE(QFile::exists(program.file("tmp/OUTRO.jpg")));
  EXPECT_FALSE(QFile::exists(program.file("tmp/qr.xml")));
}

TEST_F(QrExchange, WholePictures) {
  pictures_present({"WHOLE"});
  const QByteArray whole = program.read("tmp/WHOLE.jpg");
  program.write("tmp/EMPTY.jpg", "");
  program.write("tmp/CUT.jpg", whole.left(whole.size() * 2 / 3));  // decodes, grey below
  program.write("tmp/END.jpg", whole.left(whole.size() - 2));
  program.write("tmp/TEXT.jpg", "not a picture");
  EXPECT_TRUE(labels::shipping::figura_inteira(program.file("tmp/WHOLE.jpg")));
  for (const char* damaged : {"EMPTY", "CUT", "END", "TEXT", "MISSING"})
    EXPECT_FALSE(labels::shipping::figura_inteira(program.file(QString("tmp/%1.jpg").arg(damaged))))
        << damaged;
}

TEST_F(QrExchange, ChecksComeBeforeAnythingInTmpIsTouched) {
  struct Case {
    const char* name;
    std::function<void(QrExchange&)> break_it;
    QString message;
  };
  const QString launcher = java.file("java");
  const std::vector<Case> cases = {
      {"no launcher", [](QrExchange& t) { QFile::remove(t.java.file("java")); },
       "O Caminho do arquivo Java.exe não foi definido!"},
      {"blank Java folder", [](QrExchange& t) { t.java_folder = " "; },
       "O Caminho do arquivo Java.exe não foi definido!"},
      {"launcher not executable",
       [](QrExchange& t) { QFile::setPermissions(t.java.file("java"), QFile::ReadOwner | QFile::WriteOwner); },
       "O Java não pôde ser iniciado [" + launcher + "]: não é um arquivo executável."},
      {"launcher is a folder",
       [](QrExchange& t) {
         QFile::remove(t.java.file("java"));
         QDir(t.java.path()).mkdir("java");
       },
       "O Java não pôde ser iniciado [" + launcher + "]: não é um arquivo executável."},
      {"no Qr.jar", [](QrExchange& t) { QFile::remove(t.program.file("Qr.jar")); },
       "O arquivo Qr.jar não foi localizado na pasta do programa [" + program.path() + "]"},
      {"unsafe code", [](QrExchange& t) { t.item.lsteanpack[2] = "D17|../../x|3/12"; },
       "O código da caixa do volume 3/12 não pode ser usado: \"../../x\""},
      // Shown by its start; refused at once, the generator never sees it.
      {"code of 1 MB",
       [](QrExchange& t) { t.item.lsteanpack[2] = "D17|" + QString(1 << 20, QChar('7')) + "|3/12"; },
       "O código da caixa do volume 3/12 não pode ser usado: \"" +
           QString(labels::shipping::kMaxCodigoCaixa, QChar('7')) + "…\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QDir(java.path()).rmdir("java");
    write_launcher_and_reset();
    old_picture();
    program.write("tmp/qr.xml", "old");
    c.break_it(*this);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(gera());
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(dialogs.texts(), QStringList{c.message});
    EXPECT_EQ(dialogs.shown[0].icon, platform::MessageIcon::Critical);
    EXPECT_TRUE(QFile::exists(program.file("tmp/OUTRO.jpg")));
    EXPECT_EQ(program.read("tmp/qr.xml"), "old");
    EXPECT_FALSE(launched());
  }
}

TEST_F(QrExchange, TheRequestCarriesEveryWindows1252FolderAndRefusesOthers) {
  // ÷ and ÿ reach the request as the generator reads them.
  const QString carried = program.file(QString::fromUtf8("a÷bÿ"));
  QDir().mkpath(carried + "/tmp");
  QFile::copy(program.file("Qr.jar"), carried + "/Qr.jar");
  program_folder = carried;
  EXPECT_TRUE(gera(1, 1));
  EXPECT_TRUE(program.read(QString::fromUtf8("a÷bÿ/tmp/qr.xml")).contains("a&divide;b&yuml;/tmp/"));

  const QString refused = program.file(QString::fromUtf8("Łódź"));
  QDir().mkpath(refused + "/tmp");
  QFile::copy(program.file("Qr.jar"), refused + "/Qr.jar");
  QFile(refused + "/tmp/OUTRO.jpg").open(QIODevice::WriteOnly);
  program_folder = refused;
  QFile::remove(java.file("args"));
  EXPECT_FALSE(gera(1, 1));
  EXPECT_EQ(dialogs.texts(), QStringList{"A pasta do programa [" + refused +
                                         "] tem caracteres que o gerador de QRcode não pode receber."});
  EXPECT_TRUE(QFile::exists(refused + "/tmp/OUTRO.jpg"));
  EXPECT_FALSE(QFile::exists(refused + "/tmp/qr.xml"));
  EXPECT_FALSE(launched());
}

TEST_F(QrExchange, ALockHeldPastTheWaitRefusesAndTouchesNothing) {
  old_picture();
  program.write("tmp/qr.xml", "old");
  // Another copy in the middle of its exchange.
  const platform::FileLock other(labels::shipping::trava_troca_qr(program.path()),
                                 std::chrono::milliseconds(0));
  ASSERT_TRUE(other.held());
  espera_ms = 300;
  EXPECT_FALSE(gera());
  EXPECT_EQ(dialogs.texts(),
            QStringList{QString::fromUtf8("Outra cópia do programa está gerando QRcodes na pasta ") +
                        program.file("tmp") +
                        QString::fromUtf8(" e não terminou em 0.3 segundos. Imprima de novo quando "
                                          "ela terminar.")});
  EXPECT_EQ(dialogs.shown[0].icon, platform::MessageIcon::Critical);
  // The busy pointer showed while it waited.
  EXPECT_EQ(dialogs.busy_calls, (std::vector<bool>{true, false}));
  EXPECT_TRUE(QFile::exists(program.file("tmp/OUTRO.jpg")));
  EXPECT_EQ(request(), "old");
  EXPECT_FALSE(launched());
}

// Two copies of the program printing shipping boxes from one program folder:
// each copy is this test program started again, running one exchange for an
// item of its own as soon as the test says go.
constexpr char kCopyVariable[] = "ETIQUETAS_QR_COPY";  // name, master, department (0 or 1), codes
constexpr char kProgramVariable[] = "ETIQUETAS_QR_PROGRAM";
constexpr char kJavaVariable[] = "ETIQUETAS_QR_JAVA";

class ExchangeCopy : public ::testing::Test {
  void TestBody() override {
    const QStringList copy = qEnvironmentVariable(kCopyVariable).split(',');
    const QString program = qEnvironmentVariable(kProgramVariable);
    const QString java = qEnvironmentVariable(kJavaVariable);
    const QStringList codes = copy.mid(3);
    labels::shipping::ItemCaixa item;
    item.txtcodigo1 = copy[1];
    item.tem_departamento = copy[2] == "1";
    item.lblmax = QString::number(codes.size());
    item.lsteanpack = volumes(copy[1], codes, codes.size());
    QFile(java + "/ready-" + copy[0]).open(QIODevice::WriteOnly);
    ASSERT_TRUE(testing_support::wait_for_file(java + "/go", 30000));
    testing_support::ScriptedDialogs dialogs;
    labels::shipping::TrocaQr troca{java, program, dialogs, 30000};
    std::vector<labels::shipping::VolumeQr> held;
    EXPECT_TRUE(labels::shipping::Gera_QrCode(item, troca, 1, codes.size(), held))
        << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(held.size(), static_cast<size_t>(codes.size()));
  }
};

[[maybe_unused]] const bool kCopyRegistered =
    testing_support::register_copy<ExchangeCopy>(kCopyVariable, "QrExchangeCopy", "RunsOneExchange");

TEST_F(QrExchange, TwoCopiesStartedAtOnceInOneFolderBothPrint) {
  const struct {
    const char* name;
    QStringList first, second;  // name, master, department, codes
    int runs;                   // generator runs in all
  } cases[] = {
      {"two items", {"1", "D17", "0", "A1", "A2", "A3"}, {"2", "E21", "0", "B1", "B2", "B3"}, 2},
      // The second finds the first one's pictures and starts no generator.
      {"one item with a department column", {"1", "D17", "1", "A1", "A2", "A3"},
       {"2", "D17", "1", "A1", "A2", "A3"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A generator that, like Java, takes a while before it reads the request.
    shipping_testing::write_launcher(java, Launcher::SlowAll);
    QDir(program.file("tmp")).removeRecursively();
    QDir(program.path()).mkdir("tmp");
    for (const char* name : {"runs", "go", "ready-1", "ready-2"}) QFile::remove(java.file(name));
    std::vector<std::unique_ptr<QProcess>> copies;
    for (const QStringList& copy : {c.first, c.second}) {
      copies.push_back(testing_support::start_copy("QrExchangeCopy.*", {{kCopyVariable, copy.join(',')},
                                                                       {kProgramVariable, program.path()},
                                                                       {kJavaVariable, java.path()}}));
      ASSERT_TRUE(copies.back());
    }
    for (const QStringList& copy : {c.first, c.second})
      ASSERT_TRUE(testing_support::wait_for_file(java.file("ready-" + copy[0]), 30000));
    java.write("go", "");
    for (auto& p : copies) EXPECT_TRUE(testing_support::ended_well(*p, 90000));
    EXPECT_EQ(java.read("runs").count('\n'), c.runs);
  }
}

struct LauncherCase {
  const char* name;
  Launcher mode;
  bool result;
  QString message;  // empty: none
};

class QrGeneratorEnd : public QrExchange, public ::testing::WithParamInterface<LauncherCase> {};

TEST_P(QrGeneratorEnd, ResultAndReport) {
  const LauncherCase& c = GetParam();
  item.lsteanpack = volumes("D17", {"A1", "B2", "C3"}, 3);
  item.lblmax = "3";
  shipping_testing::write_launcher(java, c.mode);
  // Short only where the stand-in hangs: a loaded machine must not turn a
  // stand-in that finishes into one that was stopped.
  tempo_ms = c.mode == Launcher::Hangs ? 300 : 4000;
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(gera(1, 3), c.result);
  EXPECT_LT(clock.elapsed(), 5000);
  if (c.message.isEmpty())
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
  else
    EXPECT_EQ(dialogs.texts(), QStringList{c.message});
  EXPECT_EQ(dialogs.busy_calls, (std::vector<bool>{true, false}));
  if (c.mode == Launcher::Hangs) {
    // Killed, not left running.
    const int pid = java.read("pid").trimmed().toInt();
    ASSERT_GT(pid, 0);
    EXPECT_NE(::kill(pid, 0), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    StandIns, QrGeneratorEnd,
    ::testing::Values(
        LauncherCase{"every_picture", Launcher::All, true, ""},
        LauncherCase{"only_the_first", Launcher::First, false, "O QRcode da caixa B2 não foi gerado."},
        LauncherCase{"none", Launcher::None, false, "O QRcode da caixa A1 não foi gerado."},
        LauncherCase{"exit_status", Launcher::Fails, false, "O gerador de QRcode terminou com erro (3)."},
        LauncherCase{"hangs", Launcher::Hangs, false,
                     "O gerador de QRcode não terminou em 0.3 segundos e foi interrompido."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
