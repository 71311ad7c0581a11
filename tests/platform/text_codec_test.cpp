/*
 * Tests the text helpers in platform/text_codec.h: Windows-1252 encoding and decoding, splitting
 * text into lines as strings or as views, trimming blanks, and deciding whether the bytes of an
 * order file are UTF-8 or Windows-1252.
 */
#include "platform/text_codec.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Cp1252, EveryByteSurvivesARoundTrip) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
  // Decoding all 256 byte values and encoding them again gives back the same bytes, so every byte
  // decodes to a character that encodes to that byte.
  EXPECT_EQ(encode_cp1252(decode_cp1252(all)), all);
  EXPECT_EQ(decode_cp1252("\x80\x9C\xE7"), QString::fromUtf8("€œç"));
  // A character that Windows-1252 cannot hold encodes as '?'.
  EXPECT_EQ(encode_cp1252(QString::fromUtf8("漢")), "?");
}

TEST(Lines, AnyLineEndSplitsAndAFinalOneAddsNothing) {
  // CRLF, a lone CR and a lone LF each end one line, and the final CRLF adds no empty line after
  // "d".
  EXPECT_EQ(split_lines("a\r\nb\rc\nd\r\n"), (QStringList{"a", "b", "c", "d"}));
  // Two LFs in a row leave one empty line between "a" and "b".
  EXPECT_EQ(split_lines("a\n\nb"), (QStringList{"a", "", "b"}));
  EXPECT_TRUE(split_lines("").isEmpty());
  // The views are the same lines.
  for (const QString text : {"a\r\nb\rc\nd\r\n", "a\n\nb", "", "\r\r\n\n", "x"}) {
    QStringList viewed;
    for (QStringView line : line_views(text)) viewed << line.toString();
    // line_views must give the same lines as split_lines for every text here, including empty text
    // and text made only of line ends.
    EXPECT_EQ(viewed, split_lines(text)) << text.toStdString();
  }
}

TEST(TrimBlanks, RemovesSpacesOnlyNotTabsOrLineEnds) {
  for (const auto& [text, trimmed] : {std::pair<QString, QString>{"  a b  ", "a b"},
                                      {"\ta\t", "\ta\t"},
                                      {"   ", ""},
                                      {"x", "x"}}) {
    EXPECT_EQ(trim_blanks(text), trimmed);
    // Only spaces are removed: tabs at either end stay, and all-space text becomes empty. The
    // QString and QStringView overloads must agree.
    EXPECT_EQ(trim_blanks(QStringView(text)), trimmed);
  }
}

// Order files: UTF-8 when the bytes are well-formed UTF-8 with a multi-byte
// sequence in them, Windows-1252 otherwise.
TEST(OrderText, Utf8WhenWellFormedWithMultiByteSequencesElseWindows1252) {
  const QString calcado = QString::fromUtf8("CALÇADO CONFORTÁVEL");
  const struct {
    const char* name;
    QByteArray bytes;
    QString text;
  } cases[] = {
      {"UTF-8", calcado.toUtf8(), calcado},
      {"Windows-1252", encode_cp1252(calcado), calcado},
      {"plain", "PEDIDO 1;2;AZUL", "PEDIDO 1;2;AZUL"},
      {"UTF-8 after eight plain bytes, and at the end", "12345678\xC3\x87\r\nAB\xC3\x87",
       QString::fromUtf8("12345678Ç\r\nABÇ")},
      {"four-byte sequence", "A\xF0\x9F\x98\x80", QString::fromUtf8("A😀")},
      {"byte-order mark dropped", "\xEF\xBB\xBFPEDIDO \xC3\x87", QString::fromUtf8("PEDIDO Ç")},
      {"byte-order mark alone before plain text", "\xEF\xBB\xBFPEDIDO", "PEDIDO"},
      // Windows-1252 that reads as UTF-8: the rule takes it as UTF-8.
      {"A-tilde before copyright sign", "\xC3\xA9", QString::fromUtf8("é")},
      // Malformed anywhere: the whole file is Windows-1252.
      {"UTF-8 then a Windows-1252 letter", "\xC3\x87;\xC7" "A", QString::fromUtf8("Ã‡;ÇA")},
      {"cut short at the end", "AB\xC3", QString::fromUtf8("ABÃ")},
      {"overlong form", "\xC0\xAF", QString::fromUtf8("À¯")},
      {"surrogate", "\xED\xA0\x80", decode_cp1252("\xED\xA0\x80")},
      {"above U+10FFFF", "\xF4\x90\x80\x80", decode_cp1252("\xF4\x90\x80\x80")},
      {"lone continuation byte", "A\x80", QString::fromUtf8("A€")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case is decoded as a whole. A single malformed sequence anywhere makes every byte
    // Windows-1252, so in the "UTF-8 then a Windows-1252 letter" case even the valid leading pair
    // comes out as two characters.
    EXPECT_EQ(decode_utf8_or_cp1252(c.bytes), c.text);
  }
}
