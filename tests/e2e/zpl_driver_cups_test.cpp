// Printed on queues installed with CUPS's own "Zebra ZPL Label Printer"
// driver, as a thermal printer is on Linux: the driver rasterises each job
// at the queue's resolution and sends the pages as ZPL graphics. The ZPL is
// read back into dots and every symbol decoded from what the printer gets.
#include "e2e/cups_fixture.h"

namespace {

using ThroughTheZplDriver = e2e::ThroughCups;

struct Queue {
  QString name;
  int dpi;
};

TEST_F(ThroughTheZplDriver, EverySymbolScansFromThePrintersDotsAt203And300Dpi) {
  // Each order goes to both queues at once: the driver takes a second a job.
  const std::vector<Queue> queues = {{"Etiquetas_Zebra_203", 203}, {"Etiquetas_Zebra_300", 300}};
  struct Order {
    const char* type;
    const char* number;
    int pages;
    ZXing::BarcodeFormat format;
    Columns columns_mm;
    std::map<std::string, int> codes;
    std::function<void()> before_print;
  };
  const std::vector<Order> orders = {
      {"Frente de Caixa", "2000", 3, ZXing::BarcodeFormat::EAN13, {{0, 40}, {40, 80}},
       {{"7891000000342", 2}, {"7891000000359", 3}, {"7891000000366", 1}}, {}},
      {"Pack Acessorio", "1800", 2, ZXing::BarcodeFormat::Code128, {{0, 40}, {40, 80}},
       {{"UC0001", 1}, {"UC0002", 1}, {"UC0003", 1}}, {}},
      {"Oculta", "2100", 4, ZXing::BarcodeFormat::EAN13, {{0, 50}, {50, 100}},
       {{"7893000000346", 4}, {"7893000000353", 2}, {"7893000000360", 2}}, {}},
      // The stock calibrated to the top of the label. Hidden labels share
      // this key, so the accessory order comes last.
      {"Acessório", "1900", 3, ZXing::BarcodeFormat::EAN13, {{0, 43.5}, {43.5, 100}},
       {{"7895000000012", 5}},
       [this] {
         QFile ini(folder.file("Torvane.ini"));
         ASSERT_TRUE(ini.open(QIODevice::Append));
         ini.write("[MargemOcultaZebra]\r\nMargem_oculta2=0\r\n");
       }},
  };
  for (const Order& order : orders) {
    SCOPED_TRACE(testing::Message() << order.type << " " << order.number);
    const QStringList before = e2e::job_documents();
    for (const Queue& queue : queues) {
      load_and_print(queue.name, 0, order.type, order.number, order.before_print);
      EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
    }
    const std::vector<e2e::Job> jobs = e2e::new_jobs(before, 2);
    ASSERT_EQ(jobs.size(), queues.size()) << "not every job reached the scheduler";
    for (size_t q = 0; q < queues.size(); ++q) {
      const Queue& queue = queues[q];
      SCOPED_TRACE(testing::Message() << queue.dpi << " dpi");
      ASSERT_EQ(e2e::finished_state(jobs[q]), IPP_JSTATE_COMPLETED)
          << "the driver did not print the job; see the scheduler's error_log";
      // Every stock is 9000 twips wide.
      const int stock_width_dots = qRound(9000 / 1440.0 * queue.dpi);
      std::vector<QImage> pages;
      for (const testing_support::ZplPage& page : e2e::zpl_sent_to(queue.name)) {
        EXPECT_EQ(page.print_width, stock_width_dots);
        EXPECT_FALSE(page.dots.isNull());
        pages.push_back(page.dots);
      }
      EXPECT_EQ(codes_on(pages, order.pages, order.format, queue.dpi, order.columns_mm),
                order.codes);
    }
  }
}

}  // namespace
