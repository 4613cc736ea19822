// The point state of the main window and the load sequence that every open,
// merge and save runs: the component reads or rebuilds its arrays,
// CopyGraphPoints, ValidatePoints, MarkOrientationPoints, FillPointList.
// The window and the command line share it.
#pragma once

#include "files/PointListModel.h"
#include "model/StakePoint.h"
#include "outside/DaoHengData.h"

#include <QStringList>
#include <QStringView>
#include <vector>

class CUserPrompt;

class CStakoraDoc
{
public:
    explicit CStakoraDoc(CUserPrompt* pPrompt = nullptr);
    virtual ~CStakoraDoc() = default;
    CStakoraDoc(const CStakoraDoc&) = delete;
    CStakoraDoc& operator=(const CStakoraDoc&) = delete;

    // Point state ----------------------------------------------------------
    CStakePntArray m_arrPntProp;    // every point as of the last load or sort
    CStakePntArray m_arrStakeProp;  // the stakes of the line, in line order
    int m_bWarning = 1;             // show the check messages
    int m_bModified = 0;            // unsaved edits in the list
    QString m_strFilePath;          // current point file, empty until one is opened
    CPointListModel m_listPoints;   // the list rows: the working copy between loads

    // The line graph component whose arrays the load sequence reads. The
    // document has one of its own; the window hands it its graph widget.
    CDaoHengData& Graph() { return *m_pGraph; }
    void SetGraph(CDaoHengData* pGraph) { m_pGraph = pGraph ? pGraph : &m_ownGraph; }
    CUserPrompt* Prompt() const { return m_pPrompt; }
    void SetPrompt(CUserPrompt* pPrompt) { m_pPrompt = pPrompt; }

    // The load sequence ------------------------------------------------------
    void CopyGraphPoints();
    void ValidatePoints();
    static QString StakeNameOf(const QString& strName);
    double PointMileage(const POWSTAKE_PNT_PROP& rec, const QString& strStake);
    void MarkOrientationPoints();
    // Rebuilds the list rows from m_arrPntProp, one coloured row per record.
    virtual void FillPointList();
    // CopyGraphPoints, ValidatePoints, MarkOrientationPoints, FillPointList.
    void RunLoadSequence();

    // Files ----------------------------------------------------------------
    // Reads a point file (mode 0) and runs the load sequence. A file that
    // cannot be read changes nothing. Lines that cannot be read are reported
    // through ReportUnreadLines, then names that held bytes that could not be
    // decoded through ReportUndecodedNames, before any check message.
    CPointFileReport OpenFile(const QString& strPath);
    // Appends a second point file (mode 1) and runs the load sequence; the
    // current path stays.
    CPointFileReport MergeFile(const QString& strPath);
    // Rebuilds the component's arrays from the list rows and runs the load sequence.
    void RebuildFromList();
    // Writes the list rows to a point file: rebuild from the list, then one
    // line per point, all through a temporary file that replaces the target
    // only when everything was written. When the target cannot be opened
    // nothing changes. Clears m_bModified on success.
    bool SaveFile(const QString& strPath, const CTextFormat& format, QString* pError = nullptr);

    // Length of the stake line (sum of the stake-to-stake distances).
    double StakeLineLength();

protected:
    // Shows the lines of a file that could not be read; by default one
    // message per line.
    virtual void ReportUnreadLines(const QStringList& arrLines);
    // Shows the lines whose names held bytes that could not be decoded; by
    // default one message with all their numbers.
    virtual void ReportUndecodedNames(const QList<int>& arrLines);
    void Message(const QString& strText);

private:
    void BuildStakeIndex();

    CDaoHengData m_ownGraph;
    CDaoHengData* m_pGraph = &m_ownGraph;
    CUserPrompt* m_pPrompt = nullptr;

    // Index of the stake whose upper-case name matches, -1 when none.
    int FindStake(QStringView strStake) const;
    double PointMileageAt(const POWSTAKE_PNT_PROP& rec, int nStake);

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
