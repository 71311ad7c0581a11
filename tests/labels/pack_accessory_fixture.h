#pragma once
// A pack-accessory call against the recording printer: margins 2 / 44.5 / 3,
// so the first label's origin is (2, 3); the order has five volumes, the
// fourth of another material. Text widths are the recorder's half-em per
// character: 9 pt bold measures 1.5875 mm a character.
#include <gtest/gtest.h>

#include "labels/box_front/pack_accessory.h"
#include "support/doubles.h"
#include "support/temp_folder.h"

namespace pack_testing {

using testing_support::PrintOp;

inline QImage logo(QSize size) {
  QImage img(size, QImage::Format_RGB32);
  img.fill(Qt::black);
  return img;
}

struct Args {
  QString M_TIPO = "X";
  QString m_descricao = "CADARCO PRETO";
  QString m_codigomaterial = " MAT-A ";
  QString m_codbar = "not read";
  QString m_qtd = "35";
  std::int16_t m_qtepack = 10;
  QString m_bandeira = "B";
  QString volInicial = "1";
  QString volFinal = "1";
};

class PackAccessoryTest : public ::testing::Test {
 protected:
  PackAccessoryTest() {
    estado.margem_fc_col1 = 2;
    estado.margem_fc_col2 = 44.5f;
    estado.margem_fc_topo = 3;
    estado.coluna_atual = 1;
  }

  testing_support::RecordingPrinter printer{"recording", 203};
  labels::shared::PrintState estado;
  QString fonte_etiqueta = "Franklin Gothic Semilight";
  labels::box_front::PackAccessorySurfaces surfaces;
  // Retail logo narrower than its 355 mm source, brand logo wider than 300 mm.
  QImage pctlogo1 = logo({600, 80});
  QImage pctlogo2 = logo({1200, 100});
  QStringList List1 = {
      "1;CADARCO PRETO;MAT-A;UC0001;10",
      "2;CADARCO PRETO;MAT-A;UC0002;10",
      "3;CADARCO PRETO;MAT-A;UC0003;5",
      "4;PALMILHA;MAT-B;UC0004;8",
      "5;CADARCO PRETO;MAT-A;UC0005;10",
  };
  QString txtuc = "UC0001", lblqtepack = "10";
  QString txtx1, txtx2, txty1, txt190 = "290", txt190a = "620", txtmax = "25";
  testing_support::TempFolder folder;
  testing_support::ScriptedDialogs dialogs;
  labels::box_front::PackAccessoryContext ctx{
      printer, estado, fonte_etiqueta, surfaces.pictacessorio(), surfaces.pictacessorio2(),
      pctlogo1, pctlogo2, List1, "MAT-A", "CADARCO PRETO", txtuc, lblqtepack,
      static_cast<int>(List1.size()), false, false, txtx1, txtx2, txty1, txt190, txt190a, txtmax,
      folder.path(), dialogs};

  // The same context on another printer.
  labels::box_front::PackAccessoryContext on(platform::PrintSurface& p) {
    return {p, estado, fonte_etiqueta, ctx.pictacessorio, ctx.pictacessorio2, pctlogo1, pctlogo2,
            List1, ctx.txtcodigomaterial, ctx.txtdescricaopack, txtuc, lblqtepack,
            ctx.cmb_vol11_count, ctx.chkpdf, ctx.chklog, txtx1, txtx2, txty1, txt190, txt190a,
            txtmax, ctx.program_folder, dialogs};
  }

  void imprime(Args& a) {
    labels::box_front::Imprime_40_45_2_PackAcessorio(ctx, a.M_TIPO, a.m_descricao,
                                                     a.m_codigomaterial, a.m_codbar, a.m_qtd,
                                                     a.m_qtepack, a.m_bandeira, a.volInicial,
                                                     a.volFinal);
  }
  void imprime(Args&& a) { imprime(a); }
  // Volume 1 on another printer, from column 1, under the banner letter given.
  void volume_one_on(platform::PrintSurface& p, const QString& M_TIPO = "X") {
    labels::box_front::PackAccessoryContext c = on(p);
    estado.coluna_atual = 1;
    Args a;
    a.M_TIPO = M_TIPO;
    labels::box_front::Imprime_40_45_2_PackAcessorio(c, a.M_TIPO, a.m_descricao,
                                                     a.m_codigomaterial, a.m_codbar, a.m_qtd,
                                                     a.m_qtepack, a.m_bandeira, "1", "1");
  }
  void volumes(const QString& from, const QString& to) {
    Args a;
    a.volInicial = from;
    a.volFinal = to;
    imprime(a);
  }

  // A new case: nothing recorded, next label in column 1, no messages.
  void fresh() {
    printer.ops.clear();
    estado.coluna_atual = 1;
    dialogs.shown.clear();
  }

  // The label texts, without the blank printed before the turned code.
  std::vector<PrintOp> texts() const {
    std::vector<PrintOp> out;
    for (const PrintOp& op : printer.of_kind(PrintOp::Text))
      if (op.text != " ") out.push_back(op);
    return out;
  }
  std::vector<PrintOp> pictures() const { return printer.of_kind(PrintOp::Picture); }
  std::vector<PrintOp> turned() const { return printer.of_kind(PrintOp::RotatedText); }
  // The description lines: 9 pt texts above the volume line.
  std::vector<QString> description() const {
    std::vector<QString> out;
    for (const PrintOp& op : texts())
      if (op.font.size_pt == 9 && op.y < estado.margem_fc_topo + 35 - 1e-6) out.push_back(op.text);
    return out;
  }
  bool has_text(const QString& t) const {
    for (const PrintOp& op : texts())
      if (op.text == t) return true;
    return false;
  }
};

}  // namespace pack_testing
