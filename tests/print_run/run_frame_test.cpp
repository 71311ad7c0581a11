// What every run says at its start and its end about the printer and the job.
#include <gtest/gtest.h>

#include "print_run/run_frame.h"
#include "support/doubles.h"

using platform::DocumentEnd;
using testing_support::FakePrinters;
using testing_support::ScriptedDialogs;

namespace {

// An installed chosen printer becomes current and nothing is shown. One that is not installed is
// named in the message. When the printing system does not answer, a different message appears even
// for an installed printer. After either failure the current printer stays "Argox".
TEST(RunFrame, ChosenPrinterMissingOrPrintingSystemSilentIsToldApart) {
  struct Case {
    const char* what;
    bool answering;
    QString chosen;
    bool selected;
    QStringList shown;
  };
  const std::vector<Case> cases = {
      {"installed", true, "Zebra", true, {}},
      {"not installed", true, "Datamax", false,
       {QString::fromUtf8("A impressora \"Datamax\" não está instalada.")}},
      {"scheduler down", false, "Zebra", false,
       {QString::fromUtf8("O sistema de impressão não está respondendo.")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakePrinters printers({"Argox", "Zebra"}, "Argox");
    ScriptedDialogs dialogs;
    // Argox is made current first, so a failed selection can be seen leaving it in place.
    ASSERT_TRUE(printers.select("Argox"));
    printers.answering = c.answering;
    // The fourth value is the printer chosen for the run, and the fifth is the one made current
    // again at the end.
    print_run::Execucao execucao{printers, dialogs, "Torvane.ini", c.chosen, "Argox"};
    EXPECT_EQ(print_run::impressora_instalada(execucao), c.selected);
    EXPECT_EQ(dialogs.texts(), c.shown);
    EXPECT_EQ(printers.current_printer(), c.selected ? c.chosen : "Argox");
  }
}

// encerra_execucao counts Sent and WaitsInQueue as sent, the second with a paused-printer message.
// NotSent returns false with its own message. Every case ends with the default printer current
// again.
TEST(RunFrame, EndOfTheJobIsToldAsTheQueueTookIt) {
  struct Case {
    DocumentEnd end;
    bool sent;
    QStringList shown;
  };
  const std::vector<Case> cases = {
      {DocumentEnd::Sent, true, {}},
      {DocumentEnd::WaitsInQueue, true,
       {QString::fromUtf8("A impressora \"Zebra\" está pausada: as etiquetas aguardam na fila dela.")}},
      {DocumentEnd::NotSent, false,
       {QString::fromUtf8("A impressora \"Zebra\" não recebeu as etiquetas.")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.end));
    FakePrinters printers({"Argox", "Zebra"}, "Argox");
    printers.documents_end = c.end;
    ScriptedDialogs dialogs;
    print_run::Execucao execucao{printers, dialogs, "Torvane.ini", "Zebra", "Argox"};
    ASSERT_TRUE(print_run::impressora_instalada(execucao));
    platform::PrintSurface& printer = printers.printer();
    // Text is placed on the page before the job is ended.
    printer.print_text_at(1, 1, "ABC");
    EXPECT_EQ(print_run::encerra_execucao(execucao, printer), c.sent);
    EXPECT_EQ(dialogs.texts(), c.shown);
    EXPECT_EQ(printers.current_printer(), "Argox");  // the default again
  }
}

}  // namespace
