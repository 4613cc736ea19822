// The point data of the line: every point of the file and the line's stakes,
// the point file reader and the stake test. The document owns one; the graph
// widget of the window shows it.
#pragma once

#include "model/StakePoint.h"
#include "outside/TextCodec.h"

#include <QStringList>

// What reading a point file gave besides the points.
struct CPointFileReport
{
    bool bOk = false;          // the file could be read at all
    QString strError;          // why not, with the path
    QStringList arrBadLines;   // "第%d行数据无法读取:%s", one per line not loaded
    QList<int> arrBadLineNos;  // their line numbers (from 1)
    QList<int> arrUndecodedLines; // lines (from 1) loaded with a name that held bytes
                                  // that could not be decoded, each shown as U+FFFD
    QStringList arrUndecodedNames; // those names, as loaded
    CTextFormat format;        // encoding and line end the file was read with
    int nPoints = 0;           // points loaded from this file
};

// The message about a name that held bytes that could not be decoded:
// "第N行点名含无法解码的字节(已显示为�):name".
QString UndecodedNameMessage(int nLine, const QString& strName);

// The characters of a line that could not be read that its message quotes:
// a longer line is quoted by its start and "…", so a line of any length
// gives a message of a readable size (in a box, the check panel, standard
// error).
constexpr qsizetype UNREAD_LINE_QUOTED = 80;
// The start of such a line as its message quotes it; bCut says that the text
// is itself only the start of the line.
QString UnreadLineQuote(QString strLine, bool bCut = false);

// Memory the program needs to hold a point file, as a multiple of its size
// (measured on the largest lines with bench/run_memory.sh: the check, the
// save, the export and the window's open stay below it).
constexpr qint64 POINT_FILE_MEMORY_FACTOR = 14;
// The memory available for a new load, in bytes: MemAvailable of the
// system, or the value of STAKORA_TEST_MEM_AVAILABLE when that is set (the
// tests use it to play a small machine); -1 when it is not known.
qint64 AvailableMemory();

// Reads a point file: one point "X,Y,H,name" per line (see README for the
// accepted forms). Does not touch any array. A file that would need more
// memory than is available (see POINT_FILE_MEMORY_FACTOR) is refused before
// it is read.
CPointFileReport ReadPointFile(const QString& strPath, CXYHPTArray& arrPoints);
// The same on bytes already in memory.
void ParsePointFileBytes(QByteArrayView bytes, CXYHPTArray& arrPoints, CPointFileReport& report);

class CDaoHengData
{
public:

    // Every point, in file order.
    CXYHPTArray m_arrDHPT;
    // The points of m_arrDHPT whose names are stake names, in the same order.
    CXYHPTArray m_arrStakePT;
    // Label texts per point (type and note); emptied on every rebuild.
    QStringList m_arrTypeText;
    QStringList m_arrNoteText;

    // Encoding and line end of the last file opened with mode 0; a save keeps them.
    CTextFormat m_fileFormat;

    // Reads a point file. Mode 0 replaces what is held, mode 1 appends the
    // file's points and stakes. When the file cannot be read nothing changes
    // and the report says why.
    CPointFileReport vReadDHPTArray(const QString& strPath, int nMode);

    // Rebuilds m_arrStakePT from m_arrDHPT.
    void RebuildStakes();

    // Nonzero for a stake's name: 1 to 4 characters once white space is
    // trimmed from both ends.
    static int IsStake(const QString& strName);

    // The corner of a rectangle opposite P2: X4 = (X1 + X3) - X2, Y4 = (Y1 + Y3) - Y2.
    static void vCalRect4thPnt(double X1, double Y1, double X2, double Y2, double X3, double Y3,
                               double& X4, double& Y4);
};
