// The QR request on a disk with no room left: the generator never gets half a
// request, and the operator is told which file could not be written.
#include <QDir>
#include <QFile>

#include "labels/shipping_fixture.h"
#include "support/nearly_full_folder.h"

namespace {

class QrRequestOnAFullDisk : public shipping_testing::ShippingTest {};

TEST_F(QrRequestOnAFullDisk, IsRefusedWholeAndTheGeneratorNotStarted) {
  testing_support::NearlyFullFolder disk(0);
  if (!disk.reason().isEmpty()) GTEST_SKIP() << disk.reason().toStdString();
  // The program's "tmp" folder on that disk.
  ASSERT_TRUE(QDir(program.file("tmp")).removeRecursively());
  ASSERT_TRUE(QFile::link(disk.path(), program.file("tmp")));

  EXPECT_FALSE(gera());
  EXPECT_EQ(dialogs.texts(),
            QStringList{QString::fromUtf8("Não foi possível gravar o arquivo ") +
                        program.file("tmp/qr.xml") + "."});
  // Only the exchange's empty lock file may stay: no half request.
  QStringList left = disk.others();
  left.removeAll(QStringLiteral("qr.lock"));
  EXPECT_TRUE(left.isEmpty()) << left.join(", ").toStdString();
  EXPECT_FALSE(QFile::exists(java.file("args"))) << "the generator was started";
}

}  // namespace
