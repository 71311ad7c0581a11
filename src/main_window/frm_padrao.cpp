#include "main_window/frm_padrao.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTimer>

#include "labels/box_front/box_front_pictures.h"
#include "labels/box_front/pack_accessory.h"
#include "main_window/startup.h"
#include "platform/files.h"
#include "platform/pictures.h"
#include "platform/text_codec.h"
#include "settings/numbers.h"
#include "settings/settings_file.h"

namespace main_window {

namespace {

// 11250 x 10065 twips at the screen's 15 twips per pixel.
constexpr int kWindowWidth = 750;
constexpr int kWindowHeight = 671;
constexpr int kFieldHeight = 24;

const QString kTiposEtiqueta[] = {"Frente de Caixa", "Corrugado", "Acessório",
                                  "Oculta",          "Tag",       "Pack Acessorio"};
const QString kMateriais[] = {"Couro", "Sintético", "Tecido"};

QLabel* caption(QWidget* parent, const QString& text, int x, int y, int w) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(x, y, w, 16);
  return l;
}

CampoTexto* field(QWidget* parent, int x, int y, int w, bool colour = false,
                  CampoTexto::Filtro filtro = CampoTexto::Filtro::Nenhum) {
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
  c->setGeometry(x, y, w, kFieldHeight);
  return c;
}

QLabel* hidden_label(QWidget* parent) {
  auto* l = new QLabel(parent);
  l->hide();
  return l;
}

}  // namespace

FrmPadrao::FrmPadrao(platform::Services services, QWidget* parent)
    : QWidget(parent),
      services_(std::move(services)),
      box_front_surfaces_(std::make_unique<labels::box_front::BoxFrontSurfaces>()),
      pack_surfaces_(std::make_unique<labels::box_front::PackAccessorySurfaces>()) {
  end_program = [] { QCoreApplication::exit(0); };
  build_ui();
  build_tab_order();
  connect_handlers();
  qApp->installEventFilter(this);
}

FrmPadrao::~FrmPadrao() = default;

void FrmPadrao::build_ui() {
  using F = CampoTexto::Filtro;
  setWindowTitle(kTituloPrograma);

  Frame4 = new Painel(QStringLiteral("Selecione o Pedido"), this);
  Frame4->setGeometry(8, 4, 366, 66);
  txtarquivo = captioned(Frame4, "Pedido", 10, 20, 160, true, F::Mais);
  caption(Frame4, "Tipo", 180, 20, 170);
  cmbtipo = list(Frame4, 180, 36, 176, true);

  Frame2 = new QGroupBox(this);
  Frame2->setGeometry(382, 4, 360, 66);
  txtcliente = captioned(Frame2, "Empresa", 10, 20, 240, true, F::Mais);
  txtlote = captioned(Frame2, "Adicionar", 260, 20, 90, false, F::Numero);
  Frame2->hide();

  // The three item panels share one place; an order load shows its kind's.
  const QRect item_panel(8, 76, 734, 432);

  Frame1 = new QGroupBox(QStringLiteral("Caixa / Oculta / Tag"), this);
  Frame1->setGeometry(item_panel);
  cmb_referencia = list(Frame1, 10, 22, 510, true);
  LBLTREVIAX = new QLabel(Frame1);
  LBLTREVIAX->setGeometry(530, 22, 190, kFieldHeight);
  LBLTREVIAX->setAlignment(Qt::AlignCenter);
  QFont banner = LBLTREVIAX->font();
  banner.setBold(true);
  banner.setPointSize(banner.pointSize() + 3);
  LBLTREVIAX->setFont(banner);
  txtcodigo = captioned(Frame1, "Cod.Master", 10, 54, 90);
  txtcor = captioned(Frame1, "Cor", 108, 54, 150, true, F::Mais);
  txtcor->setReadOnly(true);
  txtsemana = captioned(Frame1, "Semana", 266, 54, 70);
  txtbandeira = captioned(Frame1, "Faixa", 344, 54, 80);
  txtpreco = captioned(Frame1, "Preço", 432, 54, 88);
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
    caption(frmtag, partes[i], 10 + i * 168, 24, 52)->setAlignment(Qt::AlignVCenter);
    *composicao[i] = list(frmtag, 62 + i * 168, 20, 104, false);
  }

  // Columns 0-6 on the upper row, 7-13 under them.
  for (int j = 0; j < kGridColumns; ++j) {
    const int x = 10 + (j % 7) * 102;
    const int y = 256 + (j / 7) * 50;
    Label7[j] = caption(Frame1, QString(), x, y, 94);
    Label7[j]->setAlignment(Qt::AlignCenter);
    txtnumero[j] = field(Frame1, x, y + 16, 94, true, F::Numero);
    txtnumero[j]->setAlignment(Qt::AlignRight);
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
  prepack_caption->hide();
  txtprepack->hide();
  txtdescricao1 = captioned(Frame3, "Descrição", 10, 100, 424);
  txtdepartamento = captioned(Frame3, "Departamento", 442, 100, 200);
  txtdepartamento->setReadOnly(true);
  txtgrade1 = captioned(Frame3, "Grade", 10, 146, 424);
  txtgrade2 = field(Frame3, 10, 188, 424);
  txttotgrade = captioned(Frame3, "Total/Grade", 442, 146, 100);
  for (CampoTexto* g : {txtgrade1, txtgrade2, txttotgrade}) g->setReadOnly(true);
  txtfornecedor1 = captioned(Frame3, "Fornecedor", 10, 220, 250);
  lblean = caption(Frame3, "Código EAN", 268, 220, 166);
  txtean = field(Frame3, 268, 236, 166);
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
  lblqtepack = new QLabel(frmPackAcessorio);
  lblqtepack->setGeometry(346, 130, 100, kFieldHeight);
  lblqtepack->setFrameShape(QFrame::Panel);
  lblqtepack->setFrameShadow(QFrame::Sunken);
  QLabel* qtepack_caption = caption(frmPackAcessorio, "Qte Etiquetas PACK", 346, 160, 100);
  txtqtepack = field(frmPackAcessorio, 346, 176, 100);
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
  chklog->setChecked(true);
  caption(frmPackAcessorio, "Comprimento Máximo", 10, 196, 150);
  txtmax = field(frmPackAcessorio, 10, 212, 130, true, F::Numero);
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

  Label71 = caption(this, "Total de Pares", 8, 516, 150);
  TXTPARES = field(this, 8, 532, 120);
  TXTPARES->setReadOnly(true);
  TXTPARES->setAlignment(Qt::AlignRight);
  Label72 = caption(this, "Total de Etiquetas Ocultas", 170, 516, 200);
  TXTOCULTAS = field(this, 170, 532, 120, true, F::Numero);
  TXTOCULTAS->setAlignment(Qt::AlignRight);
  caption(this, "Impressora", 390, 516, 352);
  CMBPRINTER = list(this, 390, 532, 352, false);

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
  lblpacknovo->setText("F");
  txtbarra = field(this, 0, 0, 10);
  txtbarra->setText("Text1");
  txtbarra->hide();

  setFixedSize(kWindowWidth, kWindowHeight);
}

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
  for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void FrmPadrao::connect_handlers() {
  // The four selection lists keep their arrows while they have the focus.
  for (ListaSelecao* l : {cmbtipo, cmb_referencia, cmb_referencia1, cmbprodutopack}) {
    connect(l, &ListaSelecao::entered, this, [this] { key_preview_ = false; });
    connect(l, &ListaSelecao::left, this, [this] { key_preview_ = true; });
    connect(l, &ListaSelecao::enter_pressed, this, [this] { proximo(13); });
  }
  for (CampoTexto* box : txtnumero) connect(box, &CampoTexto::left, this, &FrmPadrao::soma);

  connect(Frame4, &Painel::surface_double_clicked, this,
          [this] { Frame2->setVisible(!Frame2->isVisible()); });
  connect(chkpdf, &QCheckBox::stateChanged, this,
          [this] { framepdf->setVisible(chkpdf->isChecked()); });
  for (CampoTexto* g : {txtgrade1, txtgrade2, txttotgrade}) {
    connect(g, &CampoTexto::double_clicked, this, [this] {
      for (CampoTexto* each : {txtgrade1, txtgrade2, txttotgrade})
        each->setReadOnly(!each->isReadOnly());
    });
  }
  connect(cmd_sair, &QPushButton::clicked, this, &FrmPadrao::cmd_sair_Click);
  connect(cmd_printacessorio, &QPushButton::clicked, this, &FrmPadrao::cmd_printacessorio_Click);
  connect_order_triggers();
}

void FrmPadrao::Form_Load() {
  achou_composicao = achou_sintetico = achou_couro = achou_tecido = false;
  framepdf->hide();
  txtx1->clear();
  txtx2->clear();
  txty1->clear();
  frmtag->hide();
  frmPackAcessorio->hide();
  for (ListaSelecao* l : {cmbforro, cmbcabedal, cmbsola}) l->clear();
  for (ListaSelecao* l : {cmbcabedal, cmbforro, cmbsola}) {
    for (const QString& m : kMateriais) l->addItem(m);
    l->setCurrentIndex(-1);
  }
  Label9->hide();
  txtpromocao->hide();
  carrega_impressoras();

  const QString& pasta = services_.program_folder;
  for (const char* folder : {"imagens", "tmp"}) {
    const QString path = platform::join_path(pasta, QString::fromLatin1(folder));
    if (!QFileInfo::exists(path)) platform::make_folder(path);
  }
  fator_correcao = kFatorCorrecaoPadrao;
  OCULTA_ITENS();
  carrega_figuras();

  Frame3->move(Frame1->pos());
  frmPackAcessorio->move(Frame1->pos());
  Frame3->hide();
  cmbtipo->clear();
  for (const QString& t : kTiposEtiqueta) cmbtipo->addItem(t);
  cmbtipo->setCurrentIndex(0);
  setFixedSize(kWindowWidth, kWindowHeight);

  lblpath->setText(pasta);
  if (!platform::file_exists(settings::caminho_ini(pasta))) settings::gera_ini_base(pasta);
  arquivo_ini = settings::caminho_ini(pasta);
  carrega_configuracoes();

  setWindowTitle(titulo_com_versao(kTituloPrograma, QStringLiteral(ETIQUETAS_VERSION)));
  verifica_fontes();
  fonte_etiqueta = kFonteInicial;
}

void FrmPadrao::carrega_impressoras() {
  const PrinterChoice choice = escolhe_impressoras(services_.printers->installed_printers(),
                                                   services_.printers->default_printer());
  CMBPRINTER->clear();
  CMBPRINTER->addItems(choice.names);
  CMBPRINTER->setCurrentIndex(choice.selected);
  lblprinterdefault->setText(choice.selected >= 0 ? choice.names[choice.selected] : QString());
}

void FrmPadrao::carrega_figuras() {
  achou_treviax = achou_siravel = false;
  struct Target {
    QImage* picture;
    bool* flag;
  };
  const std::array<Target, 6> targets = {{{&pctlogo1, &achou_treviax},
                                          {&pctbase, &achou_composicao},
                                          {&pctcouro, &achou_couro},
                                          {&pctsintetico, &achou_sintetico},
                                          {&pcttecido, &achou_tecido},
                                          {&pctlogo2, &achou_siravel}}};
  QStringList missing;
  for (size_t i = 0; i < kStartupPictures.size(); ++i) {
    const QString path = platform::join_path(services_.program_folder,
                                             QString::fromLatin1(kStartupPictures[i].file));
    // A file that cannot be decoded is as good as missing: labels must not
    // print without their logo.
    const auto picture = platform::load_picture(path);
    if (picture) {
      *targets[i].picture = *picture;
      *targets[i].flag = true;
    } else {
      missing << QString::fromLatin1(kStartupPictures[i].entry);
    }
  }
  const QString message = mensagem_arquivos_faltando(missing);
  if (!message.isEmpty())
    services_.dialogs->message(message, platform::MessageButtons::Ok,
                               platform::MessageIcon::Critical);
}

void FrmPadrao::carrega_configuracoes() {
  if (!platform::file_exists(arquivo_ini)) return;
  auto ler = [this](const char* section, const char* key) {
    return settings::pega_ini(arquivo_ini, QString::fromLatin1(section), QString::fromLatin1(key));
  };
  auto padrao = [](QLineEdit* f, const char* value) {
    if (platform::trim_blanks(f->text()).isEmpty()) f->setText(QString::fromLatin1(value));
  };
  txtcliente->setText(ler("Config", "Referencia"));
  txtlote->setText(ler("Config", "Lote"));
  txtarquivo->setText(ler("Config", "arquivo"));
  lblpath->setText(ler("Impressora", "Path"));
  lbljava->setText(ler("Impressora", "Java"));
  const QString cabedal = ler("Composicao", "Cabedal");
  const QString forro = ler("Composicao", "Forro");
  const QString sola = ler("Composicao", "Sola");
  chkpdf->setChecked(ler("BARRAVERTICAL", "PDF") == "1");
  framepdf->setVisible(chkpdf->isChecked());
  txtx1->setText(ler("BARRAVERTICAL", "PdfCol1"));
  txtx2->setText(ler("BARRAVERTICAL", "PdfCol2"));
  txty1->setText(ler("BARRAVERTICAL", "PdfPosy"));
  padrao(txtx1, "880");
  padrao(txtx2, "1850");
  padrao(txty1, "900");
  chklog->setChecked(ler("PACKACESSORIO", "SELECIONADO") == "1");
  txtmax->setText(ler("PACKACESSORIO", "STRINGMAX"));
  txt190->setText(ler("PACKACESSORIO", "P190"));
  txt190a->setText(ler("PACKACESSORIO", "P190A"));
  padrao(txtmax, "25");
  padrao(txt190, "290");
  padrao(txt190a, "620");
  const std::array<std::pair<ListaSelecao*, QString>, 3> composicao = {
      {{cmbcabedal, cabedal}, {cmbforro, forro}, {cmbsola, sola}}};
  for (const auto& [lista, valor] : composicao) {
    if (platform::trim_blanks(valor).isEmpty()) continue;
    const auto index = settings::whole_number16(valor);
    if (index && *index >= -1 && *index <= 2) lista->setCurrentIndex(*index);
  }
  fator_correcao = le_fator_correcao(ler("Impressora", "Correcao"));
}

void FrmPadrao::verifica_fontes() {
  services_.dialogs->set_busy(true);
  const QString message = verifica_fontes_mensagem(services_.printers->printer_fonts());
  services_.dialogs->set_busy(false);
  if (!message.isEmpty()) services_.dialogs->message(message);
}

void FrmPadrao::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (!isMinimized() && size() != QSize(kWindowWidth, kWindowHeight))
    resize(kWindowWidth, kWindowHeight);
}

void FrmPadrao::OCULTA_ITENS() {
  for (int j = 0; j < kGridColumns; ++j) {
    Label7[j]->clear();
    Label7[j]->hide();
    txtnumero[j]->clear();
    txtnumero[j]->hide();
  }
}

GridBoxes FrmPadrao::grid_boxes() const {
  GridBoxes boxes;
  for (int j = 0; j < kGridColumns; ++j) boxes[j] = txtnumero[j]->text();
  return boxes;
}

void FrmPadrao::show_totals(const GridTotals& totals) {
  TXTPARES->setText(QString::number(totals.pares));
  TXTOCULTAS->setText(QString::number(totals.ocultas));
}

void FrmPadrao::EXIBE_ITENS() {
  GridBoxes boxes = grid_boxes();
  const GridTotals totals =
      orders::exibe_itens(boxes, orders::extra_quantity(Frame2->isVisible(), txtlote->text()));
  for (int j = 0; j < kGridColumns; ++j) {
    if (!totals.shown[j]) continue;
    Label7[j]->show();
    txtnumero[j]->show();
    txtnumero[j]->setReadOnly(false);
    txtnumero[j]->setText(boxes[j]);
  }
  show_totals(totals);
}

void FrmPadrao::soma() { show_totals(orders::soma(grid_boxes())); }

settings::PackPanelOptions FrmPadrao::pack_panel_options() const {
  return {chkpdf->isChecked(), txtx1->text(),   txtx2->text(),  txty1->text(),
          chklog->isChecked(), txtmax->text(), txt190->text(), txt190a->text()};
}

bool FrmPadrao::grava_composicao_e_painel(const QString& path) {
  bool ok = true;
  auto grava = [&](const char* key, int index) {
    ok &= settings::grava_ini(path, QStringLiteral("Composicao"), QString::fromLatin1(key),
                              QString::number(index));
  };
  grava("Cabedal", cmbcabedal->currentIndex());
  grava("Forro", cmbforro->currentIndex());
  grava("Sola", cmbsola->currentIndex());
  return settings::GRAVATMPINI(path, pack_panel_options()) && ok;
}

void FrmPadrao::report_settings_write_failure() {
  services_.dialogs->message(
      QStringLiteral("Não foi possível gravar as configurações em ") +
          settings::caminho_ini(services_.program_folder),
      platform::MessageButtons::Ok, platform::MessageIcon::Exclamation);
}

void FrmPadrao::cmd_sair_Click() {
  const QString path = settings::caminho_ini(services_.program_folder);
  bool ok = true;
  auto grava = [&](const char* key, const QString& value) {
    ok &= settings::grava_ini(path, QStringLiteral("Config"), QString::fromLatin1(key), value);
  };
  grava("Referencia", txtcliente->text());
  grava("arquivo", txtarquivo->text());
  grava("Lote", txtlote->text());
  grava("Intensidade", QString());
  grava("Velocidade", QString());
  grava("Tipo", cmbtipo->currentText());
  ok &= grava_composicao_e_painel(path);
  if (!ok) report_settings_write_failure();
  end_program();
}

void FrmPadrao::closeEvent(QCloseEvent* e) {
  const QString path = settings::caminho_ini(services_.program_folder);
  if (platform::file_exists(path) && !grava_composicao_e_painel(path))
    report_settings_write_failure();
  for (const char* name : {"FrmMargensOcultaZPL2", "FrmMargensCxZPL45", "FrmMargensPackZPL"})
    dialogs_.close_if_open(QString::fromLatin1(name));
  e->accept();
}

void FrmPadrao::proximo(int code) {
  if (code != 13 && code != 40 && code != 38) return;
  const bool forward = code != 38;
  // Like an injected keystroke: it acts after the current key event and all
  // that its handlers do. A message box still open takes the keystroke.
  QTimer::singleShot(0, this, [this, forward] {
    if (QApplication::activeModalWidget() != nullptr) return;
    focusNextPrevChild(forward);
  });
}

bool FrmPadrao::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() != QEvent::KeyPress || !key_preview_) return false;
  auto* w = qobject_cast<QWidget*>(watched);
  // Each key once, at the field that has the focus in this window.
  if (!w || w != QApplication::focusWidget() || w->window() != this) return false;
  switch (static_cast<QKeyEvent*>(e)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: proximo(13); break;
    case Qt::Key_Down: proximo(40); break;
    case Qt::Key_Up: proximo(38); break;
    default: break;
  }
  return false;  // the key still reaches the field
}

}  // namespace main_window
