#pragma once
// The shipping-box label: one page per box volume on the 158.75 x 139.35 mm
// stock, with the box code's QR picture made by the external generator
// ("Qr.jar") through the request file "tmp/qr.xml". The layout draws on the
// print surface and reads the window through ItemCaixa, so the print run, the
// calibration test print and the tests call the same code.
#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "labels/shared/print_state.h"

namespace platform {
class PrintSurface;
class Dialogs;
}  // namespace platform

namespace labels::shipping {

// The shipping-box item as the window shows it (item_corrugado).
struct ItemCaixa {
  QString txtdestino1, txtarquivo, txtsemana1, txtcampanha, txtiniciopromocao;
  QString txtfornecedor1, txtcodigo1, txtdescricao1, txtgrade1, txtgrade2;
  QString lblmax;                // last volume number N, as text (the last entry of cmb_vol2)
  std::int16_t volume_primeiro = 1;  // the first entry of cmb_vol1: the item's range runs from it to N
  bool tem_departamento = false;
  QStringList lsteanpack;        // volume_pack entries: master|box code|n/N
};

// How long the generator may run before it is killed.
inline constexpr int kTempoGeradorMs = 60000;

// How long an exchange waits for another copy's exchange in the same program
// folder: longer than that one's generator may run before it is killed.
inline constexpr int kEsperaTrocaMs = kTempoGeradorMs + 15000;

// The Java runtime's launcher in the Java folder.
inline const QString kLauncherJava = QStringLiteral("java");

// A launcher that is there and can be run: a regular file (or a link to one)
// with execute permission. The QR exchange starts only such a launcher, and
// the printer-parameters dialog saves only a Java folder that holds one.
bool lancador_executavel(const QString& java);

// What the QR exchange needs besides the item.
struct TrocaQr {
  QString lbljava;           // the Java folder (settings "Impressora", "Java")
  QString program_folder;    // holds "Qr.jar" and "tmp"
  platform::Dialogs& dialogs;
  int tempo_gerador_ms = kTempoGeradorMs;
  int resolucao_dpi = 0;     // the job's: pictures are held no larger than their printed square
  int espera_troca_ms = kEsperaTrocaMs;
};

// The side of the square each page's QR picture is stretched into.
inline constexpr double kLadoQrMm = 42;

// A printed volume's box code and its QR picture: decoded once, when the
// exchange checks it, and held at one bit per pixel no larger than its
// printed square. The page pastes this picture; it never reads the file.
struct VolumeQr {
  QString codigo;
  QImage figura;
};

// Everything the layout uses and writes back besides its arguments.
struct ShippingContext {
  platform::PrintSurface& printer;
  labels::shared::PrintState& estado;  // margem_pack_x/y in, origem_x/y out
  QString& fonte_etiqueta;
  const ItemCaixa& item;
  QString& txtdepartamento;       // "ACESSÓRIOS" while a page of an order without it is drawn
  QString& txtbarra;              // the box code of the last page drawn
  QImage& pictqrcode;             // the QR picture of the last page drawn
  bool& imprime_qrcode;
  TrocaQr troca;
};

// One page per volume from m_inicio to m_fim after the QR exchange; the
// caller ends the document. m_cd receives the destination, m_codigo each
// page's box code; of the other texts only m_cor and m_total are read.
void Novo_EtiPack(ShippingContext& ctx, const QString& M_TIPO, QString& m_cd,
                  const QString& m_pedido, const QString& m_master, const QString& m_fornecedor,
                  const QString& m_descricao, const QString& m_cor, QString& m_codigo,
                  const QString& m_grade, const QString& m_qte, const QString& m_total,
                  std::int16_t m_inicio, std::int16_t m_fim, const QString& m_semana);

// The campaign text as two lines of about half its length: "line 1|line 2".
QString SEPARA_STRING(const QString& linha);

// "n/N", n zero-padded to the width of lblmax (1 to 4 characters); with any
// other lblmax, n and m_fim unpadded.
QString texto_volume(int n, const QString& lblmax, int m_fim);

// The item's box codes by volume number, as each page looks its own up: of
// the entries of the master code, the first whose volume reads as n of
// lblmax, both compared as numbers ("01/03" is volume 1 of 3); codes trimmed,
// maybe blank. Entries of other master codes are never looked at.
struct CaixasDoItem {
  QHash<int, QString> por_volume;
  // The first entry of the master code whose volume is not n/N: a volume
  // without an entry may be its.
  bool ha_ilegivel = false;
  QString volume_ilegivel, codigo_ilegivel;
  QString codigo(int n) const { return por_volume.value(n); }
};
CaixasDoItem caixas_do_item(const QStringList& lsteanpack, const QString& txtcodigo1,
                            const QString& lblmax);

// Longest box code taken. Real box codes (SSCC, GS1 keys, order-volume
// numbers) stay well under 50 characters; at 100 the QR is still version 6 at
// the generator's level M (byte mode holds 106), so each module is about
// 0.8 mm, 6 dots at 203 dpi, in the 42 mm picture; the picture's file name,
// with any temporary suffix a generator adds, stays far from the 255-byte
// limit of a name; and the generator, slow on long texts, ends at once.
inline constexpr int kMaxCodigoCaixa = 100;

// A box code that may name a picture file and go into the request: letters,
// digits, "-", "_" and ".", not starting with ".", at most kMaxCodigoCaixa long.
bool codigo_de_caixa_valido(const QString& codigo);

// The "tmp" folder of the program folder, and a box code's picture in it.
QString pasta_tmp(const QString& program_folder);
QString figura_qr(const QString& program_folder, const QString& codigo);

// The lock file in "tmp" that every exchange holds from its first look at the
// pictures to the last, so that two copies of the program printing from one
// program folder never delete or rewrite each other's request and pictures.
QString trava_troca_qr(const QString& program_folder);
// The request "qr.xml" in "tmp".
QString requisicao_qr(const QString& program_folder);

// The picture decoded, when it is there whole: it decodes, and a JPEG ends
// with its end-of-image marker (one cut short still decodes, grey below the cut).
std::optional<QImage> figura_inteira(const QString& path);

// A whole picture as the page pastes it: black and white at one bit per
// pixel, no larger than the kLadoQrMm square at resolucao_dpi (any size
// when that is 0).
std::optional<QImage> figura_para_pagina(const QString& path, int resolucao_dpi);

// "qr.xml" for the codes in order, as Windows-1252 bytes with CR LF line ends.
QByteArray monta_qr_xml(const QStringList& codigos, const QString& program_folder);

// The exchange with the generator. The request lists the item's whole
// volume range (volume_primeiro to lblmax, and never less than m_inicio to
// m_fim), so that with a department column a later print of any part of it
// reuses the pictures. Every volume being printed must have its own usable
// box code, and its picture must be whole: each is decoded once and handed
// back in volumes, m_inicio to m_fim in order. A faulty entry of a volume
// that is not printed refuses nothing. True when the layout may print;
// false after a message of its own.
bool Gera_QrCode(const ItemCaixa& item, TrocaQr& troca, int m_inicio, int m_fim,
                 std::vector<VolumeQr>& volumes);

inline constexpr QStringView kErroGerarQr = u"Erro ao Gerar o QRcode";
// A box code refused before it names a file; a picture the generator did not write.
QString msg_codigo_recusado(const QString& volume, const QString& codigo);
QString msg_qr_nao_gerado(const QString& codigo);
// Another copy kept the exchange past espera_ms.
QString msg_troca_ocupada(const QString& program_folder, int espera_ms);

}  // namespace labels::shipping
