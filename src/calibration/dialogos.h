#pragma once
// What the calibration dialogs share: margin boxes that take a decimal number
// only, the modeless parentless window of one instance, the save that reports
// a settings file it cannot write, and the test print that leaves the print
// state as it found it.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "calibration/margens.h"
#include "main_window/frm_padrao.h"

namespace calibration {

// The message of a margin box that is blank or no number.
inline const QString kInformeMargem = QStringLiteral("Informe a Margem...");

// A place in twips, on the 15-twips-per-pixel screen the windows were drawn for.
QRect twips(int left, int top, int width, int height);

// The Parts give these dialogs' sizes with the window frame and title bar
// included, which leaves less inside than their controls take: the inside is
// fitted to the controls shown, with the margin above and left of them
// mirrored below and right, so nothing is cut and no strip is left empty.
void ajusta_aos_controles(QWidget* dialogo);

// The 8-point screen font the places were drawn for.
void fonte_de_dialogo(QWidget* dialogo);

// A caption at a place.
QLabel* rotulo(QWidget* parent, const QString& text, QRect place);
// A caption on the row of its box: it ends before the box and, when its text
// needs more room than the place leaves there, starts further left.
QLabel* rotulo_da_caixa(QWidget* parent, const QString& text, QRect place, const QRect& caixa);
// A white area standing for a label of the stock.
void area_branca(QWidget* parent, QRect place);

// A margin box: right-aligned; selects its text when it gets the focus; each
// typed key goes through filtra_decimal; at most max_digitados characters by
// typing (0: no limit), while a loaded value shows whole. Text pasted (keys,
// context menu, middle button) or dropped goes through the same filter and
// limit, character by character.
class CaixaMargem : public QLineEdit {
  Q_OBJECT
 public:
  CaixaMargem(QWidget* parent, QRect place, int max_digitados);

  // Puts text in place of the selection as typing would: each character that
  // filtra_decimal keeps, as many as the limit leaves room for.
  void insere(const QString& texto);

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  int max_digitados_;
};

class DialogoMargens : public QWidget {
  Q_OBJECT
 public:
  // A parentless window with a fixed border, named for the main window's
  // registry; deleted when it closes.
  DialogoMargens(main_window::FrmPadrao& janela, const QString& nome, const QString& titulo);

  QPushButton *cmd_gravar = nullptr, *cmd_teste = nullptr, *cmd_exit = nullptr;

 protected:
  // "&Gravar Margens", "&Impressão de Teste" and "&Sair" side by side at top.
  void cria_botoes(QWidget* parent, int top_twips);
  // Writes the boxes: Gravado closes the dialog; Recusado has shown its
  // message and written nothing; FalhaEscrita is reported.
  virtual ResultadoGravacao grava() = 0;
  virtual void teste() = 0;

  // The boxes as numbers, or nullopt with the focus on the first box that is
  // blank or reads as no number (after mensagem) or would put its label off
  // the test's page, its faixa (after the range taken).
  std::optional<std::vector<float>> margens_digitadas(
      const std::vector<QLineEdit*>& caixas, const std::vector<print_run::FaixaMargem>& faixas,
      const QString& mensagem);
  // False after the message of the first box whose text a save refuses
  // (primeira_margem_recusada), with the focus on it; mensagens holds each
  // box's message for a text that is no number, in the boxes' order.
  bool caixas_gravaveis(const std::vector<QLineEdit*>& caixas, const std::vector<Margem>& margens,
                        const QStringList& mensagens);
  // The boxes saved under their keys when caixas_gravaveis takes them.
  ResultadoGravacao grava_caixas(const QString& secao, const std::vector<Margem>& margens,
                                 const std::vector<QLineEdit*>& caixas,
                                 const QStringList& mensagens);
  // Runs a test print on the main window, then puts the print state back as
  // it was: the next print run finds no trace of the test.
  void sem_rastro(const std::function<void()>& imprime);
  void mensagem(const QString& texto);
  // The message of a refused box and the focus on it.
  void recusa_caixa(QLineEdit* caixa, const MargemRecusada& recusada,
                    const print_run::FaixaMargem& faixa, const QString& mensagem_nao_numero);
  // The settings file of the program folder.
  QString arquivo_ini() const;

  main_window::FrmPadrao& janela_;

 private:
  void gravar_Click();
};

// Where the controls of a two-across stock's dialog lie, twips; all but the
// window inside one frame.
struct DesenhoDuasColunas {
  QString quadro;  // the frame's caption
  QRect quadro_lugar, label1, label2, label3, area1, area2, label5, caixa1, caixa2, label6,
      caixa_superior;
  QString padrao1, padrao2;  // Label2 and Label3: the column defaults
  QString superior;          // Label6
  int botoes_topo;
};

// A dialog of the margins of a two-across stock: two column boxes under their
// defaults and a top box.
class DialogoDuasColunas : public DialogoMargens {
  Q_OBJECT
 public:
  QGroupBox* Frame1;
  QLabel *Label1, *Label2, *Label3, *Label5, *Label6;
  CaixaMargem *txtmargem1, *txtmargem2, *txtmargemsuperior;

 protected:
  DialogoDuasColunas(main_window::FrmPadrao& janela, const QString& nome, const QString& titulo,
                     const DesenhoDuasColunas& desenho);
  // The keys of the three boxes with their defaults.
  virtual std::vector<Margem> margens() const = 0;
  // The boxes from the settings file; the subclass's constructor calls it.
  void carrega();
  ResultadoGravacao grava() override;
  // The three boxes as numbers, after the check of blank or non-numeric ones.
  std::optional<std::vector<float>> margens_das_caixas();
};

// Shows the registered dialog of that name, brought to the front unchanged,
// or creates, registers and shows a new one.
template <typename Dialogo>
Dialogo* mostra_dialogo(main_window::FrmPadrao& janela, const QString& nome) {
  main_window::DialogRegistry& registro = janela.dialogs();
  if (QWidget* aberto = registro.find(nome); aberto && aberto->isVisible()) {
    aberto->raise();
    aberto->activateWindow();
    return qobject_cast<Dialogo*>(aberto);
  }
  auto* dialogo = new Dialogo(janela);
  registro.add(nome, dialogo);
  dialogo->show();
  return dialogo;
}

}  // namespace calibration
