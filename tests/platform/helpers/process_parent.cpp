// A stand-in for the program while it waits for the QR generator: it starts
// the program named by its first argument, in the folder named by its
// second, and waits for its end. The process tests kill it meanwhile.
#include <QCoreApplication>

#include "platform/dialogs.h"
#include "platform/process.h"

namespace {

class NoDialogs : public platform::Dialogs {
 public:
  platform::MessageAnswer message(const QString&, platform::MessageButtons, platform::MessageIcon,
                                  const QString&) override {
    return platform::MessageAnswer::Ok;
  }
  std::optional<QString> pick_folder(const QString&, const QString&) override { return {}; }
  void set_busy(bool) override {}
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() != 3) return 2;
  NoDialogs dialogs;
  constexpr int kTenMinutesMs = 600000;
  return platform::run_and_wait(args[1], {}, args[2], kTenMinutesMs, dialogs).succeeded() ? 0 : 1;
}
