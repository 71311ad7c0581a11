/*
 * Key filters, focus handling and the field widgets of the main window. CampoTexto filters typed
 * and pasted characters through caractere_digitado, Numero and Mais, and colours itself with
 * entra1 and sai1. Through an InicioVisivel helper it owns, it returns to its start whenever it is
 * left. Focus changes pass through is_field_leave, so a message box or popup taking the focus
 * neither recolours a field nor fires its signals.
 */
#include "main_window/fields.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <limits>

#include "platform/text_codec.h"

namespace main_window {

// Kept codes come back as they are, so callers test for 0: '5' (53) gives 53, 'a' gives 0.
std::int16_t Numero(std::int16_t code) {
  if ((code >= '0' && code <= '9') || code == 8 || code == 1) return code;
  return 0;
}

// The low byte is decoded as one Windows-1252 character, upper-cased and encoded back: 'é' (233)
// gives 'É' (201); 'ß', whose upper form is two letters, comes back unchanged.
std::int16_t Mais(std::int16_t code) {
  const int byte = code & 0xFF;
  const QString ch = platform::decode_cp1252(QByteArray(1, static_cast<char>(byte)));
  const QString upper = ch.toUpper();
  if (upper.size() != 1) return code;
  const int upper_code = platform::cp1252_code(upper[0]);
  return upper_code < 0 ? code : static_cast<std::int16_t>(upper_code);
}

bool is_field_leave(Qt::FocusReason reason) {
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

namespace {

class InicioVisivel : public QObject {
 public:
  // Parented to the field, so it lives and is deleted with it.
  explicit InicioVisivel(QLineEdit* field) : QObject(field), field_(field) {
    field->installEventFilter(this);
    // A cursor move while the field has no focus comes from the program, such as setText.
    connect(field, &QLineEdit::cursorPositionChanged, this, [this] {
      if (!field_->hasFocus()) volta_ao_inicio();
    });
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::FocusOut && is_field_leave(static_cast<QFocusEvent*>(e)->reason()))
      volta_ao_inicio();
    // Returns false, so the field still runs its own focus-out handling.
    return false;
  }

 private:
  // After the current event: a text dropped into the field still lands
  // where it was dropped.
  void volta_ao_inicio() {
    QMetaObject::invokeMethod(
        this, [this] { if (!field_->hasFocus()) field_->setCursorPosition(0); },
        Qt::QueuedConnection);
  }
  QLineEdit* field_;
};

}  // namespace

void mostra_inicio(QLineEdit* field) { new InicioVisivel(field); }

std::optional<QChar> caractere_digitado(const QKeyEvent* e) {
  const QString text = e->text();
  if (text.size() != 1 || !text[0].isPrint()) return std::nullopt;
  if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return std::nullopt;
  return text[0];
}

void seleciona(QLineEdit* field) {
  field->setSelection(0, static_cast<int>(platform::trim_blanks(field->text()).size()));
}

void entra1(QLineEdit* field) {
  QPalette p = field->palette();
  p.setColor(QPalette::Base, QColor(255, 255, 192));
  field->setPalette(p);
  seleciona(field);
}

void sai1(QLineEdit* field) {
  QPalette p = field->palette();
  p.setColor(QPalette::Base, QColor(255, 255, 255));
  field->setPalette(p);
}

CampoTexto::CampoTexto(QWidget* parent, bool focus_colour, Filtro filtro)
    : QLineEdit(parent), focus_colour_(focus_colour), filtro_(filtro) {
  // A field holds an order's text whole: one cut to Qt's 32767 characters no
  // longer matches the order's records, and its sizes would be skipped
  // without a word.
  setMaxLength(std::numeric_limits<int>::max());
  mostra_inicio(this);
}

void CampoTexto::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  if (focus_colour_) entra1(this);
}

void CampoTexto::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  // A focus lost to a message box or popup keeps the colour and emits no left().
  if (!is_field_leave(e->reason())) return;
  if (focus_colour_) sai1(this);
  emit left();
}

namespace {

// A character the digits-only filter keeps; Numero's control codes are keys.
bool e_digito(QChar c) {
  // isPrint keeps out Backspace and Ctrl+A, which Numero passes, so only '0' to '9' count here.
  const int code = platform::cp1252_code(c);
  return c.isPrint() && code >= 0 && Numero(static_cast<std::int16_t>(code)) != 0;
}

}  // namespace

void CampoTexto::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    QLineEdit::keyPressEvent(e);
    // Numero fields let Enter reach QLineEdit but emit no enter_pressed.
    if (filtro_ != Filtro::Numero) emit enter_pressed();
    return;
  }
  if (filtro_ == Filtro::Numero && e->matches(QKeySequence::Paste)) {
    e->accept();
    // A clipboard holding "12-34" inserts "1234"; nothing is inserted into a read-only field or
    // when no digit is left.
    QString digitos;
    for (QChar c : QGuiApplication::clipboard()->text())
      if (e_digito(c)) digitos += c;
    if (!isReadOnly() && !digitos.isEmpty()) insert(digitos);
    return;
  }
  if (const auto c = caractere_digitado(e)) {
    if (filtro_ == Filtro::Numero && !e_digito(*c)) {
      e->accept();  // dropped
      return;
    }
    const int code = platform::cp1252_code(*c);
    // A character that Mais changes is inserted in its upper form instead of the key's: 'a'
    // inserts 'A'. A character outside Windows-1252 (code below 0), or one already upper-case,
    // goes to the field as typed.
    if (filtro_ == Filtro::Mais && code >= 0) {
      const auto upper = Mais(static_cast<std::int16_t>(code));
      if (upper != code) {
        if (!isReadOnly())
          insert(platform::decode_cp1252(QByteArray(1, static_cast<char>(upper))));
        e->accept();
        return;
      }
    }
  }
  QLineEdit::keyPressEvent(e);
}

void CampoTexto::mouseDoubleClickEvent(QMouseEvent* e) {
  QLineEdit::mouseDoubleClickEvent(e);
  emit double_clicked();
}

ListaSelecao::ListaSelecao(QWidget* parent, bool selection)
    : QComboBox(parent), selection_(selection) {}

void ListaSelecao::focusInEvent(QFocusEvent* e) {
  QComboBox::focusInEvent(e);
  if (is_field_leave(e->reason())) emit entered();
}

void ListaSelecao::focusOutEvent(QFocusEvent* e) {
  QComboBox::focusOutEvent(e);
  if (is_field_leave(e->reason())) emit left();
}

void ListaSelecao::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    QComboBox::keyPressEvent(e);
    emit enter_pressed();
    return;
  }
  QComboBox::keyPressEvent(e);
}

void Painel::mouseDoubleClickEvent(QMouseEvent* e) {
  // Only the panel's own surface: a field or caption inside it does not count.
  if (childAt(e->position().toPoint()) == nullptr) emit surface_double_clicked();
  QGroupBox::mouseDoubleClickEvent(e);
}

}  // namespace main_window
