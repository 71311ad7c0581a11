// Shipping-box labels through a real CUPS scheduler with the real Java
// runtime and "Qr.jar": the running main window loads a shipping-box order and
// prints a range of three volumes; each page of the job the scheduler kept,
// rasterised at the printer's 203 dpi, carries a QR that reads as its
// volume's box code.
#include "e2e/cups_fixture.h"

namespace {

using ShippingThroughCups = e2e::ThroughCups;
using e2e::Job;
using e2e::expect_pages;

// The QR of each page: the 42 mm square at (3 + 49.5, 3 + 91) mm of a fresh
// settings file's 3 mm offsets, read with a margin around it.
std::vector<std::string> qr_codes(const std::vector<QImage>& pages, int dpi) {
  std::vector<std::string> out;
  for (const QImage& page : pages) {
    const auto dots = [dpi](double mm) { return qRound(mm * dpi / 25.4); };
    const QRect square(dots(3 + 49.5 - 2), dots(3 + 91 - 2), dots(46), dots(46));
    out.push_back(test_support::decode_region(page, square.intersected(page.rect()),
                                              ZXing::BarcodeFormat::QRCode));
  }
  return out;
}
std::vector<std::string> qr_codes(const Job& job) {
  return qr_codes(testing_support::rasterise_pdf(job.document, e2e::kPrinterDpi), e2e::kPrinterDpi);
}

TEST_F(ShippingThroughCups, OrderWithoutDepartmentEveryPageScansAsItsBox) {
  const Job job = printed_job("Etiquetas_203", 0, "Corrugado", "3000");
  ASSERT_FALSE(job.document.isEmpty()) << "no job reached the scheduler";
  EXPECT_EQ(job.media, "Custom.450x395");  // 9000 x 7900 twips
  expect_pages(job, 3, 158.75, 139.35);
  EXPECT_EQ(qr_codes(job),
            (std::vector<std::string>{"17891000003001", "17891000003002", "17891000003003"}));
  EXPECT_EQ(printers.current_printer(), "Etiquetas_Raw");
}

TEST_F(ShippingThroughCups, OrderWithDepartmentPrintsTheChosenVolumes) {
  // Volumes 2 to 4 of four: the pickers are chosen after the load.
  const Job job = printed_job("Etiquetas_203", 0, "Corrugado", "3100", [this] {
    window->cmb_vol1->setCurrentText("2");
    window->cmb_vol2->setCurrentText("4");
  });
  ASSERT_FALSE(job.document.isEmpty()) << "no job reached the scheduler";
  EXPECT_EQ(job.media, "Custom.450x395");
  EXPECT_EQ(qr_codes(job), (std::vector<std::string>{"CX3100-002", "CX3100-003", "CX3100-004"}));
  // The item's whole range was generated, whatever part of it printed.
  for (int n = 1; n <= 4; ++n)
    EXPECT_TRUE(QFile::exists(folder.file(QString("tmp/CX3100-%1.jpg").arg(n, 3, 10, QChar('0')))));
}

TEST_F(ShippingThroughCups, SecondItemOfADepartmentOrderPrintsItsOwnBoxes) {
  // Its three volumes follow the first item's four in the file.
  const Job job = printed_job("Etiquetas_203", 0, "Corrugado", "3100", [this] {
    window->cmb_referencia1->setCurrentIndex(1);
    window->carrega_corrugado();
  });
  ASSERT_FALSE(job.document.isEmpty()) << "no job reached the scheduler";
  EXPECT_EQ(window->txtcodigo1->text(), "D320");
  expect_pages(job, 3, 158.75, 139.35);
  EXPECT_EQ(qr_codes(job), (std::vector<std::string>{"CX3100-B01", "CX3100-B02", "CX3100-B03"}));
}

// The QR pictures go to the page as 1-bit pictures; the stock thermal
// printer driver rasterises them at 203 and at 300 dpi, and every page's QR
// still reads from the dots the printer gets.
TEST_F(ShippingThroughCups, EveryQrScansFromTheZplDriversDotsAt203And300Dpi) {
  const std::vector<std::pair<QString, int>> queues = {{"Etiquetas_Zebra_203", 203},
                                                       {"Etiquetas_Zebra_300", 300}};
  const QStringList before = e2e::job_documents();
  for (const auto& [queue, dpi] : queues) {
    load_and_print(queue, 0, "Corrugado", "3000");
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
  }
  const std::vector<Job> jobs = e2e::new_jobs(before, 2);
  ASSERT_EQ(jobs.size(), queues.size()) << "not every job reached the scheduler";
  for (size_t q = 0; q < queues.size(); ++q) {
    const auto& [queue, dpi] = queues[q];
    SCOPED_TRACE(queue.toStdString());
    ASSERT_EQ(e2e::finished_state(jobs[q]), IPP_JSTATE_COMPLETED)
        << "the driver did not print the job; see the scheduler's error_log";
    std::vector<QImage> pages;
    for (const testing_support::ZplPage& page : e2e::zpl_sent_to(queue)) pages.push_back(page.dots);
    EXPECT_EQ(qr_codes(pages, dpi),
              (std::vector<std::string>{"17891000003001", "17891000003002", "17891000003003"}));
  }
}

}  // namespace
