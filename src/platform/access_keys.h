#pragma once
// A button's access key ("&Imprimir Etiquetas": Alt+I) acts as a click does:
// the focus moves to the button first, so the field being left runs what
// leaving it does (an item load, the pack range), and only then does the
// button act. Qt on its own clicks with the focus still in the field.
#include <QObject>

namespace platform {

// Every button of every window of the application, while it lives.
class AccessKeys : public QObject {
 public:
  AccessKeys();
  ~AccessKeys() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
};

}  // namespace platform
