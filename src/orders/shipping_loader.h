#pragma once
// The item of a shipping-box order (carrega_corrugado) and its volume range.
//
// The window's carrega_corrugado empties txtsubsegmento and copies every text
// field of an ItemCorrugado into the field of the same name, shows txtean and
// lblean only when ean_visivel, puts lblmax in place, and when volumes is set
// refills cmb_vol1 and cmb_vol2 with its entries (first chosen in cmb_vol1,
// last in cmb_vol2) and reports its erro once when there is one.
#include <QString>
#include <QStringList>
#include <optional>

namespace orders {

struct FaixaVolumes {
  QStringList entries;  // the numbers a to b as decimal text, for both pickers
  QString lblmax;       // the last entry, or empty
  QString erro;         // not empty: the range is not usable and the window shows this once
};

// The volume text a/b: no entries for a blank text; no entries and an error
// for a text without "/", or when a or b is not a whole number from 1 up, a
// is above b, or b is above 32767.
FaixaVolumes faixa_volumes(const QString& txtvolume);

QString msg_faixa_invalida(const QString& faixa);

// A volume text n/N read as numbers: each side plain digits that fit 16 bits
// and are not 0, blanks around them ignored ("01/03" is volume 1 of 3).
// Nothing for any other text.
struct NumeroVolume {
  qint16 n = 0, total = 0;
};
std::optional<NumeroVolume> le_volume(const QString& texto);

struct ItemCorrugado {
  bool found = false;  // a line of the item was met; otherwise every text stays empty
  QString txtqte1;
  QString txtcodigo1;
  QString txtcor1;
  QString txtsemana1;
  QString txtdescricao1;
  QString txtprepack;
  QString txtgrade1;
  QString txtgrade2;
  QString txttotgrade;
  QString txtdepartamento;
  QString txtfornecedor1;
  QString txtean;
  bool ean_visivel = false;  // txtean and its caption lblean
  QString txtdestino1;
  QString txtvolume;
  QString txtcampanha;
  QString txtiniciopromocao;
  QString lblmax;
  std::optional<FaixaVolumes> volumes;  // nothing for a blank key: the pickers keep their entries
};

// chave_item is the text of cmb_referencia1; linhas is List1.
ItemCorrugado carrega_corrugado(const QString& chave_item, const QStringList& linhas, bool tem_departamento);

// Whether carrega_corrugado reads a line of this many fields, in a department
// file or not.
bool corrugado_carregavel(qsizetype campos);

}  // namespace orders
