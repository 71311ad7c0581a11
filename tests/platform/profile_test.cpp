/*
 * Tests the profile reader and writer in platform/profile.h against real files in a temporary
 * folder. A read returns the stored value, or the caller's default when the file, section or key
 * is absent, and it matches names in any case. A write rewrites one key in place, adds a new key
 * at the end of its section and a new section at the end of the file, and keeps every other byte.
 * Writes take a lock file beside the profile and give up after a timeout, while reads take no
 * lock. An unreadable file, a FIFO or a path that cannot be created makes a write fail with the
 * file left unchanged.
 */
#include "platform/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>

#include "platform/files.h"
#include "support/operator_rights.h"
#include "support/temp_folder.h"

using platform::read_profile_string;
using platform::write_profile_string;
using testing_support::as_operator;
using testing_support::TempFolder;

namespace {

// Returns only the text. Its size of 4096 is large enough that no value in these tests is cut;
// BufferCutsLongValues calls read_profile_string itself so that it can check the count.
QString read(const QString& path, const QString& section, const QString& key,
             const QString& def = QString(), int size = 4096) {
  return read_profile_string(path, section, key, def, size).value;
}

TEST(ProfileRead, MissingFileSectionOrKeyGivesTheDefault) {
  TempFolder dir;
  const QString ini = dir.file("a.ini");
  // The file has not been written yet, so this default comes from a missing file, before the
  // missing-section and missing-key cases are tried.
  EXPECT_EQ(read(ini, "Config", "arquivo", "dflt"), "dflt");
  dir.write("a.ini", "[Config]\r\narquivo=123\r\n");
  EXPECT_EQ(read(ini, "Other", "arquivo", "dflt"), "dflt");
  EXPECT_EQ(read(ini, "Config", "Lote", "dflt"), "dflt");
}

TEST(ProfileRead, PresentButEmptyIsEmptyWhateverTheDefault) {
  TempFolder dir;
  dir.write("a.ini", "[Config]\r\nLote=\r\nTipo=   \r\n");
  // A key that is present with an empty or all-blank value reads as empty and not as the default
  // "0", so the default is used only when the key is absent.
  EXPECT_EQ(read(dir.file("a.ini"), "Config", "Lote", "0"), "");
  EXPECT_EQ(read(dir.file("a.ini"), "Config", "Tipo", "0"), "");
}

TEST(ProfileRead, NamesMatchInAnyCaseAndBlanksAroundValuesGo) {
  TempFolder dir;
  // The first section ends its lines with a bare LF and the second with CRLF, and one key line
  // starts with a blank, so names and values must match on either line end once the blanks around
  // them are dropped.
  dir.write("a.ini", "[impressora]\nPATH =  /orders/x  \n[Config]\r\n arquivo=7\r\n");
  EXPECT_EQ(read(dir.file("a.ini"), "Impressora", "Path"), "/orders/x");
  EXPECT_EQ(read(dir.file("a.ini"), "CONFIG", "ARQUIVO"), "7");
}

TEST(ProfileRead, CommentsAndOtherSectionsDoNotMatch) {
  TempFolder dir;
  dir.write("a.ini", "[Config]\r\n;arquivo=no\r\n[X]\r\narquivo=no\r\n[Config2]\r\narquivo=no\r\n");
  // A key commented out with ';', the same key under another section and a section whose name only
  // begins with "Config" are all passed over, so the default comes back.
  EXPECT_EQ(read(dir.file("a.ini"), "Config", "arquivo", "d"), "d");
}

TEST(ProfileRead, BufferCutsLongValues) {
  TempFolder dir;
  dir.write("a.ini", "[S]\r\nk=" + QByteArray(300, 'x') + "\r\n");
  // With a size of 256, the 300-character value is cut to 255 characters, one fewer than the size,
  // and count reports those 255.
  const auto r = read_profile_string(dir.file("a.ini"), "S", "k", "", 256);
  EXPECT_EQ(r.count, 255);
  EXPECT_EQ(r.value, QString(255, 'x'));
}

TEST(ProfileWrite, CreatesTheFileWithSectionAndKey) {
  TempFolder dir;
  ASSERT_TRUE(write_profile_string(dir.file("n.ini"), "Config", "arquivo", "123"));
  EXPECT_EQ(dir.read("n.ini"), "[Config]\r\narquivo=123\r\n");
}

TEST(ProfileWrite, ReplacesInPlaceAndKeepsEveryOtherLineByteForByte) {
  TempFolder dir;
  const QByteArray before =
      "; comment\n[Config]\r\nArquivo = 1\r\nodd line\r\n\r\n[Other]\nk=v";
  dir.write("a.ini", before);
  ASSERT_TRUE(write_profile_string(dir.file("a.ini"), "config", "ARQUIVO", "22"));
  // Only the key line changes, to "Arquivo=22" with the file's own spelling of the key and no
  // blanks around '='. The LF-only comment line, the line with no '=', the blank line and the last
  // line with no line end all stay as they were.
  EXPECT_EQ(dir.read("a.ini"), "; comment\n[Config]\r\nArquivo=22\r\nodd line\r\n\r\n[Other]\nk=v");
}

TEST(ProfileWrite, NewKeyGoesAtTheEndOfItsSectionNotOfTheFile) {
  TempFolder dir;
  dir.write("a.ini", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
  ASSERT_TRUE(write_profile_string(dir.file("a.ini"), "A", "z", "3"));
  // z=3 goes straight after x=1, ahead of the blank line that separates section A from B.
  EXPECT_EQ(dir.read("a.ini"), "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n");
}

TEST(ProfileWrite, NewSectionGoesAtTheEndEvenWithoutAFinalLineEnd) {
  TempFolder dir;
  dir.write("a.ini", "[A]\r\nx=1");
  ASSERT_TRUE(write_profile_string(dir.file("a.ini"), "B", "y", "2"));
  // The file's last line had no line end, so one is added before the new section header.
  EXPECT_EQ(dir.read("a.ini"), "[A]\r\nx=1\r\n[B]\r\ny=2\r\n");
}

TEST(ProfileWrite, LineBreaksInAValueStayOnOneLine) {
  TempFolder dir;
  ASSERT_TRUE(write_profile_string(dir.file("a.ini"), "S", "k", "a\r\nb\nc"));
  ASSERT_TRUE(write_profile_string(dir.file("a.ini"), "S", "j", "after"));
  // Each line break in the value becomes blanks: CRLF gives two and a lone LF gives one, so
  // "a\r\nb\nc" is stored as "a  b c" and j stays a key of its own.
  EXPECT_EQ(dir.read("a.ini"), "[S]\r\nk=a  b c\r\nj=after\r\n");
  EXPECT_EQ(read(dir.file("a.ini"), "S", "j"), "after");
}

TEST(ProfileWindows1252, AccentedTextIsReadAndWrittenBackByteForByte) {
  TempFolder dir;
  // "AÇÃO" and "Nº" in Windows-1252.
  const QByteArray bytes = "[Config]\r\nReferencia=A\xC7\xC3O\r\nx=N\xBA\x80\r\n";
  dir.write("a.ini", bytes);
  EXPECT_EQ(read(dir.file("a.ini"), "Config", "Referencia"), QString::fromUtf8("AÇÃO"));
  // Each byte is read as Windows-1252, so the 0x80 byte comes back as the euro sign in "Nº€".
  EXPECT_EQ(read(dir.file("a.ini"), "Config", "x"), QString::fromUtf8("Nº€"));
  ASSERT_TRUE(write_profile_string(dir.file("a.ini"), "Config", "Referencia",
                                   QString::fromUtf8("AÇÃO")));
  // Writing the same text back encodes it to the same bytes, so the file does not change at all.
  EXPECT_EQ(dir.read("a.ini"), bytes);
}

TEST(ProfileWrite, AFileThatCannotBeWrittenIsReported) {
  TempFolder dir;
  // "plain" is a regular file, so no path beneath it can be created, and the write reports
  // failure.
  dir.write("plain", "x");
  // A folder that is really a file: not even root can create the settings there.
  EXPECT_FALSE(write_profile_string(dir.file("plain") + "/a.ini", "S", "k", "v"));
}

TEST(ProfileWrite, AFileThatIsThereButCannotBeReadIsLeftAsItWas) {
  TempFolder dir;
  const QString ini = dir.file("a.ini");
  const QByteArray calibrated = "[MargemOcultaZebra]\r\nMx4045_1=1,5\r\nMx4045=2,4\r\n";
  dir.write("a.ini", calibrated);
  // Mode 0200 gives the owner write permission but not read permission. The block runs under
  // as_operator, and the probe confirms that the read really fails.
  ASSERT_EQ(::chmod(QFile::encodeName(ini).constData(), 0200), 0);  // writable, not readable
  as_operator([&] {
    QFile probe(ini);
    ASSERT_FALSE(probe.open(QIODevice::ReadOnly)) << "the read must really fail";
    // The existing file cannot be read, so the write fails and leaves it alone instead of
    // replacing it with a file that holds only this one key.
    EXPECT_FALSE(write_profile_string(ini, "Config", "arquivo", "123"));
    // A file that cannot be read reads as if it were missing, so the default comes back.
    EXPECT_EQ(read(ini, "MargemOcultaZebra", "Mx4045", "d"), "d");
  });
  ::chmod(QFile::encodeName(ini).constData(), 0600);
  EXPECT_EQ(dir.read("a.ini"), calibrated);
}

TEST(ProfileLock, AWriteWaitsForTheLockAndFailsWhenItIsNotHad) {
  TempFolder dir;
  const QString ini = dir.file("a.ini");
  dir.write("a.ini", "[S]\r\nk=1\r\n");
  {
    // This FileLock, taken on the profile's lock path with no wait, holds that lock until the end
    // of this scope.
    const platform::FileLock other(platform::profile_lock_path(ini), std::chrono::milliseconds(0));
    ASSERT_TRUE(other.held());
    // The write waits up to 50 ms for the lock, cannot get it and returns false, and the file
    // keeps k=1.
    EXPECT_FALSE(write_profile_string(ini, "S", "k", "2", std::chrono::milliseconds(50)));
    EXPECT_EQ(dir.read("a.ini"), "[S]\r\nk=1\r\n");
    // Reads take no lock.
    EXPECT_EQ(read(ini, "S", "k"), "1");
  }
  // The other lock was released at the end of its scope, so the same write now gets the lock and
  // succeeds.
  EXPECT_TRUE(write_profile_string(ini, "S", "k", "2", std::chrono::milliseconds(50)));
  EXPECT_EQ(dir.read("a.ini"), "[S]\r\nk=2\r\n");
  EXPECT_EQ(platform::profile_lock_path(ini), ini + ".lock");
}

TEST(ProfileByteOrderMark, SkippedOnReadingAndKeptOnWriting) {
  TempFolder dir;
  dir.write("a.ini", "\xEF\xBB\xBF[Impressora]\r\nPath=/orders\r\n");
  EXPECT_EQ(read(dir.file("a.ini"), "Impressora", "Path", "d"), "/orders");
  ASSERT_TRUE(write_profile_string(dir.file("a.ini"), "Impressora", "Linguagem", "ZPL"));
  // The byte-order mark is skipped when reading, so the section header still matches, and a write
  // keeps the mark at the front of the file.
  EXPECT_EQ(dir.read("a.ini"), "\xEF\xBB\xBF[Impressora]\r\nPath=/orders\r\nLinguagem=ZPL\r\n");
  // Only at the very start is it a mark.
  dir.write("b.ini", "[S]\r\nk=\xEF\xBB\xBFv\r\n");
  // Inside a value the mark's three bytes are ordinary Windows-1252 characters, so with 'v' the
  // value is four characters long.
  EXPECT_EQ(read(dir.file("b.ini"), "S", "k").size(), 4);
}

TEST(ProfileSpecialFiles, AFifoReadsAsMissingAndIsNeverReplaced) {
  TempFolder dir;
  const QString fifo = dir.file("a.ini");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  // No writer will ever come: a blocking open would hang here.
  EXPECT_EQ(read(fifo, "Config", "arquivo", "d"), "d");
  // The write refuses the FIFO, and the stat check after it shows the path is still a FIFO and was
  // not replaced by a regular file.
  EXPECT_FALSE(write_profile_string(fifo, "Config", "arquivo", "1"));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace
