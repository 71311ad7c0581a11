// Where every field, list and button of the window stands, and the Tab order.
#include <array>

#include "main_window/frm_padrao.h"
#include "main_window/startup.h"

namespace main_window {

namespace {

// One height for fields, lists and the labels built as fields, so a row lines up.
constexpr int kFieldHeight = 24;

QLabel* caption(QWidget* parent, const QString& text, int x, int y, int w) {
  auto* l = new QLabel(text, parent);
  // Captions are 16 px high, which is why captioned puts its field 16 px lower.
  l->setGeometry(x, y, w, 16);
  return l;
}

CampoTexto* field(QWidget* parent, int x, int y, int w, bool colour = false,
                  CampoTexto::Filtro filtro = CampoTexto::Filtro::Nenhum) {
  // colour and filtro go to CampoTexto as given. The parent widget owns the new field through Qt's
  // parent-child tree.
  auto* f = new CampoTexto(parent, colour, filtro);
  f->setGeometry(x, y, w, kFieldHeight);
  return f;
}

// A caption with its field under it.
CampoTexto* captioned(QWidget* parent, const QString& text, int x, int y, int w,
                      bool colour = false,
                      CampoTexto::Filtro filtro = CampoTexto::Filtro::Nenhum) {
  caption(parent, text, x, y, w);
  return field(parent, x, y + 16, w, colour, filtro);
}

ListaSelecao* list(QWidget* parent, int x, int y, int w, bool selection) {
  auto* c = new ListaSelecao(parent, selection);
  // selection is passed to ListaSelecao as given.
  c->setGeometry(x, y, w, kFieldHeight);
  return c;
}

// Hidden labels hold state for the code: lblbarra and lblmaster are written by aceita_plano,
// lblprinterdefault is read when a run is refused, and lblmax is read into the shipping item.
QLabel* hidden_label(QWidget* parent) {
  auto* l = new QLabel(parent);
  l->hide();
  return l;
}

}  // namespace

// Every widget is made a child of the window or of a panel, at fixed pixel places, and the window
// then gets a fixed size.
void FrmPadrao::build_ui() {
  using F = CampoTexto::Filtro;
  setWindowTitle(kTituloPrograma);

  Frame4 = new Painel(QStringLiteral("Selecione o Pedido"), this);
  Frame4->setGeometry(8, 4, 366, 66);
  // Row one: the order box and the type picker in Frame4, with the company panel Frame2 to its
  // right.
  txtarquivo = captioned(Frame4, "Pedido", 10, 20, 160, true, F::Mais);
  caption(Frame4, "Tipo", 180, 20, 170);
  cmbtipo = list(Frame4, 180, 36, 176, true);

  Frame2 = new QGroupBox(this);
  Frame2->setGeometry(382, 4, 360, 66);
  txtcliente = captioned(Frame2, "Empresa", 10, 20, 240, true, F::Mais);
  txtlote = captioned(Frame2, "Adicionar", 260, 20, 90, false, F::Numero);
  // Frame2 starts hidden. Its visibility is read when a run context is built and when the extra
  // quantity of the grid is chosen.
  Frame2->hide();

  // The three item panels share one place; an order load shows its kind's.
  const QRect item_panel(8, 76, 734, 432);

  Frame1 = new QGroupBox(QStringLiteral("Caixa / Oculta / Tag"), this);
  // Each item panel is given the same rectangle, so they overlap in one place.
  Frame1->setGeometry(item_panel);
  cmb_referencia = list(Frame1, 10, 22, 510, true);
  LBLTREVIAX = new QLabel(Frame1);
  LBLTREVIAX->setGeometry(530, 22, 190, kFieldHeight);
  LBLTREVIAX->setAlignment(Qt::AlignCenter);
  QFont banner = LBLTREVIAX->font();
  banner.setBold(true);
  // The banner is bold and 3 points larger than the label's font.
  banner.setPointSize(banner.pointSize() + 3);
  LBLTREVIAX->setFont(banner);
  txtcodigo = captioned(Frame1, "Cod.Master", 10, 54, 90);
  txtcor = captioned(Frame1, "Cor", 108, 54, 150, true, F::Mais);
  // The colour box is read-only to the user but set by the code.
  txtcor->setReadOnly(true);
  txtsemana = captioned(Frame1, "Semana", 266, 54, 70);
  txtbandeira = captioned(Frame1, "Faixa", 344, 54, 80);
  txtpreco = captioned(Frame1, "Preço", 432, 54, 88);
  // The price box is read-only, yet imprime_frente and imprime_acessorio put 0,00 into it when it
  // is blank.
  txtpreco->setReadOnly(true);
  txtdescricao = captioned(Frame1, "Descrição", 10, 100, 384);
  Label9 = caption(Frame1, "Promoção", 402, 100, 118);
  txtpromocao = field(Frame1, 402, 116, 118);
  txtsubsegmento = captioned(Frame1, "Subsegmento", 10, 146, 250);
  txtcomplemento = captioned(Frame1, "Complemento", 268, 146, 252);
  pctimage = new QLabel(Frame1);
  pctimage->setGeometry(530, 54, 190, 136);
  pctimage->setFrameShape(QFrame::Box);
  pctimage->setScaledContents(true);

  frmtag = new QGroupBox(QStringLiteral("Composição"), Frame1);
  frmtag->setGeometry(10, 194, 510, 52);
  const char* partes[] = {"Cabedal", "Forro", "Sola"};
  std::array<ListaSelecao**, 3> composicao = {&cmbcabedal, &cmbforro, &cmbsola};
  for (int i = 0; i < 3; ++i) {
    // Captions and pickers repeat every 168 px. Example: i = 1 puts "Forro" at x 178 and its
    // picker at x 230.
    caption(frmtag, partes[i], 10 + i * 168, 24, 52)->setAlignment(Qt::AlignVCenter);
    *composicao[i] = list(frmtag, 62 + i * 168, 20, 104, false);
  }

  // Columns 0-6 on the upper row, 7-13 under them.
  for (int j = 0; j < kGridColumns; ++j) {
    // Example: j = 9 gives x = 10 + 2 × 102 = 214 and y = 256 + 50 = 306, with its box at y 322.
    const int x = 10 + (j % 7) * 102;
    const int y = 256 + (j / 7) * 50;
    Label7[j] = caption(Frame1, QString(), x, y, 94);
    Label7[j]->setAlignment(Qt::AlignCenter);
    txtnumero[j] = field(Frame1, x, y + 16, 94, true, F::Numero);
    txtnumero[j]->setAlignment(Qt::AlignRight);
    // Boxes start read-only; EXIBE_ITENS unlocks the columns it shows.
    txtnumero[j]->setReadOnly(true);
  }

  Frame3 = new QGroupBox(QStringLiteral("Corrugado"), this);
  Frame3->setGeometry(item_panel);
  cmb_referencia1 = list(Frame3, 10, 22, 510, true);
  txtqte1 = captioned(Frame3, "Qte", 10, 54, 60);
  txtcodigo1 = captioned(Frame3, "Cod.Master", 78, 54, 110);
  txtcor1 = captioned(Frame3, "Cor", 196, 54, 150);
  txtsemana1 = captioned(Frame3, "Semana", 354, 54, 80);
  QLabel* prepack_caption = caption(Frame3, "Código Pré Pack", 442, 54, 150);
  txtprepack = field(Frame3, 442, 70, 150);
  // The pre-pack caption and field are built but kept hidden.
  prepack_caption->hide();
  txtprepack->hide();
  txtdescricao1 = captioned(Frame3, "Descrição", 10, 100, 424);
  txtdepartamento = captioned(Frame3, "Departamento", 442, 100, 200);
  txtdepartamento->setReadOnly(true);
  txtgrade1 = captioned(Frame3, "Grade", 10, 146, 424);
  txtgrade2 = field(Frame3, 10, 188, 424);
  txttotgrade = captioned(Frame3, "Total/Grade", 442, 146, 100);
  // The grid and total fields can only be filled by the code.
  for (CampoTexto* g : {txtgrade1, txtgrade2, txttotgrade}) g->setReadOnly(true);
  txtfornecedor1 = captioned(Frame3, "Fornecedor", 10, 220, 250);
  lblean = caption(Frame3, "Código EAN", 268, 220, 166);
  txtean = field(Frame3, 268, 236, 166);
  // The EAN caption and field start hidden.
  lblean->hide();
  txtean->hide();
  txtdestino1 = captioned(Frame3, "Destino", 442, 220, 200);
  txtvolume = captioned(Frame3, "Volume", 10, 266, 80);
  caption(Frame3, "Volume Inicial", 98, 266, 100);
  cmb_vol1 = list(Frame3, 98, 282, 100, false);
  caption(Frame3, "Volume Final", 206, 266, 100);
  cmb_vol2 = list(Frame3, 206, 282, 100, false);
  txtcampanha = captioned(Frame3, "Promoção", 314, 266, 200);
  txtiniciopromocao = captioned(Frame3, "Início da Promoção", 522, 266, 130);
  lblmax = hidden_label(Frame3);

  frmPackAcessorio = new QGroupBox(QStringLiteral("Pack Acessório"), this);
  frmPackAcessorio->setGeometry(item_panel);
  caption(frmPackAcessorio, "Produto", 10, 20, 510);
  cmbprodutopack = list(frmPackAcessorio, 10, 36, 510, true);
  txtdescricaopack = captioned(frmPackAcessorio, "Descrição", 10, 68, 400);
  txtcodigomaterial = captioned(frmPackAcessorio, "Código do Material Prepack", 418, 68, 220);
  txtuc = captioned(frmPackAcessorio, "UC", 10, 114, 200);
  txtqtdpack = captioned(frmPackAcessorio, "Quantidade/Pedido", 218, 114, 120);
  caption(frmPackAcessorio, "Itens por PACK", 346, 114, 100);
  // A framed label, not a field, so the pack run's item count is written back into it and cannot
  // be typed.
  lblqtepack = new QLabel(frmPackAcessorio);
  lblqtepack->setGeometry(346, 130, 100, kFieldHeight);
  lblqtepack->setFrameShape(QFrame::Panel);
  lblqtepack->setFrameShadow(QFrame::Sunken);
  QLabel* qtepack_caption = caption(frmPackAcessorio, "Qte Etiquetas PACK", 346, 160, 100);
  txtqtepack = field(frmPackAcessorio, 346, 176, 100);
  // Hidden, yet its text goes into the pack item and a test sets it to 2.
  qtepack_caption->hide();
  txtqtepack->hide();
  caption(frmPackAcessorio, "Pack Inicial", 454, 114, 90);
  cmb_vol11 = list(frmPackAcessorio, 454, 130, 90, false);
  caption(frmPackAcessorio, "Pack Final", 552, 114, 90);
  cmb_vol22 = list(frmPackAcessorio, 552, 130, 90, false);
  chkpdf = new QCheckBox(QStringLiteral("Impressão em PDF?"), frmPackAcessorio);
  chkpdf->setGeometry(10, 166, 200, kFieldHeight);
  chklog = new QCheckBox(QStringLiteral("Utilizar essa posição para impressão"), frmPackAcessorio);
  chklog->setGeometry(240, 166, 300, kFieldHeight);
  // Starts checked; its state is handed to the pack run.
  chklog->setChecked(true);
  caption(frmPackAcessorio, "Comprimento Máximo", 10, 196, 150);
  txtmax = field(frmPackAcessorio, 10, 212, 130, true, F::Numero);
  // These number-only boxes get their starting values here, and the pack run can write new values
  // back into them.
  txtmax->setText("25");
  caption(frmPackAcessorio, "Código 180º", 168, 196, 176);
  txt190 = field(frmPackAcessorio, 168, 212, 84, true, F::Numero);
  txt190->setText("290");
  txt190a = field(frmPackAcessorio, 260, 212, 84, true, F::Numero);
  txt190a->setText("620");
  framepdf = new QGroupBox(QStringLiteral("Descrição do Código de Barra - Vertical"), frmPackAcessorio);
  framepdf->setGeometry(10, 248, 380, 96);
  caption(framepdf, "1º Coluna", 90, 20, 110);
  caption(framepdf, "2º Coluna", 208, 20, 110);
  caption(framepdf, "Posição X", 10, 40, 76);
  txtx1 = field(framepdf, 90, 36, 110, true, F::Numero);
  txtx2 = field(framepdf, 208, 36, 110, true, F::Numero);
  caption(framepdf, "Posição Y", 10, 68, 76);
  txty1 = field(framepdf, 90, 64, 110, true, F::Numero);

  // The bottom row holds the two totals and the printer picker, which the run context reads.
  Label71 = caption(this, "Total de Pares", 8, 516, 150);
  TXTPARES = field(this, 8, 532, 120);
  TXTPARES->setReadOnly(true);
  TXTPARES->setAlignment(Qt::AlignRight);
  Label72 = caption(this, "Total de Etiquetas Ocultas", 170, 516, 200);
  TXTOCULTAS = field(this, 170, 532, 120, true, F::Numero);
  TXTOCULTAS->setAlignment(Qt::AlignRight);
  caption(this, "Impressora", 390, 516, 352);
  CMBPRINTER = list(this, 390, 532, 352, false);

  // Each ampersand makes the next letter the button's Alt shortcut.
  cmd_printacessorio = new QPushButton(QStringLiteral("&Imprimir Etiquetas"), this);
  cmd_printacessorio->setGeometry(8, 580, 196, 36);
  cmd_calibra = new QPushButton(QStringLiteral("&Calibrar Etiquetas"), this);
  cmd_calibra->setGeometry(212, 580, 170, 36);
  cmd_parametro = new QPushButton(QStringLiteral("&Parâmetro de Impressão"), this);
  cmd_parametro->setGeometry(390, 580, 194, 36);
  cmd_sair = new QPushButton(QStringLiteral("&Sair"), this);
  cmd_sair->setGeometry(592, 580, 150, 36);

  lblpath = hidden_label(this);
  lbljava = hidden_label(this);
  lblprinterdefault = hidden_label(this);
  lblbarra = hidden_label(this);
  lblmaster = hidden_label(this);
  lblpacknovo = hidden_label(this);
  // The hidden labels are given starting texts as they stand.
  lblpacknovo->setText("F");
  lbllinguagem = hidden_label(this);
  lbllinguagem->setText("Label17");
  lblporta = hidden_label(this);
  lblporta->setText("Label17");
  LBLPORTAPARELELA = hidden_label(this);
  LBLPORTAPARELELA->setText("LPT1");
  lblcompartilhamento = hidden_label(this);
  lbloculta = hidden_label(this);
  lbloculta->setText("3");
  frentecaixa = hidden_label(this);
  frentecaixa->setText("40_45_2");
  // A 10 px field at the window corner, hidden; it carries the barcode between the print runs and
  // the window.
  txtbarra = field(this, 0, 0, 10);
  txtbarra->setText("Text1");
  txtbarra->hide();

  // Fixed size, so the hard-coded positions above are never stretched.
  setFixedSize(kWindowWidth, kWindowHeight);
}

// The Tab chain runs from the top row through Frame1, the grid boxes in column order, Frame3, the
// bottom row and the pack panel. Widgets that are hidden at the time cannot take focus and are
// passed over.
void FrmPadrao::build_tab_order() {
  std::vector<QWidget*> order = {txtlote, txtarquivo, cmbtipo, txtcliente, cmb_referencia,
                                 txtcodigo, txtcor, txtsemana, txtbandeira, txtpreco,
                                 txtdescricao, txtpromocao, txtsubsegmento, txtcomplemento,
                                 cmbcabedal, cmbforro, cmbsola};
  for (CampoTexto* box : txtnumero) order.push_back(box);
  for (QWidget* w : std::initializer_list<QWidget*>{
           cmb_referencia1, txtcodigo1, txtcor1, txtsemana1, txtqte1, txtdescricao1, txtprepack,
           txtgrade1, txtdepartamento, txtgrade2, txttotgrade, txtfornecedor1, txtean,
           txtdestino1, txtvolume, cmb_vol1, cmb_vol2, TXTPARES, TXTOCULTAS,
           cmd_printacessorio, cmd_sair, cmd_parametro, cmd_calibra, CMBPRINTER, txtcampanha,
           txtiniciopromocao, cmbprodutopack, txtdescricaopack, txtcodigomaterial, txtuc,
           txtqtdpack, cmb_vol11, cmb_vol22, chkpdf, txtx1, txtx2, txty1, txtmax, txt190,
           txt190a, chklog})
    order.push_back(w);
  // Links each pair in turn. Example: Tab from txtlote goes to txtarquivo, then to cmbtipo.
  for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

}  // namespace main_window
