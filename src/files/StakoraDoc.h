// The document: the points of the open survey file and every edit of them.
//
// Where the points live:
// - the file's points (Data(): every point in file order and the line's
//   stakes), as the last open, merge or save left them; the graph draws them
//   and the SiWei export writes them;
// - the point records (Points(), Stakes()), made from them by the load
//   sequence (copy, validate, orientation points) and reordered by the sorts;
//   the DaoHeng export writes them;
// - the list rows (List()), filled from the records: the working copy that
//   the list edits change. Saving rebuilds the file's points from the rows
//   and runs the load sequence again.
//
// Every edit is an operation of the document that can be applied and
// reverted; the window's history holds them. The document never asks and
// never shows anything: check messages go out through messageReported(), in
// the order they are found, and questions are asked by the window or the
// command line before they call an operation.
#pragma once

#include "files/PointListModel.h"
#include "files/StakoraSettings.h"
#include "model/CheckMessage.h"
#include "model/StakePoint.h"
#include "outside/DaoHengData.h"

#include <QObject>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <vector>

// A new order of the points: position i takes the point at position order[i].
using COrder = std::vector<int>;

// An order kept small: runs of consecutive positions (up or down) are
// stored as runs.
class CPackedOrder
{
public:
    CPackedOrder() = default;
    explicit CPackedOrder(const COrder& order);
    COrder Unpack() const;
    qsizetype Size() const { return m_nSize; }
    // Bytes held.
    qsizetype Cost() const { return qsizetype(m_arrRuns.size() * sizeof(qint32)); }

private:
    // Either pairs (start, length) of runs, a negative length for a run
    // that goes down, or the plain order.
    std::vector<qint32> m_arrRuns;
    bool m_bRuns = false;
    qsizetype m_nSize = 0;
};

// The whole point state, kept by an edit that replaces it (merge, a sort that
// drops list edits) to give it back.
struct CDocState
{
    CXYHPTArray arrDHPT;
    CXYHPTArray arrStakePT;
    CStakePntArray arrPntProp;
    CStakePntArray arrStakeProp;
    std::vector<CPointListRow> arrRows;
    qsizetype nUnreadLines = 0;
    quint64 nGeneration = 0; // of the records
    bool bHasData = false;   // arrDHPT and arrStakePT belong to the state
    qsizetype Cost() const;
};

// A list row as it was before an edit took it, to put it back.
struct CRowSnapshot
{
    CPointListRow row;                        // the row itself, valid in its generation
    QString arrTexts[LIST_COLUMN_COUNT];      // its texts, valid in any generation
    quint64 nGeneration = 0;                  // the records' generation it was taken in
};

// List rows kept small: a row that shows its record unedited is kept as the
// record's number (its colour, 里程差 and 备注 follow from the records), runs
// of consecutive numbers as one run; any other row is kept whole.
class CPackedRows
{
public:
    CPackedRows() = default;
    explicit CPackedRows(std::vector<CPointListRow>&& arrRows);
    // The rows again; fnRecordRow(k) makes the row that shows record k.
    template <class F>
    std::vector<CPointListRow> Unpack(F fnRecordRow) const
    {
        std::vector<CPointListRow> arrRows;
        arrRows.reserve(size_t(m_nRows));
        for (size_t i = 0; i + 1 < m_arrRuns.size(); i += 2) {
            const qint32 nFirst = m_arrRuns[i];
            if (nFirst < 0) {
                arrRows.push_back(m_arrWhole[size_t(-1 - nFirst)]);
                continue;
            }
            for (qint32 k = nFirst; k < nFirst + m_arrRuns[i + 1]; ++k)
                arrRows.push_back(fnRecordRow(k));
        }
        return arrRows;
    }
    qsizetype Cost() const;

private:
    std::vector<qint32> m_arrRuns;           // (first record, count), or (-1 - whole row, 1)
    std::vector<CPointListRow> m_arrWhole;   // the rows kept whole
    qsizetype m_nRows = 0;
};

// What a reorder of the points keeps to undo itself.
struct CReorderUndo
{
    CPackedOrder order;
    std::unique_ptr<CPackedRows> pRowsBefore; // the rows before, when they had edits that the refill drops
    qsizetype Cost() const { return order.Cost() + (pRowsBefore ? pRowsBefore->Cost() : 0); }
};

// Where the open file stood on disk when it was read or last written.
struct CFileStamp
{
    bool bValid = false;
    QString strPath;
    qint64 nSize = -1;
    qint64 nModified = 0; // nanoseconds since the epoch
    quint64 nDevice = 0;
    quint64 nInode = 0;
    static CFileStamp Of(const QString& strPath);
    bool operator==(const CFileStamp& o) const
    {
        return bValid == o.bValid && strPath == o.strPath && nSize == o.nSize && nModified == o.nModified && nDevice == o.nDevice
            && nInode == o.nInode;
    }
};

class CStakoraDoc : public QObject, private CMessageSink
{
    Q_OBJECT
public:
    explicit CStakoraDoc(QObject* pParent = nullptr);
    ~CStakoraDoc() override;
    CStakoraDoc(const CStakoraDoc&) = delete;
    CStakoraDoc& operator=(const CStakoraDoc&) = delete;

    // State ------------------------------------------------------------------
    const CStakePntArray& Points() const { return m_arrPntProp; }  // every point record
    const CStakePntArray& Stakes() const { return m_arrStakeProp; } // the line's stakes, in line order
    const CDaoHengData& Data() const { return m_data; }             // the file's points
    CPointListModel& List() { return m_listPoints; }                // the list rows
    const CPointListModel& List() const { return m_listPoints; }
    const QString& FilePath() const { return m_strFilePath; }      // empty until a file is open
    void SetFilePath(const QString& strPath);
    // Whether the file's points (Data()) are kept once the records are made
    // from them. On by default: the window draws them, a merge appends to
    // them, the SiWei export and a save write them. A command that only reads
    // the records (the command line's check, list, export) turns it off, so
    // that a large line is not held twice.
    void SetKeepFilePoints(bool bKeep) { m_bKeepFilePoints = bKeep; }
    // Encoding and line end of the file that was opened; a save keeps them.
    const CTextFormat& FileFormat() const { return m_data.m_fileFormat; }

    // Unsaved edits. The window's history sets it; the document only keeps it.
    bool IsModified() const { return m_bModified; }
    void SetModified(bool bModified);

    // The program's settings (DH.ini). Warning switches the check messages.
    CStakoraSettings& Settings() { return m_settings; }
    const CStakoraSettings& Settings() const { return m_settings; }
    // Where check messages go: the document (and so messageReported()), or
    // nowhere while the setting Warning is 0.
    CMessageSink* Sink() { return m_settings.bWarning ? static_cast<CMessageSink*>(this) : nullptr; }
    // Says that a check of the points begins (a load, a merge, a save, the
    // sort command, an export): checkStarted(). The load sequence says it
    // itself; the sort command and the exports call it.
    void StartCheck() { emit checkStarted(); }

    // Lines of the files behind the points that could not be read, so not
    // loaded; a save does not write them. A successful save clears it.
    qsizetype UnreadLines() const { return m_nUnreadLines; }
    // Whether the open file was changed or replaced on disk since it was
    // read or last written by the document.
    bool FileChangedOnDisk() const;

    // Length of the stake line (sum of the stake-to-stake distances).
    double StakeLineLength();
    // The stake name of a point name, or an empty text when it has none.
    static QString StakeNameOf(const QString& strName);
    // Mileage of a point whose stake name is strStake (reported when the
    // stake is not on the line).
    double PointMileage(const POWSTAKE_PNT_PROP& rec, const QString& strStake);
    // Whether a point name's stake is a stake of the line (the look-up the
    // mileage uses).
    bool IsOnLine(const QString& strName);

    // Files ------------------------------------------------------------------
    // Reads a point file and runs the load sequence; the path becomes the
    // current file. A file that cannot be read changes nothing.
    CPointFileReport OpenFile(const QString& strPath);
    // Appends a second point file and runs the load sequence; the current
    // path stays. With pBefore the state before the merge is moved there
    // (the merge's undo). A file that cannot be read changes nothing.
    CPointFileReport MergeFile(const QString& strPath, CDocState* pBefore = nullptr);
    // Writes the list rows to a point file: rebuild from the list, then one
    // line per point, all through a temporary file that replaces the target
    // only when everything was written. When the target cannot be opened
    // nothing changes.
    bool SaveFile(const QString& strPath, const CTextFormat& format, QString* pError = nullptr);
    // Replaces the file's points (the stakes are found again) and runs the
    // load sequence; no file is involved.
    void LoadPoints(CXYHPTArray arrPoints);
    // Takes point records that were made elsewhere (already validated) and
    // fills the list from them; the file's points stay.
    void SetRecords(CStakePntArray arrPoints, CStakePntArray arrStakes = CStakePntArray());
    // Rebuilds the file's points from the list rows and runs the load sequence.
    void RebuildFromList();
    // Trims the file's points to a start stake (see TrimToStartStake); the
    // records and the list stay.
    void TrimToStartStake(int nStart);

    // The load sequence --------------------------------------------------------
    // Its first step: the file's points read (mode 0 replaces them, mode 1
    // appends the file's points and stakes); nothing else changes.
    CPointFileReport ReadPoints(const QString& strPath, int nMode) { return m_data.vReadDHPTArray(strPath, nMode); }
    void CopyGraphPoints();
    void ValidatePoints();
    void MarkOrientationPoints();
    // Rebuilds the list rows from the records, one coloured row per record;
    // with bReport the house kinds are checked as the remarks are written.
    void FillPointList(bool bReport = true);
    // CopyGraphPoints, ValidatePoints, MarkOrientationPoints, FillPointList.
    void RunLoadSequence();

    // Edits of the list rows (each with its reverse) ---------------------------
    // Moves a row to another position; MoveRow(nTo, nFrom) reverses it.
    void MoveRow(int nFrom, int nTo);
    // Takes a row out; PutRow gives it back.
    CRowSnapshot TakeRow(int nRow);
    void PutRow(int nRow, const CRowSnapshot& snap);
    // Inserts an empty row whose 序号 is the number of rows before the insertion.
    void InsertEmptyRow(int nRow);
    // A row as it is, and writing some of its texts (bit c of nMask: column
    // c); RestoreRow puts the kept row back in its place.
    CRowSnapshot RowSnapshot(int nRow) const;
    void SetRowTexts(int nRow, const QString (&arrTexts)[LIST_COLUMN_COUNT], quint16 nMask);
    void RestoreRow(int nRow, const CRowSnapshot& snap);

    // Edits of the records -------------------------------------------------------
    // Puts the records in a new order and refills the list from them (list
    // edits are dropped, kept in pUndo). With bReport the house kinds are
    // reported as the refilled list shows them.
    void ApplyOrder(const COrder& order, CReorderUndo* pUndo, bool bReport);
    void RevertOrder(CReorderUndo& undo);
    // Whether every row shows its record unedited, in record order.
    bool RowsMatchRecords() const;
    // Exchanges the whole point state with a kept one (the merge's undo and redo).
    void SwapState(CDocState& state);

    // The column-click sort toggle: 0 the next click sorts, 1 it reverses.
    int m_bSortToggle = 0;

signals:
    void messageReported(const CCheckMessage& msg);
    // A check of the points begins: the messages that follow (none when
    // nothing is wrong) take the place of those of the last check.
    void checkStarted();
    // The file's points and the records were loaded again (open, merge, save,
    // a swapped state): the graph shows the new points.
    void pointsReloaded();
    // The records were reordered and the list refilled.
    void pointsReordered();
    void modifiedChanged(bool bModified);
    void filePathChanged(const QString& strPath);

private:
    void Report(CCheckMessage&& msg) override;
    // The lines that could not be read, then the names that held bytes that
    // could not be decoded: reported whatever the setting Warning says.
    void ReportUnreadLines(const CPointFileReport& report);
    void BuildStakeIndex();
    int FindStake(QStringView strStake) const;
    double PointMileageAt(const POWSTAKE_PNT_PROP& rec, int nStake, int nRow);
    void PermuteRecordsAndRows(const COrder& order);
    void TakeState(CDocState& state, bool bWithData);

    CStakoraSettings m_settings;
    CDaoHengData m_data;
    CStakePntArray m_arrPntProp;    // every point as of the last load or sort
    CStakePntArray m_arrStakeProp;  // the stakes of the line, in line order
    CPointListModel m_listPoints;   // the list rows: the working copy between loads
    QString m_strFilePath;
    bool m_bModified = false;
    bool m_bKeepFilePoints = true;
    qsizetype m_nUnreadLines = 0;
    CFileStamp m_fileStamp;
    // Names each new set of records (load, save); a kept row refers to its
    // record only within the generation it was taken in.
    quint64 m_nGeneration = 0;
    quint64 m_nLastGeneration = 0;

    // Stake look-up for the mileage: an open-addressing table of stake
    // indexes by the hash of the upper-case name (first stake of a name
    // only), the upper-case names, and the running length of the stake line
    // at each stake.
    std::vector<qint32> m_arrStakeSlots;
    QStringList m_arrStakeUpper;
    std::vector<double> m_arrStakeLength;
    double m_dStakeLineLength = 0;
    bool m_bStakeIndexValid = false;
};
