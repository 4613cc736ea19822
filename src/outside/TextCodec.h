// Character encodings of the text files: detection on reading, encoding on
// writing. GB18030 is what the Windows design software and field instruments
// read, so it is the default of every writer.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

enum class ETextEncoding
{
    Gb18030,  // also every file of plain ASCII
    Utf8,
    Utf8Bom,
    Utf16LE,  // written with a byte order mark, read with or without one
    Utf16BE,  // written with a byte order mark, read with or without one
};

enum class ELineEnd
{
    CrLf,
    Lf,
};

struct CTextFormat
{
    ETextEncoding encoding = ETextEncoding::Gb18030;
    ELineEnd lineEnd = ELineEnd::CrLf;
};

// Detects the encoding of file bytes: UTF-8 BOM, UTF-16 LE/BE BOM, UTF-16
// without BOM (most code units of the first 64 KiB are ASCII with their other
// byte zero), plain ASCII (GB18030, which reads it the same), UTF-8 (valid, or
// with fewer than one in a thousand of its multi-byte sequences broken: stray
// bytes in a UTF-8 file), else GB18030.
ETextEncoding DetectEncoding(QByteArrayView bytes);

// Length of the byte order mark at the start of file bytes read in that
// encoding: 3 or 2 when the bytes start with the encoding's mark, else 0.
// Only the mark at the very start of a file is one; a U+FEFF anywhere else
// is a character of the text.
qsizetype ByteOrderMarkLength(QByteArrayView bytes, ETextEncoding encoding);

// Decodes file bytes (a byte order mark at the start is dropped). Errors are
// handled as the WHATWG Encoding Standard's decoders handle them, each giving
// one U+FFFD: a maximal invalid subpart in UTF-8, a GB18030 sequence that
// maps to nothing (one for a whole four-byte sequence), a lone UTF-16
// surrogate or an odd last byte. The characters themselves are the system's
// (ICU's) GB18030. When pnErrors is given, the number of errors is added to it.
QString DecodeText(QByteArrayView bytes, ETextEncoding encoding, qsizetype* pnErrors = nullptr);

// Decodes a piece of a file that starts on a character boundary after any
// byte order mark, such as a line or a name, exactly as it decodes within the
// whole file: bFileEnd says whether the file ends right after the piece;
// otherwise a line end (CR or LF) follows it, which matters for a GB18030
// sequence cut off there.
QString DecodeTextPart(QByteArrayView bytes, ETextEncoding encoding, bool bFileEnd,
                       qsizetype* pnErrors = nullptr);

// Encodes text for a file (without byte order mark; see ByteOrderMark). A
// lone surrogate is written as U+FFFD in every encoding.
QByteArray EncodeText(const QString& str, ETextEncoding encoding);
QByteArray ByteOrderMark(ETextEncoding encoding);

// Names for the command line and messages: "gb18030", "utf-8", "utf-8-bom",
// "utf-16le", "utf-16be"; "crlf", "lf".
QString EncodingName(ETextEncoding encoding);
bool EncodingFromName(const QString& strName, ETextEncoding& encoding);
QString LineEndName(ELineEnd lineEnd);
bool LineEndFromName(const QString& strName, ELineEnd& lineEnd);
