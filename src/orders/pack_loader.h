#pragma once
// The material of a pack-accessory order (carrega_Pack_Acessorio), the per-pack
// lookup (ret_codPackAcessorio) and the rule that keeps the pack range in order.
//
// The window's carrega_Pack_Acessorio copies every text of an ItemPack into the
// field of the same name, refills cmb_vol11 and cmb_vol22 with packs (1 chosen
// in the first, the last entry in the second), sets lblmax when given, and
// reports erro once when there is one. The pack label copies a CodigosPack into
// txtuc and lblqtepack for each pack number of the range.
#include <QString>
#include <QStringList>
#include <optional>

namespace orders {

struct ItemPack {
  QString txtdescricaopack;
  QString txtcodigomaterial;
  QString txtuc;
  QString txtqtdpack;  // the material's total quantity; empty only for a blank key
  QString txtqtepack;
  QString lblqtepack;
  QStringList packs;              // pack numbers 1 to N (N: records of the order), for both pickers
  std::optional<QString> lblmax;  // nothing: lblmax keeps its text
  QString erro;                   // not empty: N does not fit the 16-bit pack numbers; packs is empty
};

// chave_item is the text of cmbprodutopack; linhas is List1. Quantities are
// whole 16-bit numbers; one that is not adds nothing to the total.
ItemPack carrega_Pack_Acessorio(const QString& chave_item, const QStringList& linhas);

// The number of the material's first record, whose UC code and quantity the
// material's load shows; nothing when the order holds none of it.
std::optional<int> primeiro_pack(const QStringList& linhas, const QString& txtcodigomaterial);

struct CodigosPack {
  QString txtuc;       // UC code of the pack; empty when the pack is not the material's
  QString lblqtepack;  // quantity in the pack; empty likewise
};

// sequencia is a pack number as decimal text (the number of a record in List1,
// from 1); "04" or " 4" name no pack.
CodigosPack ret_codPackAcessorio(const QStringList& linhas, const QString& sequencia, const QString& txtcodigomaterial,
                                 const QString& txtdescricaopack);

enum class LadoFaixa { Inicio, Fim };  // cmb_vol11 (start) or cmb_vol22 (end) was left

struct PosicoesFaixa {
  int inicio;  // list position of cmb_vol11
  int fim;     // list position of cmb_vol22
};

// Leaving one pack picker: when the end shows a smaller number than the start,
// the other picker takes the left one's list position. Nothing changes when
// either text is not a 16-bit number (no order loaded).
PosicoesFaixa regra_faixa_pack(LadoFaixa deixado, const QString& inicio_text, int inicio_pos, const QString& fim_text,
                               int fim_pos);

}  // namespace orders
