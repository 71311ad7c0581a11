#pragma once
// The main window's field kinds: text boxes with focus colouring and
// character filters, selection lists that switch the key preview, and panels
// that answer a double click on their own surface.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QKeyEvent>
#include <cstdint>
#include <optional>

namespace main_window {

// Character filters of the fields, on Windows-1252 character codes.
// Digits, Backspace and Ctrl+A pass; anything else gives 0.
std::int16_t Numero(std::int16_t code);
// The code of the character's upper-case form, accented letters included.
std::int16_t Mais(std::int16_t code);

// True when a focus change is a real move to another field of the window,
// not a message box or a popup taking the focus for a while.
bool is_field_leave(Qt::FocusReason reason);

// A field shows the start of its text whenever the operator is not in it, as
// the Windows text boxes did after the program filled them: setText leaves
// the cursor at the end, so a field narrower than its text would show the
// tail. While the operator is in the field the cursor is theirs.
void mostra_inicio(QLineEdit* field);

// The character a key press types, for the fields' filters: one printable
// character without Ctrl or Alt. Delete (whose text is "\x7f"), Backspace,
// Enter, Tab, the arrows and the shortcuts type none: nothing is returned and
// they are left to the field's own editing.
std::optional<QChar> caractere_digitado(const QKeyEvent* e);

// A field of the main window. Its filter applies to typed characters only
// (caractere_digitado); a paste by keys into a digits-only field keeps the
// digits, as typing them would.
class CampoTexto : public QLineEdit {
  Q_OBJECT
 public:
  enum class Filtro { Nenhum, Numero, Mais };
  CampoTexto(QWidget* parent, bool focus_colour, Filtro filtro);

 signals:
  void left();           // the focus moved to another field
  void enter_pressed();  // Enter reached the field
  void double_clicked();

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  bool focus_colour_;
  Filtro filtro_;
};

// entra1 / sai1 / seleciona of the main window's fields.
void entra1(QLineEdit* field);
void sai1(QLineEdit* field);
void seleciona(QLineEdit* field);

class ListaSelecao : public QComboBox {
  Q_OBJECT
 public:
  // selection: one of the lists whose arrows choose entries (key preview off).
  ListaSelecao(QWidget* parent, bool selection);
  bool is_selection_list() const { return selection_; }

 signals:
  void entered();
  void left();
  void enter_pressed();

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  bool selection_;
};

class Painel : public QGroupBox {
  Q_OBJECT
 public:
  using QGroupBox::QGroupBox;

 signals:
  void surface_double_clicked();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* e) override;
};

}  // namespace main_window
