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
    Utf16LE,  // with byte order mark
    Utf16BE,  // with byte order mark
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

// Detects the encoding of file bytes: UTF-8 BOM, UTF-16 LE/BE BOM, else
// strictly valid UTF-8 (pure ASCII counts as GB18030, which reads it the
// same), else GB18030.
ETextEncoding DetectEncoding(QByteArrayView bytes);

// Decodes file bytes (a byte order mark is dropped); bytes that do not decode
// become U+FFFD.
QString DecodeText(QByteArrayView bytes, ETextEncoding encoding);

// True when GB18030 bytes may end inside a character (a lead byte, or a lead
// byte and a digit), which a decoder would otherwise drop silently.
bool Gb18030MayEndUnfinished(QByteArrayView bytes);

// Encodes text for a file (without byte order mark; see ByteOrderMark).
QByteArray EncodeText(const QString& str, ETextEncoding encoding);
QByteArray ByteOrderMark(ETextEncoding encoding);

// Names for the command line and messages: "gb18030", "utf-8", "utf-8-bom",
// "utf-16le", "utf-16be"; "crlf", "lf".
QString EncodingName(ETextEncoding encoding);
bool EncodingFromName(const QString& strName, ETextEncoding& encoding);
QString LineEndName(ELineEnd lineEnd);
bool LineEndFromName(const QString& strName, ELineEnd& lineEnd);
