/*
 * Builds the pieces the calibration dialogs share. Places are given in twips and cut to pixels by
 * twips; captions are then widened, moved or wrapped so their text is not clipped, and the window
 * is fitted to its controls. CaixaMargem sends every way text can enter (keys, paste shortcut,
 * context menu, middle button, drop) through insere, so one filter and one length limit apply.
 * DialogoMargens holds the main window by reference for messages, the settings path, the save wait
 * and the print state. Its subclasses supply grava and teste, which the buttons of cria_botoes
 * call.
 */
#include "calibration/dialogos.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <algorithm>

#include "calibration/margens.h"
#include "main_window/fields.h"
#include "main_window/helpers.h"
#include "platform/text_codec.h"
#include "platform/units.h"
#include "print_run/run_frame.h"
#include "settings/settings_file.h"

namespace calibration {

// Each value is divided on its own, with integer truncation. At 15 twips per pixel, twips(120, 0,
// 1815, 495) gives x 8, width 121 and height 33.
QRect twips(int left, int top, int width, int height) {
  using platform::kTwipsPerPixel;
  return QRect(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel,
               height / kTwipsPerPixel);
}

void ajusta_aos_controles(QWidget* dialogo) {
  QRect controles;
  // A child that was never shown still counts, although before the first show it reads as hidden.
  // Only a child hidden by an explicit hide is left out, as are child windows.
  for (const QWidget* w : dialogo->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!w->isWindow() && !(w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->isHidden()))
      controles |= w->geometry();
  // right() + 1 equals left + width, so the margin left of the controls is repeated on the right.
  // Controls starting at x 8 with width 408 give a width of 424.
  dialogo->setFixedSize(controles.right() + 1 + controles.left(),
                        controles.bottom() + 1 + controles.top());
}

void fonte_de_dialogo(QWidget* dialogo) {
  QFont fonte = dialogo->font();
  fonte.setPointSize(8);
  dialogo->setFont(fonte);
}

QLabel* rotulo(QWidget* parent, const QString& text, QRect place) {
  auto* l = new QLabel(text, parent);
  // The places were drawn for a smaller screen font: never cut a caption.
  place.setWidth(std::max(place.width(), l->sizeHint().width()));
  l->setGeometry(place);
  return l;
}

QLabel* rotulo_da_caixa(QWidget* parent, const QString& text, QRect place, const QRect& caixa) {
  constexpr int kFolgaPx = 4;  // between a caption and its box
  auto* l = new QLabel(text, parent);
  const int direita = caixa.left() - kFolgaPx;
  // The right edge stays 4 px left of the box, and the left edge moves left only when the text
  // needs it, never past 0. With the box at 200, place left 120 and text 100 wide: right is 196,
  // left is min(120, 96) = 96, width 100. Text 50 wide keeps left at 120 with width 76.
  const int esquerda = std::max(0, std::min(place.left(), direita - l->sizeHint().width()));
  l->setGeometry(esquerda, place.top(), direita - esquerda, place.height());
  return l;
}

void area_branca(QWidget* parent, QRect place) {
  // An empty label that paints only its background, made white through its own palette and owned
  // by parent.
  auto* area = new QLabel(parent);
  area->setGeometry(place);
  area->setAutoFillBackground(true);
  QPalette p = area->palette();
  p.setColor(QPalette::Window, Qt::white);
  area->setPalette(p);
}

CaixaMargem::CaixaMargem(QWidget* parent, QRect place, int max_digitados)
    : QLineEdit(parent), max_digitados_(max_digitados) {
  setGeometry(place);
  setAlignment(Qt::AlignRight);
  main_window::mostra_inicio(this);
}

void CaixaMargem::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  main_window::seleciona_tudo(this);
}

void CaixaMargem::insere(const QString& texto) {
  // A read-only box takes nothing, whichever route the text comes by.
  if (isReadOnly()) return;
  QString aceito;
  for (const QChar c : texto) {
    const int code = platform::cp1252_code(c);
    // A character with no cp1252 code becomes 0 and is dropped, along with codes below 32. What
    // filtra_decimal returns is what is kept, not the original character.
    const std::int16_t kept =
        code < 0 ? 0 : settings::filtra_decimal(static_cast<std::int16_t>(code));
    if (kept >= 32) aceito += QChar(kept);  // Backspace is a key, not text
  }
  // The limit counts what would remain once the selection is replaced. With limit 4 and text
  // "12.5" with one character selected, there is room for 1. A loaded value already longer than
  // the limit leaves room for none, as the max holds the count at 0.
  if (max_digitados_ > 0)
    aceito.truncate(
        std::max<qsizetype>(0, max_digitados_ - (text().size() - selectedText().size())));
  // insert replaces any selection as typing does; when nothing is kept, the selection stays
  // untouched.
  if (!aceito.isEmpty()) insert(aceito);
}

void CaixaMargem::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    e->accept();  // Enter is no decimal key either
    return;
  }
  // Paste shortcuts go through insere rather than the base paste, so the filter and limit apply to
  // them too.
  if (e->matches(QKeySequence::Paste)) {
    e->accept();
    insere(QGuiApplication::clipboard()->text());
    return;
  }
  // caractere_digitado gives the character a key types, if any; keys that give none keep the base
  // handling.
  const auto c = main_window::caractere_digitado(e);
  if (!c) {
    QLineEdit::keyPressEvent(e);  // Backspace, arrows, Delete, Tab, shortcuts
    return;
  }
  e->accept();
  insere(QString(*c));
}

void CaixaMargem::contextMenuEvent(QContextMenuEvent* e) {
  QMenu* menu = createStandardContextMenu();
  // With no menu, nothing is shown.
  if (!menu) return;
  // The menu's own paste goes straight into the box: ours takes its place.
  const QString colar = QCoreApplication::translate("QLineEdit", "&Paste");
  for (QAction* a : menu->actions()) {
    // The shortcut text after the tab is cut off before the caption is compared with the
    // translated "&Paste".
    if (a->text().section(u'\t', 0, 0) != colar) continue;
    // Removing the action's own connections keeps the base paste from running alongside insere.
    disconnect(a, &QAction::triggered, nullptr, nullptr);
    connect(a, &QAction::triggered, this, [this] { insere(QGuiApplication::clipboard()->text()); });
  }
  // popup does not block, so the menu deletes itself when it closes rather than at the end of this
  // method.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(e->globalPos());
}

void CaixaMargem::mouseReleaseEvent(QMouseEvent* e) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  // This applies only where the platform has a selection clipboard; elsewhere the base release
  // handling runs.
  if (e->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
    e->accept();
    // Deselecting first makes insere add the text at the cursor instead of replacing selected
    // text.
    deselect();
    insere(clipboard->text(QClipboard::Selection));
    return;
  }
  QLineEdit::mouseReleaseEvent(e);
}

void CaixaMargem::dropEvent(QDropEvent* e) {
  // Text moved inside the box was already taken.
  if ((e->source() == this && e->proposedAction() == Qt::MoveAction) || !e->mimeData()->hasText()) {
    // A move within the box and data without text keep the base behavior.
    QLineEdit::dropEvent(e);
    return;
  }
  e->acceptProposedAction();
  deselect();
  // The cursor goes to the drop point, so the filtered text lands where it was dropped.
  setCursorPosition(cursorPositionAt(e->position().toPoint()));
  insere(e->mimeData()->text());
}

DialogoMargens::DialogoMargens(main_window::FrmPadrao& janela, const QString& nome,
                               const QString& titulo)
    : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      janela_(janela) {
  // Closing the window, by Sair or the title bar, deletes it.
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(nome);
  setWindowTitle(titulo);
  fonte_de_dialogo(this);
}

void DialogoMargens::cria_botoes(QWidget* parent, int top_twips) {
  cmd_gravar = new QPushButton(QStringLiteral("&Gravar Margens"), parent);
  // At 15 twips per pixel, each button is 121 x 33 px, at x 8, 144 and 280 px, on the row
  // top_twips gives.
  cmd_gravar->setGeometry(twips(120, top_twips, 1815, 495));
  cmd_teste = new QPushButton(QStringLiteral("&Impressão de Teste"), parent);
  cmd_teste->setGeometry(twips(2160, top_twips, 1815, 495));
  cmd_exit = new QPushButton(QStringLiteral("&Sair"), parent);
  cmd_exit->setGeometry(twips(4200, top_twips, 1815, 495));
  connect(cmd_gravar, &QPushButton::clicked, this, &DialogoMargens::gravar_Click);
  // The lambda calls teste on this object, which runs the subclass's override.
  connect(cmd_teste, &QPushButton::clicked, this, [this] { teste(); });
  connect(cmd_exit, &QPushButton::clicked, this, &QWidget::close);
}

namespace {

QStringList textos_das(const std::vector<QLineEdit*>& caixas) {
  QStringList textos;
  // The texts keep the boxes' order, so a refusal's index points back to the same box.
  for (const QLineEdit* c : caixas) textos << c->text();
  return textos;
}

}  // namespace

void DialogoMargens::gravar_Click() {
  switch (grava()) {
    case ResultadoGravacao::Gravado: close(); break;
    // What was typed stays to try again.
    case ResultadoGravacao::FalhaEscrita: janela_.report_settings_write_failure(); break;
    case ResultadoGravacao::Recusado: break;
  }
}

void DialogoMargens::recusa_caixa(QLineEdit* caixa, const MargemRecusada& recusada,
                                  const print_run::FaixaMargem& faixa,
                                  const QString& mensagem_nao_numero) {
  // A text off the page gets a message built from it and its range; any other refusal gets the
  // caller's message.
  mensagem(recusada.recusa == print_run::RecusaMargem::ForaDoPapel
               ? print_run::margem_fora_do_papel(caixa->text(), faixa)
               : mensagem_nao_numero);
  caixa->setFocus();
}

std::optional<std::vector<float>> DialogoMargens::margens_digitadas(
    const std::vector<QLineEdit*>& caixas, const std::vector<print_run::FaixaMargem>& faixas,
    const QString& texto) {
  const QStringList textos = textos_das(caixas);
  // A box that is no number would leave a margin nobody typed in force; one
  // off the page would print a blank label.
  if (const auto recusada = primeira_margem_recusada(textos, faixas, false)) {
    // The refusal's index is the box's index, because textos keeps the boxes' order.
    const auto i = static_cast<size_t>(recusada->indice);
    recusa_caixa(caixas[i], *recusada, faixas[i], texto);
    return std::nullopt;
  }
  std::vector<float> valores;
  // The optional is taken without a test, relying on the check above having accepted every text.
  for (const QString& t : textos) valores.push_back(*print_run::numero_de_margem(t));
  return valores;
}

bool DialogoMargens::caixas_gravaveis(const std::vector<QLineEdit*>& caixas,
                                      const std::vector<Margem>& margens,
                                      const QStringList& mensagens) {
  // Saved, a text the runs refuse would stop every run of the family.
  const auto recusada = primeira_margem_recusada(textos_das(caixas), faixas_de(margens), true);
  if (!recusada) return true;
  const auto i = static_cast<size_t>(recusada->indice);
  // value gives an empty message when mensagens has fewer entries than there are boxes.
  recusa_caixa(caixas[i], *recusada, margens[i].faixa, mensagens.value(recusada->indice));
  return false;
}

ResultadoGravacao DialogoMargens::grava_caixas(const QString& secao,
                                               const std::vector<Margem>& margens,
                                               const std::vector<QLineEdit*>& caixas,
                                               const QStringList& mensagens) {
  // Nothing is written unless every box passes.
  if (!caixas_gravaveis(caixas, margens, mensagens)) return ResultadoGravacao::Recusado;
  return grava_margens(arquivo_ini(), secao, margens, textos_das(caixas),
                       janela_.espera_das_gravacoes());
}

void DialogoMargens::sem_rastro(const std::function<void()>& imprime) {
  // The whole print state is copied before the print and assigned back after it, so margins the
  // test sets do not carry over to later runs.
  const labels::shared::PrintState antes = janela_.estado;
  imprime();
  janela_.estado = antes;
}

void DialogoMargens::mensagem(const QString& texto) {
  janela_.services().dialogs->message(texto);
}

QString DialogoMargens::arquivo_ini() const {
  return settings::caminho_ini(janela_.services().program_folder);
}

DialogoDuasColunas::DialogoDuasColunas(main_window::FrmPadrao& janela, const QString& nome,
                                       const QString& titulo, const DesenhoDuasColunas& d)
    : DialogoMargens(janela, nome, titulo) {
  Frame1 = new QGroupBox(d.quadro, this);
  Frame1->setGeometry(d.quadro_lugar);
  Label1 = rotulo(Frame1, QStringLiteral("Margem Padrão"), d.label1);
  Label1->setAlignment(Qt::AlignCenter);
  Label2 = rotulo(Frame1, d.padrao1, d.label2);
  Label3 = rotulo(Frame1, d.padrao2, d.label3);
  area_branca(Frame1, d.area1);
  area_branca(Frame1, d.area2);
  Label5 = rotulo(Frame1, QStringLiteral("Novo Valor"), d.label5);
  // The caption ends before its box: on two lines, as its place is high
  // enough for, when one line is wider than the room left of the box.
  if (const int espaco = d.caixa1.left() - 4 - d.label5.left(); Label5->width() > espaco) {
    Label5->setWordWrap(true);
    Label5->setGeometry(d.label5.left(), d.label5.top(), espaco, Label5->heightForWidth(espaco));
  }
  // The column boxes take at most 4 typed characters. The top box has no limit and shows 3 until
  // carrega replaces it.
  txtmargem1 = new CaixaMargem(Frame1, d.caixa1, 4);
  txtmargem2 = new CaixaMargem(Frame1, d.caixa2, 4);
  Label6 = rotulo(Frame1, d.superior, d.label6);
  txtmargemsuperior = new CaixaMargem(Frame1, d.caixa_superior, 0);
  txtmargemsuperior->setText(QStringLiteral("3"));
  cria_botoes(Frame1, d.botoes_topo);
  QWidget* const ordem[] = {txtmargem1, txtmargem2, txtmargemsuperior,
                            cmd_gravar, cmd_teste,  cmd_exit};
  // Tab runs through the three boxes, then through the buttons in order.
  for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);
  // The fit is made once every control exists. Here Frame1 is the only direct child, so the window
  // follows the frame.
  ajusta_aos_controles(this);
  txtmargem1->setFocus();
}

void DialogoDuasColunas::carrega() {
  // The texts are taken by position, so margens() must list the first column, the second and the
  // top, as the boxes are placed.
  const QStringList textos = le_margens(arquivo_ini(), kSecaoMargens, margens());
  txtmargem1->setText(textos[0]);
  txtmargem2->setText(textos[1]);
  txtmargemsuperior->setText(textos[2]);
}

ResultadoGravacao DialogoDuasColunas::grava() {
  // All three boxes share one message for a text that is no number.
  return grava_caixas(kSecaoMargens, margens(), {txtmargem1, txtmargem2, txtmargemsuperior},
                      QStringList(3, kInformeMargem));
}

std::optional<std::vector<float>> DialogoDuasColunas::margens_das_caixas() {
  // On these stocks the test prints on the page the saved values are held to.
  return margens_digitadas({txtmargem1, txtmargem2, txtmargemsuperior}, faixas_de(margens()),
                           kInformeMargem);
}

}  // namespace calibration
