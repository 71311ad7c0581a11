// Faults around the job on its way to CUPS, through the running main window:
// a temporary folder with almost no room, a scheduler that stopped after the
// printers were listed, and a queue that is paused.
#include <QProcess>

#include "e2e/cups_fixture.h"
#include "support/nearly_full_folder.h"

namespace {

using e2e::job_documents;

class FaultsThroughCups : public e2e::ThroughCups {
 protected:
  // The private scheduler of the test set-up, halted or started again on its
  // folder with its queues as they were.
  static bool scheduler(const QString& action) {
    QProcess script;
    script.start(PRIVATE_CUPS_SCRIPT, {action, qEnvironmentVariable("ETIQUETAS_CUPS_DIR")});
    return script.waitForFinished(30000) && script.exitStatus() == QProcess::NormalExit &&
           script.exitCode() == 0;
  }
};

// Box-front item 0 with 20 pairs in each of two sizes: 40 labels, a PDF of
// a few tens of kilobytes.
void forty_labels(main_window::FrmPadrao& window) {
  window.txtnumero[0]->setText("20");
  window.txtnumero[1]->setText("20");
  window.txtnumero[2]->setText("0");
}

TEST_F(FaultsThroughCups, JobCutShortByAFullTemporaryFolderIsRefusedAndNothingPrints) {
  const bool had_tmpdir = qEnvironmentVariableIsSet("TMPDIR");
  const QByteArray tmpdir = qgetenv("TMPDIR");
  for (const qint64 left : {12 * 1024, 4 * 1024}) {
    SCOPED_TRACE(testing::Message() << left << " bytes left");
    testing_support::NearlyFullFolder folder(left);
    if (!folder.reason().isEmpty()) GTEST_SKIP() << folder.reason().toStdString();
    const QStringList before = job_documents();
    qputenv("TMPDIR", QFile::encodeName(folder.path()));
    load_and_print("Etiquetas_Raw", 0, "Frente de Caixa", "2000", [&] { forty_labels(*window); });
    if (had_tmpdir)
      qputenv("TMPDIR", tmpdir);
    else
      qunsetenv("TMPDIR");
    EXPECT_EQ(dialogs.texts(),
              QStringList{QString::fromUtf8("A impressora \"Etiquetas_Raw\" não recebeu as etiquetas.")});
    // A job is in the spool once its submission returns.
    EXPECT_EQ(job_documents(), before) << "a cut-off job reached the scheduler";
    EXPECT_TRUE(folder.others().isEmpty()) << folder.others().join(", ").toStdString();
  }
  // With room again the same job goes out whole: 40 labels, two across.
  const e2e::Job job = printed_job("Etiquetas_Raw", 0, "Frente de Caixa", "2000",
                                   [&] { forty_labels(*window); });
  ASSERT_FALSE(job.document.isEmpty()) << "no job reached the scheduler";
  EXPECT_EQ(testing_support::pdf_page_sizes_mm(job.document).size(), 20u);
}

TEST_F(FaultsThroughCups, SchedulerStoppedAfterThePrintersWereListedIsNamed) {
  load("Etiquetas_Raw", 0);
  ASSERT_TRUE(scheduler("halt"));
  QTest::mouseClick(window->cmd_printacessorio, Qt::LeftButton);
  testing_support::WindowFixture::settle();
  const QStringList shown = dialogs.texts();
  ASSERT_TRUE(scheduler("resume")) << "the private scheduler did not start again";
  EXPECT_EQ(shown, QStringList{QString::fromUtf8("O sistema de impressão não está respondendo.")});
}

TEST_F(FaultsThroughCups, JobOnAPausedQueueWaitsThereAndTheOperatorIsTold) {
  const QStringList before = job_documents();
  load_and_print("Etiquetas_Paused", 0);
  EXPECT_EQ(dialogs.texts(),
            QStringList{QString::fromUtf8(
                "A impressora \"Etiquetas_Paused\" está pausada: as etiquetas aguardam na fila dela.")});
  QStringList arrived = job_documents();
  for (const QString& name : before) arrived.removeAll(name);
  ASSERT_EQ(arrived.size(), 1) << "the job did not reach the queue";
  EXPECT_EQ(testing_support::pdf_page_sizes_mm(e2e::spool_folder() + "/" + arrived[0]).size(), 3u);
  // Held in the queue, neither printed nor dropped.
  cups_job_t* jobs = nullptr;
  const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "Etiquetas_Paused", 0, CUPS_WHICHJOBS_ACTIVE);
  const int id = arrived[0].mid(1, 5).toInt();
  bool waiting = false;
  for (int j = 0; j < n; ++j)
    if (jobs[j].id == id) waiting = jobs[j].state == IPP_JSTATE_PENDING;
  cupsFreeJobs(n, jobs);
  EXPECT_TRUE(waiting);
}

}  // namespace
