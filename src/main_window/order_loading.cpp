// The main window's side of loading orders: which field gets what from the
// order-file logic, and the triggers that start a load.
#include <QFileInfo>

#include "main_window/frm_padrao.h"
#include "orders/accessory_loader.h"
#include "orders/box_front_loader.h"
#include "orders/order_file.h"
#include "orders/pack_loader.h"
#include "orders/shipping_loader.h"
#include "platform/pictures.h"
#include "platform/text_codec.h"
#include "settings/settings_file.h"

namespace main_window {

namespace {

// Text that trim_blanks reduces to nothing counts as blank, so a field holding only spaces starts
// no load.
bool blank(const QString& text) { return platform::trim_blanks(text).isEmpty(); }

// An empty list gets index -1, meaning no current entry; otherwise selected is used as given, so
// callers pass 0 or the last index.
void fill_list(QComboBox* list, const QStringList& entries, int selected) {
  list->clear();
  list->addItems(entries);
  list->setCurrentIndex(entries.isEmpty() ? -1 : selected);
}

}  // namespace

void FrmPadrao::connect_order_triggers() {
  // Enter loads whatever the number field holds, blank or not, while leaving the field loads only
  // a non-blank number.
  connect(txtarquivo, &CampoTexto::enter_pressed, this, [this] {
    cmb_referencia->clear();
    carrega_arquivo();
  });
  connect(txtarquivo, &CampoTexto::left, this, [this] {
    if (!blank(txtarquivo->text())) {
      cmb_referencia->clear();
      carrega_arquivo();
    }
    // The promotion field is cleared on every leave, whether a load ran or not.
    txtpromocao->clear();
  });
  connect(cmb_referencia, &ListaSelecao::left, this, [this] {
    if (blank(cmb_referencia->currentText())) return;
    // Frame1's title, set by mostra_painel, tells an accessory order (type C) from a box-front one
    // (type A), so the reload uses the loader of the order's type.
    if (Frame1->title() == QStringLiteral("Acessório"))
      carrega_grade_Acessorio();
    else
      carrega_gradeFc();
  });
  connect(cmbprodutopack, &ListaSelecao::left, this, [this] {
    if (!blank(cmbprodutopack->currentText())) carrega_Pack_Acessorio();
  });
  connect(cmb_referencia1, &ListaSelecao::left, this, [this] {
    if (!blank(cmb_referencia1->currentText())) carrega_corrugado();
  });
}

// Nothing of the previous order stays printable after a load that failed or
// found no item.
void FrmPadrao::limpa_pedido() {
  List1.clear();
  lsteanpack.clear();
  for (QComboBox* l : {static_cast<QComboBox*>(cmb_referencia), static_cast<QComboBox*>(cmb_referencia1),
                       static_cast<QComboBox*>(cmbprodutopack), static_cast<QComboBox*>(cmb_vol1),
                       static_cast<QComboBox*>(cmb_vol2), static_cast<QComboBox*>(cmb_vol11),
                       static_cast<QComboBox*>(cmb_vol22)})
    l->clear();
  for (QLineEdit* f : std::initializer_list<QLineEdit*>{
           txtcodigo, txtcor, txtsemana, txtbandeira, txtpreco, txtdescricao, txtpromocao,
           txtsubsegmento, txtcomplemento, TXTPARES, TXTOCULTAS, txtqte1, txtcodigo1, txtcor1,
           txtsemana1, txtdescricao1, txtprepack, txtgrade1, txtgrade2, txttotgrade,
           txtdepartamento, txtfornecedor1, txtean, txtdestino1, txtvolume, txtcampanha,
           txtiniciopromocao, txtdescricaopack, txtcodigomaterial, txtuc, txtqtdpack, txtqtepack})
    f->clear();
  for (QLabel* l : {lblmax, lblqtepack, lblbarra, lblmaster}) l->clear();
  OCULTA_ITENS();
  pctimage->clear();
}

void FrmPadrao::carrega_arquivo() {
  // Each load starts by resetting what the last one left: lblpacknovo set to "T", no department,
  // no empty-order message, the tag frame hidden and the print button shown.
  lblpacknovo->setText("T");
  tem_departamento = false;
  pedido_sem_itens.clear();
  frmtag->hide();
  cmd_printacessorio->show();
  lsteanpack.clear();

  const auto kind = orders::tipo_arquivo(cmbtipo->currentText());
  // An unrecognised type text ends the load here, and the previous order's fields stay as they
  // were.
  if (!kind) return;
  tipo_arquivo = orders::tipo_arquivo_codigo(*kind);
  // Type A serves box fronts, hidden labels and tags alike; only the "Tag" choice shows the tag
  // frame.
  if (*kind == orders::TipoArquivo::A && cmbtipo->currentText() == QStringLiteral("Tag"))
    frmtag->show();

  const QString folder = orders::pasta_pedidos(lblpath->text(), services_.program_folder);
  // The folder found is written back to lblpath, so the next load starts from it.
  lblpath->setText(folder);
  const QString numero = txtarquivo->text();
  const orders::OrderSearch search = orders::find_order_file(folder, numero, *kind);
  // A failed search hides the print button and clears the old order. NothingListed gets a message
  // naming the number and folder; any other failure gets the general not-found text.
  if (search.result != orders::OrderSearch::Result::Found) {
    services_.dialogs->message(search.result == orders::OrderSearch::Result::NothingListed
                                   ? orders::msg_pedido_nao_localizado(numero, folder)
                                   : orders::kArquivoNaoLocalizado.toString());
    cmd_printacessorio->hide();
    limpa_pedido();
    return;
  }
  // The number is saved under Config/arquivo only after its file is found, waiting on the settings
  // lock shared with the dialogs.
  settings::grava_ini(settings::caminho_ini(services_.program_folder),
                      {{QStringLiteral("Config"), QStringLiteral("arquivo"), numero}},
                      espera_das_gravacoes());

  // The panel switches before the read, so an unreadable file still leaves its type's panel on
  // show.
  mostra_painel(*kind);

  const orders::OrderRead read = orders::read_order_file(search.path, *kind);
  // Blank, Missing and any other read failure each get their own text, shown with an exclamation
  // under the attention title.
  if (read.result != orders::OrderRead::Result::Loaded) {
    const QStringView text = read.result == orders::OrderRead::Result::Blank
                                 ? orders::kArquivoEmBranco
                                 : read.result == orders::OrderRead::Result::Missing
                                       ? orders::kArquivoNaoExiste
                                       : orders::kArquivoIlegivel;
    services_.dialogs->message(text.toString(), platform::MessageButtons::Ok,
                               platform::MessageIcon::Exclamation,
                               orders::kTituloAtencao.toString());
    limpa_pedido();
    return;
  }

  // Nothing of the previous order stays, even when the first item loads nothing.
  limpa_pedido();
  const orders::OrderFile& order = read.order;
  LBLTREVIAX->setText(order.banner);
  LBLTREVIAX->show();
  tem_departamento = order.tem_departamento;
  List1 = order.linhas_pedido;
  lsteanpack = order.volumes;
  // Type B items go to the shipping-box list and PA items to the pack list; A and C items go to
  // Frame1's item list.
  ListaSelecao* items = *kind == orders::TipoArquivo::B    ? cmb_referencia1
                        : *kind == orders::TipoArquivo::PA ? cmbprodutopack
                                                           : cmb_referencia;
  fill_list(items, order.itens, 0);

  // With items, the first one, selected by fill_list, is loaded at once. With none, the clearing
  // runs again and drops the records and volumes just taken from the order.
  if (order.itens.isEmpty()) {
    limpa_pedido();
  } else {
    switch (*kind) {
      case orders::TipoArquivo::A: carrega_gradeFc(); break;
      case orders::TipoArquivo::B: carrega_corrugado(); break;
      case orders::TipoArquivo::C: carrega_grade_Acessorio(); break;
      case orders::TipoArquivo::PA: carrega_Pack_Acessorio(); break;
    }
  }
  // The grid fields go back to read-only on each load, whatever a double-click toggle left them
  // as.
  for (CampoTexto* g : {txtgrade1, txtgrade2, txttotgrade}) g->setReadOnly(true);
  txtpromocao->clear();
  if (!order.imprimivel) {
    // Said now and again at the print button, which stays enabled to say it.
    pedido_sem_itens = orders::msg_pedido_sem_itens(numero, QFileInfo(search.path).fileName());
    cmd_printacessorio->setEnabled(true);
    mostra_pedido_sem_itens();
  } else {
    // A pack order is printable only once its UC field is filled; the other types are enabled as
    // loaded.
    cmd_printacessorio->setEnabled(*kind != orders::TipoArquivo::PA || !blank(txtuc->text()));
  }
}

void FrmPadrao::mostra_pedido_sem_itens() {
  services_.dialogs->message(pedido_sem_itens, platform::MessageButtons::Ok,
                             platform::MessageIcon::Exclamation, orders::kTituloAtencao.toString());
}

// The item fields that box-front and accessory items share.
template <typename Item>
void FrmPadrao::put_item_fields(const Item& item) {
  txtcodigo->setText(item.txtcodigo);
  txtcor->setText(item.txtcor);
  txtdescricao->setText(item.txtdescricao);
  txtpreco->setText(item.txtpreco);
  txtsemana->setText(item.txtsemana);
  txtbandeira->setText(item.txtbandeira);
}

// Each overflow count shows one message: 2 shows the same error twice, and 0 or less shows none.
void FrmPadrao::show_grid_overflow(int times) {
  for (int i = 0; i < times; ++i)
    services_.dialogs->message(orders::msg_erro_preencher(txtarquivo->text()),
                               platform::MessageButtons::Ok, platform::MessageIcon::Exclamation);
}

void FrmPadrao::carrega_gradeFc() {
  // The grid is hidden and the totals are cleared first; the grid is shown again only after the
  // new sizes are in.
  OCULTA_ITENS();
  TXTPARES->clear();
  TXTOCULTAS->clear();
  const orders::ItemFrente item = orders::carrega_gradeFc(cmb_referencia->currentText(), List1);
  // The shared fields and the promotion change only when the reference is found. The subsegment,
  // the complement and the grid take whatever the loader returns in any case.
  if (item.found) {
    put_item_fields(item);
    txtpromocao->setText(item.txtpromocao);
  }
  txtsubsegmento->setText(item.txtsubsegmento);
  txtcomplemento->setText(item.txtcomplemento);
  for (int j = 0; j < kGridColumns; ++j) {
    Label7[j]->setText(item.grade.tamanho[j]);
    txtnumero[j]->setText(item.grade.pares[j]);
  }
  show_grid_overflow(item.overflow);
  EXIBE_ITENS();
  // The picture is looked up by txtcodigo, so it is fetched after the fields are set.
  pega_imagem();
}

void FrmPadrao::pega_imagem() {
  // An empty path, or a picture that fails to load, clears the picture box.
  const QString path = orders::pega_imagem(services_.program_folder, txtcodigo->text());
  const auto photo = path.isEmpty() ? std::nullopt : platform::load_picture(path);
  if (photo)
    pctimage->setPixmap(QPixmap::fromImage(*photo));
  else
    pctimage->clear();
}

void FrmPadrao::carrega_grade_Acessorio() {
  OCULTA_ITENS();
  // TXTPARES is not cleared here because it always takes the loader's value below.
  TXTOCULTAS->clear();
  txtsubsegmento->clear();
  const orders::ItemAcessorio item =
      orders::carrega_grade_Acessorio(cmb_referencia->currentText(), List1);
  if (item.found) {
    put_item_fields(item);
    lblbarra->setText(item.lblbarra);
  }
  // The promotion changes only when the loader gives one; otherwise the previous text stays.
  if (item.txtpromocao) txtpromocao->setText(*item.txtpromocao);
  TXTPARES->setText(item.TXTPARES);
  // The pairs total becomes editable when the loader allows it; nothing in this method makes it
  // read-only again.
  if (item.libera_pares) TXTPARES->setReadOnly(false);
  // The accessory grid stays hidden: its labels print one per item.
  for (int j = 0; j < kGridColumns; ++j) {
    Label7[j]->setText(item.grade.tamanho[j]);
    txtnumero[j]->setText(item.grade.pares[j]);
  }
  show_grid_overflow(item.overflow);
}

void FrmPadrao::carrega_corrugado() {
  const orders::ItemCorrugado item =
      orders::carrega_corrugado(cmb_referencia1->currentText(), List1, tem_departamento);
  txtsubsegmento->clear();
  txtqte1->setText(item.txtqte1);
  txtcodigo1->setText(item.txtcodigo1);
  txtcor1->setText(item.txtcor1);
  txtsemana1->setText(item.txtsemana1);
  txtdescricao1->setText(item.txtdescricao1);
  txtprepack->setText(item.txtprepack);
  txtgrade1->setText(item.txtgrade1);
  txtgrade2->setText(item.txtgrade2);
  txttotgrade->setText(item.txttotgrade);
  txtdepartamento->setText(item.txtdepartamento);
  txtfornecedor1->setText(item.txtfornecedor1);
  txtean->setText(item.txtean);
  // The EAN field and its caption are shown or hidden together.
  txtean->setVisible(item.ean_visivel);
  lblean->setVisible(item.ean_visivel);
  txtdestino1->setText(item.txtdestino1);
  txtvolume->setText(item.txtvolume);
  txtcampanha->setText(item.txtcampanha);
  txtiniciopromocao->setText(item.txtiniciopromocao);
  lblmax->setText(item.lblmax);
  // The volume lists are refilled only when the loader returns volumes. The start list goes to the
  // first entry and the end list to the last: 4 entries give indices 0 and 3. A volume error is
  // shown after the lists are filled.
  if (item.volumes) {
    fill_list(cmb_vol1, item.volumes->entries, 0);
    fill_list(cmb_vol2, item.volumes->entries, item.volumes->entries.size() - 1);
    if (!item.volumes->erro.isEmpty()) services_.dialogs->message(item.volumes->erro);
  }
}

void FrmPadrao::carrega_Pack_Acessorio() {
  const orders::ItemPack item = orders::carrega_Pack_Acessorio(cmbprodutopack->currentText(), List1);
  txtdescricaopack->setText(item.txtdescricaopack);
  txtcodigomaterial->setText(item.txtcodigomaterial);
  txtuc->setText(item.txtuc);
  txtqtdpack->setText(item.txtqtdpack);
  txtqtepack->setText(item.txtqtepack);
  lblqtepack->setText(item.lblqtepack);
  // Both pack lists get the same packs, the start at the first and the end at the last. An empty
  // list gives -1 to both, so neither has a current entry.
  fill_list(cmb_vol11, item.packs, 0);
  fill_list(cmb_vol22, item.packs, item.packs.size() - 1);
  // lblmax changes only when the loader returns a value; otherwise it keeps the previous text.
  if (item.lblmax) lblmax->setText(*item.lblmax);
  if (!item.erro.isEmpty()) services_.dialogs->message(item.erro);
}

}  // namespace main_window
