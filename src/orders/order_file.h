#pragma once
// Finding and reading an order file. The window's order load (carrega_arquivo)
// calls find_order_file, shows the message of a failed search, saves the number,
// switches panels, calls read_order_file and shows the message of a failed read;
// on success it puts banner into LBLTREVIAX, linhas_pedido into List1, itens
// into the kind's item list, volumes into lsteanpack, keeps tem_departamento,
// and loads the first item.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace orders {

enum class TipoArquivo { A, B, C, PA };

// The file kind of a label type as cmbtipo shows it; nothing for any other text.
std::optional<TipoArquivo> tipo_arquivo(const QString& cmbtipo);

// "A", "B", "C" or "PA".
QString tipo_arquivo_codigo(TipoArquivo kind);

// The word a file name must hold: "FRENTE", "CORRUGADO", "ACESSORIO", "PACK ACESSORIO".
QString palavra_chave(TipoArquivo kind);

// The folder to search: lblpath when it names an existing folder, else the program folder.
QString pasta_pedidos(const QString& lblpath, const QString& program_folder);

struct OrderSearch {
  enum class Result {
    Found,          // path names the order file
    NothingListed,  // no name holds the number: msg_pedido_nao_localizado
    NoKeyword,      // names hold the number, none the kind's word: kArquivoNaoLocalizado
  };
  Result result = Result::NothingListed;
  QString path;
};

// The first file, by name ignoring case, directly in folder whose name holds the
// trimmed number (taken literally, case ignored) before ".txt" (any case) and,
// upper-cased, the kind's word. Hidden files and folders are not listed; a
// link is, when it leads to a regular file inside folder (at any depth), and
// the path found is the link's own.
// A blank number finds nothing. An accessory search passes over names whose only
// "ACESSORIO" is the one inside "PACK ACESSORIO".
OrderSearch find_order_file(const QString& folder, const QString& txtarquivo, TipoArquivo kind);

// Message boxes of a failed load. 1 and 2: OK only, no icon, default title;
// 3, 4 and an unreadable file: OK, exclamation, title kTituloAtencao.
QString msg_pedido_nao_localizado(const QString& txtarquivo, const QString& folder);
inline constexpr QStringView kArquivoNaoLocalizado = u"O arquivo não foi localizado... ";
inline constexpr QStringView kArquivoNaoExiste = u"O arquivo não existe!";
inline constexpr QStringView kArquivoEmBranco = u"O arquivo está em branco!";
inline constexpr QStringView kArquivoIlegivel = u"O arquivo não pôde ser lido!";
// An order read whole that gives nothing to print: OK, exclamation, title
// kTituloAtencao, at the load and again at the print button. arquivo is the
// order file's name.
QString msg_pedido_sem_itens(const QString& txtarquivo, const QString& arquivo);
inline constexpr QStringView kTituloAtencao = u"ATENÇÃO!!!";

inline constexpr QStringView kBannerTreviaX = u"TREVIA X";
inline constexpr QStringView kBannerSiravel = u"SIRAVEL";

struct OrderFile {
  QString banner;                 // LBLTREVIAX caption, shown
  bool tem_departamento = false;  // a shipping-box file with a department column
  QStringList linhas_pedido;      // List1: data lines after blank collapsing, file order
  QStringList itens;              // the kind's item list: distinct chave_item, first appearance
  QStringList volumes;            // lsteanpack: one volume_pack per data line (kind B only)
  // Some data line has a layout the kind's item loader reads. Without one,
  // no item of the order can be loaded, so none can print.
  bool imprimivel = false;
};

struct OrderRead {
  enum class Result {
    Loaded,
    Missing,     // kArquivoNaoExiste
    Blank,       // 0 bytes: kArquivoEmBranco
    Unreadable,  // cannot be opened: kArquivoIlegivel
  };
  Result result = Result::Missing;
  OrderFile order;
};

// Order files are Windows-1252 or UTF-8 (platform::decode_utf8_or_cp1252).
OrderRead read_order_file(const QString& path, TipoArquivo kind);

// The reading of a file's bytes, and of its text once decoded.
OrderFile parse_order_bytes(const QByteArray& bytes, TipoArquivo kind);
OrderFile parse_order_text(const QString& text, TipoArquivo kind);

// Five passes over the line: 5, 4, 3, 2 and again 2 blanks become one, so runs
// of up to 158 blanks end as one.
QString collapse_blanks(QString linha);

// The item key of a data line's fields, parts joined by " | " as they stand;
// nothing when the line is too short for its kind (such a line is skipped).
std::optional<QString> chave_item(const QStringList& fields, TipoArquivo kind, bool tem_departamento);
// The parts of that key, untrimmed: code, description, colour (material code
// and description for a pack order).
std::optional<QStringList> partes_chave_item(const QStringList& fields, TipoArquivo kind,
                                             bool tem_departamento);

// The parts of an item list entry. A key whose only "|" are its separators is
// split there; one with more (a "|" inside a description, colour or code)
// takes the parts of the first record whose own key it is, so no data can
// shift them. A key no record builds is split at "|" and cut to its parts;
// nothing when it has too few.
std::optional<QStringList> partes_da_chave(const QString& chave, const QStringList& linhas,
                                           TipoArquivo kind, bool tem_departamento);

// Master code, box code and volume joined by "|"; nothing below 13 fields.
std::optional<QString> volume_pack(const QStringList& fields, bool tem_departamento);

}  // namespace orders
