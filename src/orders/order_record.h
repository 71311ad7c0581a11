#pragma once
// Pieces shared by the item loaders: a record's fields, the parts of an item
// key and the 14-column size grid. The window copies a Grade into the captions
// Label7(0..13) and the boxes txtnumero(0..13).
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>
#include <array>
#include <optional>

namespace orders {

// The pieces of a record between ";"; a trailing ";" adds an empty last field.
QStringList split_fields(const QString& linha);
// The same pieces as views into the record, for reading it without copies: a
// record can be megabytes long, and the look-ups read every record.
using FieldViews = QVarLengthArray<QStringView, 24>;
FieldViews field_views(QStringView linha);

// An item code is the first 7 characters of a master code (all of it when shorter).
inline QString item_code(const QString& master) { return master.left(7); }
inline QStringView item_code(QStringView master) { return master.left(7); }

// Texts compared "both sides trimmed": only space characters are removed.
bool same_trimmed(QStringView a, QStringView b);

inline constexpr int kGradeColunas = 14;

struct Grade {
  std::array<QString, kGradeColunas> tamanho;  // Label7(j): the size as the record holds it
  std::array<QString, kGradeColunas> pares;    // txtnumero(j): the pairs as the record holds them

  // Puts a size into the first column whose caption is blank; false when all
  // 14 are taken. A blank size leaves its column free for the next record.
  bool place(const QString& size, const QString& pairs);
};

// Shown once for every record that finds the grid full.
QString msg_erro_preencher(const QString& txtarquivo);

}  // namespace orders
