#pragma once
// The operator's one window: the order frame, the hidden company panel, the
// three item panels sharing one place, the size grid, the totals, the printer
// list and the buttons. Handlers gather values from the fields, call the
// logic of the subsystems and put the results back.
//
// Its handlers are split by concern: window_layout.cpp (where everything
// stands), form_load.cpp (start-up), panels.cpp (the type switch, the item
// panels and the hidden company panel), size_grid.cpp, order_loading.cpp,
// print_command.cpp, keyboard.cpp and closing.cpp ("&Sair" and closing).
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "main_window/dialog_registry.h"
#include "main_window/fields.h"
#include "labels/shipping/shipping.h"
#include "orders/order_file.h"
#include "orders/size_grid.h"
#include "platform/access_keys.h"
#include "platform/operator_actions.h"
#include "platform/services.h"
#include "print_run/print_command.h"
#include "labels/shared/print_state.h"
#include "print_run/run_frame.h"

namespace print_run {
struct PecasPequenas;
struct ItemGradeJanela;
struct PlanoGrade;
}

namespace labels::box_front {
class BoxFrontSurfaces;
class PackAccessorySurfaces;
}  // namespace labels::box_front
namespace settings {
struct PackPanelOptions;
}
namespace platform {
struct ProfileEntry;
}

namespace main_window {

using orders::GridBoxes;
using orders::GridTotals;
using orders::kGridColumns;

class FrmPadrao : public QWidget {
  Q_OBJECT
 public:
  explicit FrmPadrao(platform::Services services, QWidget* parent = nullptr);
  ~FrmPadrao() override;

  // 11250 x 10065 twips at the screen's 15 twips per pixel.
  static constexpr int kWindowWidth = 750;
  static constexpr int kWindowHeight = 671;

  // Start-up; runs once, before the window is first shown.
  void Form_Load();

  // Size grid.
  void OCULTA_ITENS();
  void EXIBE_ITENS();
  void soma();

  // Order load and item loaders: the window side of the order files.
  void carrega_arquivo();
  void carrega_gradeFc();
  void carrega_grade_Acessorio();
  void carrega_corrugado();
  void carrega_Pack_Acessorio();
  void pega_imagem();
  QString tipo_arquivo;       // "A", "B", "C" or "PA" of the last load
  bool tem_departamento = false;
  // The loaded order gives nothing to print: what the print button says then.
  QString pedido_sem_itens;

  // Print button: the labels of the item shown, for the chosen type and printer.
  void cmd_printacessorio_Click();
  // The family runs; a calibration test print hands in its page and margins.
  void imprime_frente(const print_run::Teste* teste = nullptr);
  void imprime_pack_acessorio(const print_run::Teste* teste = nullptr);
  void imprime_caixa(const print_run::Teste* teste = nullptr);
  // A test print of the tags takes the layout of the rotation option when asked.
  void imprime_oculta_ou_tag(bool tag, const print_run::Teste* teste = nullptr,
                             bool rotacao = false);
  void imprime_acessorio(const print_run::Teste* teste = nullptr);
  // Which logos and pictograms start-up loaded.
  print_run::FigurasCarregadas figuras_carregadas() const;
  // The shipping-box item as its label reads it (panel, volume list, pickers' ends).
  labels::shipping::ItemCaixa item_caixa() const;
  // The program-wide print state the runs fill and the layouts read.
  labels::shared::PrintState estado;

  // Exit button and window closing.
  void cmd_sair_Click();

  // The calibration dialog of the chosen label type, and the printer parameters.
  void cmd_calibra_Click();
  void cmd_parametro_Click();

  // Navigation: Tab (forward) or Shift+Tab after the current key event.
  void proximo(int code);
  bool key_preview() const { return key_preview_; }

  // Program-wide values set by start-up.
  bool achou_treviax = false, achou_siravel = false, achou_composicao = false;
  bool achou_couro = false, achou_sintetico = false, achou_tecido = false;
  float fator_correcao = 1.1f;
  QString fonte_etiqueta;
  QString arquivo_ini;

  // Pictures loaded at start-up.
  QImage pctlogo1, pctlogo2, pctbase, pctcouro, pctsintetico, pcttecido;

  // Order frame and company panel.
  Painel* Frame4;
  CampoTexto* txtarquivo;
  ListaSelecao* cmbtipo;
  QGroupBox* Frame2;
  CampoTexto* txtcliente;
  CampoTexto* txtlote;

  // Box-front, hidden, tag and accessory item panel.
  QGroupBox* Frame1;
  QLabel* LBLTREVIAX;
  ListaSelecao* cmb_referencia;
  CampoTexto *txtcodigo, *txtcor, *txtsemana, *txtbandeira, *txtpreco, *txtdescricao;
  QLabel* Label9;
  CampoTexto *txtpromocao, *txtsubsegmento, *txtcomplemento;
  QLabel* pctimage;
  QGroupBox* frmtag;
  ListaSelecao *cmbcabedal, *cmbforro, *cmbsola;
  std::array<QLabel*, kGridColumns> Label7;
  std::array<CampoTexto*, kGridColumns> txtnumero;

  // Shipping-box item panel.
  QGroupBox* Frame3;
  ListaSelecao* cmb_referencia1;
  CampoTexto *txtcodigo1, *txtcor1, *txtsemana1, *txtqte1, *txtdescricao1, *txtprepack;
  CampoTexto *txtgrade1, *txtdepartamento, *txtgrade2, *txttotgrade, *txtfornecedor1;
  QLabel* lblean;
  CampoTexto *txtean, *txtdestino1, *txtvolume;
  ListaSelecao *cmb_vol1, *cmb_vol2;
  CampoTexto *txtcampanha, *txtiniciopromocao;
  QLabel* lblmax;

  // Pack-accessory panel.
  QGroupBox* frmPackAcessorio;
  ListaSelecao* cmbprodutopack;
  CampoTexto *txtdescricaopack, *txtcodigomaterial, *txtuc, *txtqtdpack;
  QLabel* lblqtepack;
  CampoTexto* txtqtepack;
  ListaSelecao *cmb_vol11, *cmb_vol22;
  QCheckBox* chkpdf;
  QGroupBox* framepdf;
  CampoTexto *txtx1, *txtx2, *txty1;
  CampoTexto *txtmax, *txt190, *txt190a;
  QCheckBox* chklog;

  // Totals, printer and buttons.
  QLabel* Label71;
  CampoTexto* TXTPARES;
  QLabel* Label72;
  CampoTexto* TXTOCULTAS;
  ListaSelecao* CMBPRINTER;
  QPushButton *cmd_printacessorio, *cmd_sair, *cmd_parametro, *cmd_calibra;

  // Hidden mirrors and working fields.
  QLabel *lblpath, *lbljava, *lblprinterdefault, *lblbarra, *lblmaster, *lblpacknovo;
  // Printer settings the parameters dialog mirrors here; nothing reads them.
  QLabel *lbllinguagem, *lblporta, *LBLPORTAPARELELA, *lblcompartilhamento, *lbloculta;
  QLabel* frentecaixa;
  CampoTexto* txtbarra;
  QStringList List1;       // the data records of the loaded order
  QStringList lsteanpack;  // shipping-box volume entries
  QImage pictqrcode;       // the QR picture of the last shipping-box page
  bool imprime_qrcode = false;
  // How long the QR generator may run before it is stopped.
  int tempo_gerador_qr_ms = labels::shipping::kTempoGeradorMs;

  DialogRegistry& dialogs() { return dialogs_; }
  // "Não foi possível gravar as configurações em ..." for a write that failed.
  void report_settings_write_failure();
  // The wait for the settings lock that every save of the operator's current
  // action shares, this window's and its dialogs'.
  platform::LockWait& espera_das_gravacoes() { return acoes_; }
  const platform::Services& services() const { return services_; }
  // How "&Sair" ends the program; tests replace it.
  std::function<void()> end_program;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void build_ui();
  void build_tab_order();
  void connect_handlers();
  void connect_keyboard();
  void connect_grid_events();
  void connect_panel_events();
  void carrega_impressoras(const platform::PrinterList& impressoras);
  void carrega_figuras();
  void carrega_configuracoes();
  void verifica_fontes(const platform::PrinterList& impressoras);
  // The composition choices and the pack-panel options, as exit and closing save them.
  std::vector<platform::ProfileEntry> chaves_composicao_e_painel() const;
  void connect_order_triggers();
  void limpa_pedido();
  void mostra_pedido_sem_itens();
  void mostra_painel(orders::TipoArquivo kind);
  // Leaving the type list: the order loaded again as the type chosen.
  void sai_de_cmbtipo();
  // Enter in the type list: its leave first, then the next field.
  void enter_no_tipo();
  // Where Enter in the type list goes: the company field while its panel
  // shows, else the item list of the item panel on show.
  QWidget* proximo_do_tipo() const;
  void relabel_totals();
  void pack_range_rule(bool start_left);
  void show_grid_overflow(int times);
  template <typename Item>
  void put_item_fields(const Item& item);
  GridBoxes grid_boxes() const;
  void show_totals(const GridTotals& totals);
  settings::PackPanelOptions pack_panel_options() const;
  print_run::Execucao execucao_da_janela();
  // What the small labels use of the window; barra receives txtbarra.
  print_run::PecasPequenas pecas_pequenas(QString& barra);
  // A grid run's plan: its last codes shown; false after its refusal.
  bool aceita_plano(const print_run::PlanoGrade& plano);
  // The item panel's fields and size grid.
  print_run::ItemGradeJanela item_grade() const;
  // A run's own stop before it starts: message shown, default printer current.
  void recusa_execucao(const QString& mensagem, platform::MessageIcon icon);

  platform::Services services_;
  // Asked for before the widgets are built, read by the printer list and the font check.
  std::unique_ptr<platform::StartupPrinterList> startup_printers_;
  DialogRegistry dialogs_;
  // Access keys of this window and of the dialogs it opens.
  platform::AccessKeys access_keys_;
  platform::OperatorActions acoes_;
  bool key_preview_ = true;
  // The type list's leave already ran for the focus move under way.
  bool cmbtipo_deixado_ = false;
  // The hidden picture surfaces the box-front labels draw their pictures on.
  std::unique_ptr<labels::box_front::BoxFrontSurfaces> box_front_surfaces_;
  std::unique_ptr<labels::box_front::PackAccessorySurfaces> pack_surfaces_;
};

}  // namespace main_window
