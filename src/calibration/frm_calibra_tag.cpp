/*
 * Builds and runs the tag calibration dialog. Its six margin boxes come in three pairs: the top of
 * the text block and of the pictogram, the two text columns, and the two pictogram columns.
 * caixas, kChavesTag, the ranges and the messages all share that order. Form_Load fills the boxes,
 * the rotation flag and the tag height from two sections of the settings file. grava checks the
 * margins and then the height before writing them with the flag; teste checks the same, prints a
 * test page from the typed values, and leaves them out of the print state.
 */
#include "calibration/frm_calibra_tag.h"

#include <QPainter>

#include "main_window/fields.h"
#include "platform/files.h"
#include "platform/text_codec.h"
#include "print_run/small_runs.h"
#include "settings/numbers.h"
#include "settings/settings_file.h"

namespace calibration {

namespace {

const QString kSecaoTag = QStringLiteral("MargemSuperiorTag");
const QString kSecaoAltura = QStringLiteral("AlturaTag");
// This height is used when the file is missing or gives a blank height.
const QString kAlturaPadrao = QStringLiteral("8000");
// The test page is this wide, while grava checks the margins against the run's page width instead.
constexpr int kPaginaTesteLarguraTwips = 9000;

// The rotation flag as the settings file numbers it: 0 clear, 1 set, 2 grey.
constexpr Qt::CheckState kEstadosRotacao[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};

// The tag stock as the operator sees it: two tags side by side, the text block
// and the pictogram block of each, and what each margin measures.
class EsbocoTag : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The strip leaves 10 px on each side and 24 px above and below for the captions; half is the
    // width of each tag.
    const QRect strip(10, 24, width() - 20, height() - 48);
    const int half = strip.width() / 2;
    p.fillRect(strip, QColor(230, 230, 230));
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    // Dashed lines mark the top and bottom edges of the stock, and solid lines the left, middle
    // and right edges of the two tags.
    p.drawLine(strip.topLeft(), strip.topRight());
    p.drawLine(strip.bottomLeft(), strip.bottomRight());
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    for (int x : {strip.left(), strip.left() + half, strip.right()})
      p.drawLine(x, strip.top(), x, strip.bottom());
    for (int c = 0; c < 2; ++c) {
      const int left = strip.left() + c * half;
      // Each tag gets a white text block near its top-left and a white pictogram block below its
      // middle.
      p.fillRect(QRect(left + 30, strip.top() + 30, half / 2, strip.height() / 3), Qt::white);
      p.fillRect(QRect(left + half / 2, strip.top() + strip.height() / 2 + 10, half / 3,
                       strip.height() / 4),
                 Qt::white);
    }
    p.drawText(QPoint(strip.left() + 34, strip.top() + 20), QStringLiteral("Margem superior"));
    p.drawText(QPoint(strip.left() + 4, strip.top() + strip.height() / 2 + 6),
               QStringLiteral("Margem superior do pictograma"));
    p.drawText(QPoint(strip.left(), strip.bottom() + 16), QStringLiteral("M.E. 1º Coluna"));
    p.drawText(QPoint(strip.left() + half, strip.bottom() + 16), QStringLiteral("M.E. 2º Coluna"));
  }
};

// A caption, a right-aligned box and "mm" on one row.
CaixaMargem* linha(QWidget* parent, const QString& texto, int x, int y) {
  // The caption sits 3 px below the top of the 22 px box to line up with it. The box starts 190 px
  // right of x, and "mm" follows at 244.
  rotulo(parent, texto, QRect(x, y + 3, 186, 18));
  auto* caixa = new CaixaMargem(parent, QRect(x + 190, y, 50, 22), 0);
  rotulo(parent, QStringLiteral("mm"), QRect(x + 244, y + 3, 24, 18));
  return caixa;
}

}  // namespace

FrmCalibraTag::FrmCalibraTag(main_window::FrmPadrao& janela)
    : DialogoMargens(janela, QStringLiteral("FrmCalibraTag"),
                     QStringLiteral("Calibrar Margens - Tag")) {
  (new EsbocoTag(this))->setGeometry(8, 8, 420, 200);
  rotulo(this, QStringLiteral("Altura"), QRect(440, 16, 80, 18));
  Text1 = new QLineEdit(this);
  Text1->setGeometry(440, 36, 80, 22);

  txtmargemsuperiorTag = linha(this, QStringLiteral("Margem superior"), 8, 230);
  txtmargem1Coluna = linha(this, QStringLiteral("Margem esquerda da 1º Coluna"), 8, 260);
  txtmargem2Coluna = linha(this, QStringLiteral("Margem esquerda da 2º coluna"), 8, 290);
  txtmargemsuperiorPictograma =
      linha(this, QStringLiteral("Margem superior do Pictograma"), 292, 230);
  txtmargem1ColunaPicto = linha(this, QStringLiteral("Margem esquerda da 1º Coluna"), 292, 260);
  txtmargem2ColunaPicto = linha(this, QStringLiteral("Margem esquerda da 2º coluna"), 292, 290);
  rotulo(this, QStringLiteral("Altura da Etiqueta"), QRect(292, 323, 186, 18));
  TXTALTURA = new QLineEdit(QStringLiteral("55"), this);
  TXTALTURA->setGeometry(482, 320, 50, 22);
  TXTALTURA->setAlignment(Qt::AlignRight);
  rotulo(this, QStringLiteral("mm"), QRect(536, 323, 24, 18));
  for (QLineEdit* e : {Text1, TXTALTURA}) main_window::mostra_inicio(e);

  chkrotacao = new QCheckBox(QStringLiteral("Impressão Invertida - 180º (ZPL)"), this);
  chkrotacao->setTristate(true);
  // The rotation flag is never shown, yet its state is loaded, saved and passed to the test print.
  chkrotacao->hide();
  // The buttons sit at 6480 twips, 432 px down.
  cria_botoes(this, 6480);

  QWidget* const ordem[] = {txtmargemsuperiorTag,        txtmargem1Coluna,
                           txtmargem2Coluna,            txtmargemsuperiorPictograma,
                           txtmargem1ColunaPicto,       txtmargem2ColunaPicto,
                           cmd_gravar,                  cmd_teste,
                           cmd_exit,                    Text1,
                           TXTALTURA};
  // Tab runs through the boxes, left column then right, then the buttons, and ends in the two
  // height boxes.
  for (size_t i = 1; i < std::size(ordem); ++i)
    setTabOrder(ordem[i - 1], ordem[i]);
  // The window gets a fixed 8640 x 7290 twips, 576 x 486 px at 15 twips per pixel, rather than
  // being fitted to its controls.
  setFixedSize(twips(0, 0, 8640, 7290).size());
  // Form_Load runs once every control exists, before the focus is set.
  Form_Load();
  txtmargemsuperiorTag->setFocus();
}

std::vector<QLineEdit*> FrmCalibraTag::caixas() const {
  // The order is text top, pictogram top, the two text columns, then the two pictogram columns. It
  // matches kChavesTag by index and groups the boxes in the pairs teste checks.
  return {txtmargemsuperiorTag, txtmargemsuperiorPictograma, txtmargem1Coluna,
          txtmargem2Coluna,     txtmargem1ColunaPicto,       txtmargem2ColunaPicto};
}

void FrmCalibraTag::Form_Load() {
  // Clearing first means a missing file leaves the boxes blank, the height at 8000 and the flag
  // clear.
  for (QLineEdit* c : caixas()) c->clear();
  Text1->setText(kAlturaPadrao);
  chkrotacao->setCheckState(Qt::Unchecked);
  const QString ini = arquivo_ini();
  if (platform::file_exists(ini)) {
    const std::vector<QLineEdit*> boxes = caixas();
    for (size_t i = 0; i < boxes.size(); ++i)
      boxes[i]->setText(settings::pega_ini(ini, kSecaoTag, QString::fromLatin1(kChavesTag[i])));
    // Anything but 0, 1 or 2 reads as a clear flag.
    const auto rotacao = settings::whole_number16(
        settings::pega_ini(ini, kSecaoTag, QStringLiteral("rotacao"), QStringLiteral("0")));
    // Only 0, 1 or 2 index the table; any other value keeps the clear state set above.
    if (rotacao && *rotacao >= 0 && *rotacao <= 2) chkrotacao->setCheckState(kEstadosRotacao[*rotacao]);
    Text1->setText(settings::pega_ini(ini, kSecaoAltura, QStringLiteral("alturatag")));
  }
  // A blank height, from a missing key or an empty entry, becomes 8000 again.
  if (platform::trim_blanks(Text1->text()).isEmpty()) Text1->setText(kAlturaPadrao);
}

bool FrmCalibraTag::altura_aceita() {
  // Read as the tag run reads it: a height no tag stock has prints nothing.
  if (print_run::altura_tag_twips(Text1->text())) return true;
  // The message is built from the refused text itself.
  mensagem(print_run::altura_tag_recusada(Text1->text()));
  Text1->setFocus();
  return false;
}

std::vector<print_run::FaixaMargem> FrmCalibraTag::faixas(int largura_pagina_twips) const {
  // A height refused is refused after the margins, whatever they are.
  const int altura =
      print_run::altura_tag_twips(Text1->text()).value_or(print_run::kAlturaTagMaximaTwips);
  const auto f =
      print_run::faixas_no_papel(print_run::kEtiquetaTag, {largura_pagina_twips, altura});
  // Both top boxes share the top range, and all four column boxes share the column range, in
  // caixas order.
  return {f.topo, f.topo, f.coluna, f.coluna, f.coluna, f.coluna};
}

ResultadoGravacao FrmCalibraTag::grava() {
  const std::vector<QLineEdit*> boxes = caixas();
  // Saved, they serve the run's page, as high as the height saved with them.
  const std::vector<print_run::FaixaMargem> faixas_run = faixas(print_run::kPaginaTagLarguraTwips);
  // A blank box is written with an empty value: the run takes its default.
  std::vector<Margem> margens;
  QStringList textos;
  for (size_t i = 0; i < boxes.size(); ++i) {
    // No default is given, so an empty text is written empty.
    margens.push_back({QString::fromLatin1(kChavesTag[i]), QString(), faixas_run[i]});
    textos << boxes[i]->text();
  }
  // The margins are checked before the height, so a bad margin is reported first, and the height
  // is checked only once every margin passes.
  if (!caixas_gravaveis(boxes, margens, mensagens_das_caixas()) || !altura_aceita())
    return ResultadoGravacao::Recusado;
  const QString ini = arquivo_ini();
  int rotacao = 0;
  // The flag is stored as the index of its state (0 clear, 1 set, 2 grey), or 0 when none matches.
  for (int v = 0; v < 3; ++v)
    if (chkrotacao->checkState() == kEstadosRotacao[v]) rotacao = v;
  // The rotation and the height go out in the same write as the margins, the height into its own
  // section.
  return grava_margens(ini, kSecaoTag, margens, textos, janela_.espera_das_gravacoes(),
                       {{kSecaoTag, QStringLiteral("rotacao"), QString::number(rotacao)},
                        {kSecaoAltura, QStringLiteral("alturatag"), Text1->text()}});
}

QStringList FrmCalibraTag::mensagens_das_caixas() {
  const QString superior = QStringLiteral("Informe a Margem superior");
  const QString esquerda = QStringLiteral("Informe a Margem Esquerda");
  const QString pictograma = QStringLiteral("Informe a Margem Esquerda do Pictograma");
  // Indexed like caixas; teste uses entries 0, 2 and 4 for its three pairs.
  return {superior, superior, esquerda, esquerda, pictograma, pictograma};
}

void FrmCalibraTag::teste() {
  const std::vector<QLineEdit*> boxes = caixas();
  const QStringList mensagens = mensagens_das_caixas();
  const std::vector<print_run::FaixaMargem> faixas_teste = faixas(kPaginaTesteLarguraTwips);
  std::vector<float> m;
  // Pairs are checked in turn. The first refused pair stops the test with its message and focus,
  // and the later pairs go unchecked.
  for (size_t par = 0; par < 3; ++par) {
    const auto valores = margens_digitadas({boxes[2 * par], boxes[2 * par + 1]},
                                           {faixas_teste[2 * par], faixas_teste[2 * par + 1]},
                                           mensagens[static_cast<qsizetype>(2 * par)]);
    if (!valores) return;
    m.insert(m.end(), valores->begin(), valores->end());
  }
  // The height is checked only after all three pairs pass.
  if (!altura_aceita()) return;
  // altura_aceita has just accepted this text, so the optional holds a value.
  const auto altura = print_run::altura_tag_twips(Text1->text());
  // m is copied into the lambda in caixas order: m[0] text top, m[1] pictogram top, m[2] and m[3]
  // text columns, m[4] and m[5] pictogram columns.
  const print_run::Teste pagina{kPaginaTesteLarguraTwips, *altura,
                                [m](labels::shared::PrintState& e) {
                                  // A typed 0 stays 0.
                                  e.margem_sup_tag = m[0];
                                  e.margem_sup_picto = m[1];
                                  e.margem_col1_tag = m[2];
                                  e.margem_col2_tag = m[3];
                                  e.margem_col1_picto = m[4];
                                  e.margem_col2_picto = m[5];
                                  return QString();
                                }};
  // A grey flag counts as set for the test print.
  const bool rotacao = chkrotacao->checkState() != Qt::Unchecked;
  // pagina lives until this method returns, which outlasts the print that takes its address.
  // sem_rastro then puts the print state back.
  sem_rastro([&] { janela_.imprime_oculta_ou_tag(true, &pagina, rotacao); });
}

}  // namespace calibration
