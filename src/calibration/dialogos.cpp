#include "calibration/dialogos.h"

#include <QFocusEvent>
#include <algorithm>
#include <QKeyEvent>

#include "calibration/margens.h"
#include "main_window/helpers.h"
#include "platform/text_codec.h"
#include "platform/units.h"
#include "settings/numbers.h"
#include "settings/settings_file.h"

namespace calibration {

QRect twips(int left, int top, int width, int height) {
  using platform::kTwipsPerPixel;
  return QRect(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel,
               height / kTwipsPerPixel);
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

void area_branca(QWidget* parent, QRect place) {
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
}

void CaixaMargem::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  main_window::seleciona_tudo(this);
}

void CaixaMargem::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    e->accept();  // Enter is no decimal key either
    return;
  }
  const QString text = e->text();
  const bool typed = text.size() == 1 && text[0].unicode() >= 32 &&
                     !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  if (!typed) {
    QLineEdit::keyPressEvent(e);  // Backspace, arrows, Delete, Tab, shortcuts
    return;
  }
  e->accept();
  const int code = platform::cp1252_code(text[0]);
  const std::int16_t kept = code < 0 ? 0 : settings::filtra_decimal(static_cast<std::int16_t>(code));
  if (kept == 0 || isReadOnly()) return;
  if (max_digitados_ > 0 && this->text().size() - selectedText().size() >= max_digitados_) return;
  insert(QString(QChar(kept)));
}

DialogoMargens::DialogoMargens(main_window::FrmPadrao& janela, const QString& nome,
                               const QString& titulo)
    : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      janela_(janela) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(nome);
  setWindowTitle(titulo);
  fonte_de_dialogo(this);
}

void DialogoMargens::cria_botoes(QWidget* parent, int top_twips) {
  cmd_gravar = new QPushButton(QStringLiteral("&Gravar Margens"), parent);
  cmd_gravar->setGeometry(twips(120, top_twips, 1815, 495));
  cmd_teste = new QPushButton(QStringLiteral("&Impressão de Teste"), parent);
  cmd_teste->setGeometry(twips(2160, top_twips, 1815, 495));
  cmd_exit = new QPushButton(QStringLiteral("&Sair"), parent);
  cmd_exit->setGeometry(twips(4200, top_twips, 1815, 495));
  connect(cmd_gravar, &QPushButton::clicked, this, &DialogoMargens::gravar_Click);
  connect(cmd_teste, &QPushButton::clicked, this, [this] { teste(); });
  connect(cmd_exit, &QPushButton::clicked, this, &QWidget::close);
}

void DialogoMargens::gravar_Click() {
  if (grava())
    close();
  else
    janela_.report_settings_write_failure();  // what was typed stays to try again
}

std::optional<std::vector<float>> DialogoMargens::margens_digitadas(
    const std::vector<QLineEdit*>& caixas, const QString& texto) {
  QStringList textos;
  for (const QLineEdit* c : caixas) textos << c->text();
  // A box that is no number would leave a margin nobody typed in force.
  if (const int i = primeira_margem_invalida(textos); i >= 0) {
    mensagem(texto);
    caixas[static_cast<size_t>(i)]->setFocus();
    return std::nullopt;
  }
  std::vector<float> valores;
  for (const QString& t : textos) valores.push_back(*settings::to_single(t));
  return valores;
}

void DialogoMargens::sem_rastro(const std::function<void()>& imprime) {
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
  txtmargem1 = new CaixaMargem(Frame1, d.caixa1, 4);
  // The caption ends before its box, whatever width the font gives it.
  Label5->move(std::max(2, std::min(Label5->x(), d.caixa1.left() - 4 - Label5->width())), Label5->y());
  txtmargem2 = new CaixaMargem(Frame1, d.caixa2, 4);
  Label6 = rotulo(Frame1, d.superior, d.label6);
  txtmargemsuperior = new CaixaMargem(Frame1, d.caixa_superior, 0);
  txtmargemsuperior->setText(QStringLiteral("3"));
  cria_botoes(Frame1, d.botoes_topo);
  QWidget* const ordem[] = {txtmargem1, txtmargem2, txtmargemsuperior,
                            cmd_gravar, cmd_teste,  cmd_exit};
  for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);
  setFixedSize(d.janela);
  txtmargem1->setFocus();
}

void DialogoDuasColunas::carrega() {
  const QStringList textos = le_margens(arquivo_ini(), kSecaoMargens, margens());
  txtmargem1->setText(textos[0]);
  txtmargem2->setText(textos[1]);
  txtmargemsuperior->setText(textos[2]);
}

bool DialogoDuasColunas::grava() {
  return grava_margens(arquivo_ini(), kSecaoMargens, margens(),
                       {txtmargem1->text(), txtmargem2->text(), txtmargemsuperior->text()});
}

std::optional<std::vector<float>> DialogoDuasColunas::margens_das_caixas() {
  return margens_digitadas({txtmargem1, txtmargem2, txtmargemsuperior},
                           QStringLiteral("Informe a Margem..."));
}

}  // namespace calibration
