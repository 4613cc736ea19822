// The profile's data: the points on the line in mileage order, the points
// left out, the height flags and their check messages.
#include "export/ProfileData.h"
#include "files/StakoraDoc.h"
#include "model/Vocabulary.h"
#include "support/RecordingSink.h"
#include "support/RunCli.h"
#include "support/TempDir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// A straight line along X with a spike (002), a house far below the ground
// (005), a power line crossing (004), a point off the line and the second
// stake read before the points of the first span.
const QByteArray PROFILE_LINE = "0,0,100,J01\n"
                                "100,0,105,J02\n"
                                "10,0,101,J01_J02-001\n"
                                "20,0,250,J01_J02-002\n"
                                "30,0,102,J01_J02-003\n"
                                "40,0,103,J01-004v35h12\n"
                                "50,0,40,J01-005f1w8h6t0\n"
                                "60,0,104,J01_J02-006\n"
                                "5,5,100,J09_J10-001\n"
                                "130,0,106,J02_J03-001\n";

// Writes PROFILE_LINE to a temporary file and opens it into one document. The sink is built on
// that document, so messages sent through m_doc.Sink() land in m_sink.
class Profile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString strPath = m_dir.filePath(QStringLiteral("line.dat"));
        WriteBytes(strPath, PROFILE_LINE);
        ASSERT_TRUE(m_doc.OpenFile(strPath).bOk);
        // Clearing after the open drops anything the open reported, so each test counts only the
        // messages it causes.
        m_sink.m_arrMessages.clear();
    }
    QString NameAt(const CProfileData& prof, size_t i) const
    {
        // Profile points refer back to document rows through nRecord, and the name is read from
        // that row.
        return m_doc.Points().at(prof.arrPoints[i].nRecord).strName;
    }

    QTemporaryDir m_dir;
    CStakoraDoc m_doc;
    // Declared after m_doc, so it is built after the document it is given.
    CRecordingSink m_sink{m_doc};
};

} // namespace

TEST_F(Profile, PointsInMileageOrderWithoutThoseOffTheLine)
{
    // The threshold here only decides which points get flagged; the point list is the same for any
    // threshold.
    const CProfileData prof = BuildProfile(m_doc, 30);
    EXPECT_EQ(prof.nOffLine, 1); // J09_J10-001: J09 is not a stake of the line
    ASSERT_EQ(prof.arrPoints.size(), 9u);
    QStringList arrNames;
    for (size_t i = 0; i < prof.arrPoints.size(); ++i) {
        arrNames << NameAt(prof, i);
        if (i)
            EXPECT_LE(prof.arrPoints[i - 1].dMileage, prof.arrPoints[i].dMileage);
        // Each profile point carries its document row's mileage unchanged.
        EXPECT_EQ(prof.arrPoints[i].dMileage, m_doc.Points().at(prof.arrPoints[i].nRecord).dMileage);
    }
    // J02 is the second line of the file but sorts after the first span's points, because points
    // are ordered by mileage and not by file order.
    EXPECT_EQ(arrNames, QStringList({"J01", "J01_J02-001", "J01_J02-002", "J01_J02-003", "J01-004v35h12",
                                     "J01-005f1w8h6t0", "J01_J02-006", "J02", "J02_J03-001"}));
    // arrStakes holds the profile indexes of the two stakes.
    ASSERT_EQ(prof.arrStakes, std::vector<int>({0, 7}));
    EXPECT_EQ(prof.arrLabels.at(prof.arrPoints[0].nLabel), "J01");
    EXPECT_EQ(prof.arrLabels.at(prof.arrPoints[7].nLabel), "J02");

    const CProfilePoint& power = prof.arrPoints[4];
    EXPECT_EQ(power.nType, PT_LINEAR);
    // The power line's height comes from h12, and the house's width and height from w8 and h6.
    EXPECT_EQ(power.fHeight, 12.0f);
    EXPECT_EQ(prof.arrLabels.at(power.nLabel), m_doc.Points().at(power.nRecord).strTypeName);
    const CProfilePoint& house = prof.arrPoints[5];
    EXPECT_EQ(house.nType, PT_HOUSE);
    EXPECT_EQ(house.fWidth, 8.0f);
    EXPECT_EQ(house.fHeight, 6.0f);
    EXPECT_FALSE(house.bGround);
    EXPECT_TRUE(prof.arrPoints[1].bGround);
    EXPECT_TRUE(prof.arrPoints[0].bStake && prof.arrPoints[0].bGround);

    EXPECT_DOUBLE_EQ(prof.dMinMileage, 0);
    EXPECT_DOUBLE_EQ(prof.arrPoints[7].dMileage, m_doc.StakeLineLength());
    EXPECT_DOUBLE_EQ(prof.dMaxMileage, prof.arrPoints[8].dMileage);
    // The height range covers every point, from the house at 40 to the spike at 250.
    EXPECT_DOUBLE_EQ(prof.dMinH, 40);
    EXPECT_DOUBLE_EQ(prof.dMaxH, 250);
    EXPECT_EQ(prof.IndexOfRecord(prof.arrPoints[3].nRecord), 3);
    // LowerBound returns the index of the first point at or past the given mileage.
    EXPECT_EQ(prof.LowerBound(25), 3u);
}

TEST_F(Profile, FlagsSpikesAndPitsNotTheirNeighbours)
{
    struct
    {
        int nThreshold;
        QStringList arrFlagged;
    } const cases[] = {
        {30, {"J01_J02-002", "J01-005f1w8h6t0"}},
        {100, {"J01_J02-002"}},   // the house is 62 m below both neighbours
        {150, {}},                // the spike is 148 m above its neighbours
    };
    // Each threshold is compared with the gap to the ground on both sides. So a lone spike or pit
    // is flagged while the points around it are not.
    for (const auto& c : cases) {
        const CProfileData prof = BuildProfile(m_doc, c.nThreshold);
        QStringList arrFlagged;
        for (size_t i = 0; i < prof.arrPoints.size(); ++i)
            if (prof.arrPoints[i].bFlag)
                arrFlagged << NameAt(prof, i);
        EXPECT_EQ(arrFlagged, c.arrFlagged) << c.nThreshold;
        // nFlagged must equal the number of points with bFlag set.
        EXPECT_EQ(prof.nFlagged, c.arrFlagged.size());
    }
}

TEST_F(Profile, FlagsAreCheckMessagesOfTheirOwnKind)
{
    // One message per flagged point, in row order, each naming the point on its row.
    ReportHeightFlags(BuildProfile(m_doc, 30), m_doc.Points(), m_doc.Sink());
    ASSERT_EQ(m_sink.m_arrMessages.size(), 2u);
    for (const CCheckMessage& msg : m_sink.m_arrMessages) {
        EXPECT_EQ(msg.nKind, ECheckKind::HeightOutlier);
        EXPECT_EQ(m_doc.Points().at(msg.nRow).strName, msg.strName);
    }
    EXPECT_LT(m_sink.m_arrMessages[0].nRow, m_sink.m_arrMessages[1].nRow);
    EXPECT_EQ(m_sink.m_arrMessages[0].strText, "J01_J02-002高程250.000m与前后地面点相差超过30m,请核实...");
    EXPECT_STREQ(CheckKindKey(ECheckKind::HeightOutlier), "height-outlier");
    EXPECT_EQ(CheckKindTitle(ECheckKind::HeightOutlier), "高程异常");

    // Switched off with the other check messages.
    m_sink.m_arrMessages.clear();
    // bWarning 0 in the document settings silences these messages along with the other checks.
    m_doc.Settings().bWarning = 0;
    ReportHeightFlags(BuildProfile(m_doc, 30), m_doc.Points(), m_doc.Sink());
    EXPECT_TRUE(m_sink.m_arrMessages.empty());
}

TEST_F(Profile, CommandLineCheckListsTheFlags)
{
    const QString strPath = m_dir.filePath(QStringLiteral("line.dat"));
    // The JSON counts are keyed by the CheckKindKey text.
    const CRun json = RunCli({QStringLiteral("check"), strPath, QStringLiteral("--json")});
    ASSERT_EQ(json.nExit, 0);
    const QJsonObject doc = QJsonDocument::fromJson(json.out).object();
    EXPECT_EQ(doc.value("counts").toObject().value("height-outlier").toInt(), 2) << json.out.constData();
    const CRun plain = RunCli({QStringLiteral("check"), strPath});
    // Without --json the message text is written to stderr.
    EXPECT_TRUE(plain.err.contains("J01_J02-002高程250.000m")) << plain.err.constData();
}
