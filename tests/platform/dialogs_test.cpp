// A message box shows any datum an order holds without freezing the window.
#include "platform/dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace {

using platform::kMostShownInMessage;
using platform::shown_in_message;

// Text up to kMostShownInMessage UTF-16 units is left whole. Longer text is cut to that many
// units, and an ellipsis is added.
TEST(MessageText, ALongDatumShowsItsStart) {
  const QString message = QString::fromUtf8("Preço inválido: ");
  EXPECT_EQ(shown_in_message(message + "12,9"), message + "12,9");
  const QString exact = message + QString(kMostShownInMessage - message.size(), u'9');
  EXPECT_EQ(shown_in_message(exact), exact);
  const QString long_one = message + QString(1 << 20, u'9');
  EXPECT_EQ(shown_in_message(long_one), long_one.left(kMostShownInMessage) + u'…');
  // Never half of a pair of UTF-16 units.
  const QString pairs = QString::fromUtf8("\xF0\x9F\x98\x80").repeated(kMostShownInMessage);
  EXPECT_EQ(shown_in_message(pairs), pairs.left(kMostShownInMessage) + u'…');
  // The leading 'x' makes the limit fall inside a surrogate pair, so the cut comes one unit
  // earlier.
  const QString odd = u'x' + pairs;
  EXPECT_EQ(shown_in_message(odd), odd.left(kMostShownInMessage - 1) + u'…');
}

TEST(MessageText, TheBoxShowsWhatShownInMessageGives) {
  platform::QtDialogs dialogs;
  const QString text = QStringLiteral("Código UC do pack 2 longo demais para a etiqueta: ") +
                       QString(1 << 20, u'U');
  QString shown;
  // The zero-delay timer runs inside the modal box's event loop, reads the text it shows and
  // accepts it, so message() returns.
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown = box->text();
      box->accept();
    }
  });
  // The call goes through the Dialogs base, so the default arguments used are the ones that base
  // declares.
  static_cast<platform::Dialogs&>(dialogs).message(text);
  EXPECT_EQ(shown, shown_in_message(text));
}

}  // namespace
