// The main window, offscreen, with scripted answers: the file commands, the
// exit question, the exports, the toolbar, menus, keys and layout.
#include "app/QtUserPrompt.h"
#include "app/TqStakoraDlg.h"
#include "support/NonRegularFiles.h"
#include "support/WindowFixture.h"

#include <QAction>
#include <QScrollBar>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>

#include <gtest/gtest.h>
#include <memory>

namespace {

// The window title before any file is open; once a file is open, the tests expect this text
// followed by " -- " and the file's path.
const QString TITLE = QStringLiteral("泰启电力数据转换软件 V2.01");
// The first line of every save failure message; the tests expect CRLF, the reason and the path to
// follow it.
const QString SAVE_ERROR = QStringLiteral("Save file Open Error, for Test");
// The open filter in the pipe-separated form that the window hands to the prompt, with name and
// pattern alternating and an empty pair closing the list; the last test shows how such a filter
// becomes Qt filters.
const QString DAT_FILTER = QStringLiteral("Dat 格式文件 (*.dat)|*.dat|All Files (*.*)|*.*||");

// Adds a second point file, other.dat, beside the fixture's line file, so the merge and reopen
// tests have a different file to pick.
class WindowTest : public CWindowFixture
{
protected:
    // Each test writes other.dat into the fixture's folder after the base set-up, so the merge and
    // reopen tests start from the same bytes.
    void SetUp() override
    {
        CWindowFixture::SetUp();
        m_strOther = Write(QStringLiteral("other.dat"), OTHER_DAT);
    }

    // Opens the line and edits the name of its second row, as a list edit does.
    void OpenAndEdit()
    {
        Open(m_strLine);
        // A message here would mean the line file itself failed to load, and every later
        // expectation would then test nothing.
        ASSERT_TRUE(m_prompt.m_arrMessages.empty());
        // Row 1 is the file's second point, and the new name is the one in EDITED_LINE, so a later
        // save can be compared byte for byte.
        m_pDlg->Doc().List().SetItemText(1, COL_NAME, QStringLiteral("A001_A002-009"));
        // The flag is raised by hand, so save, merge and exit take their unsaved-edits paths
        // whatever SetItemText does to it.
        m_pDlg->Doc().SetModified(true);
    }

    // Path of other.dat inside the test folder.
    QString m_strOther;
};

// The saved form of row 1 after OpenAndEdit: the coordinates are unchanged, only the name is
// replaced, and the line ends in LF as LINE_DAT does.
const QByteArray EDITED_LINE = "1010.000,2005.000,50.500,A001_A002-009\n";

// Files ---------------------------------------------------------------------------

TEST_F(WindowTest, OpenLoadsTheFileSetsTheTitleAndEnablesTheExports)
{
    // With no file open the title has no path part.
    EXPECT_EQ(Dlg().windowTitle(), TITLE);
    // OnCommand is called directly, past the disabled action, so the export handler itself has to
    // refuse when there is no file.
    for (int nId : {int(ID_EXPORT_DAOHENG), int(ID_EXPORT_SIWEI)}) {
        EXPECT_FALSE(Dlg().CommandAction(nId)->isEnabled()) << nId;
        Dlg().OnCommand(nId); // no file: nothing happens, not even a dialog
    }
    EXPECT_TRUE(m_prompt.m_arrFileDialogs.empty());

    // After this helper the recorder holds exactly one file dialog, the open, with the text "open"
    // and the dat filter.
    Open(m_strLine);
    ASSERT_EQ(m_prompt.m_arrFileDialogs.size(), 1u);
    EXPECT_EQ(m_prompt.m_arrFileDialogs[0].strText, QStringLiteral("open"));
    EXPECT_EQ(m_prompt.m_arrFileDialogs[0].strCaption, DAT_FILTER);
    EXPECT_TRUE(m_prompt.m_arrMessages.empty());
    EXPECT_EQ(Dlg().windowTitle(), TITLE + QStringLiteral(" -- ") + m_strLine);
    EXPECT_EQ(Dlg().Doc().FilePath(), m_strLine);
    // The line file holds eight points, and the list and the document data each hold one entry per
    // point.
    EXPECT_EQ(Dlg().Doc().List().GetItemCount(), 8);
    EXPECT_EQ(Dlg().Doc().Data().m_arrDHPT.size(), 8);
    // IsModified is compared with an int: a freshly loaded file counts as unmodified.
    EXPECT_EQ(Dlg().Doc().IsModified(), 0);
    for (int nId : {int(ID_EXPORT_DAOHENG), int(ID_EXPORT_SIWEI)})
        EXPECT_TRUE(Dlg().CommandAction(nId)->isEnabled()) << nId;
}

TEST_F(WindowTest, OpenCancelledOrUnreadableLeavesEverythingAsItWas)
{
    // Moving row 3 up is an edit, so every open that follows first asks about unsaved changes and
    // uses up one answer.
    Open(m_strLine);
    Dlg().m_wndList.SetSelectionMark(3);
    Dlg().OnCommand(ID_LIST_MOVE_UP);
    const QString strMissing = Path(QStringLiteral("missing.dat"));
    // A folder named like a data file gives a path that exists but cannot be read as a file.
    QDir(m_dir.path()).mkdir(QStringLiteral("folder.dat"));
    // Three failing opens: a cancelled dialog, which returns an empty path, a path that does not
    // exist, and that folder.
    for (const QString& strBad : {QString(), strMissing, Path(QStringLiteral("folder.dat"))}) {
        // The edits are given up for the new file, which then does not open.
        m_prompt.m_arrMessages.clear();
        // Answers are used up in order, and here only the save question takes one, since the file
        // dialog has its own queue.
        m_prompt.m_arrAnswers = {IDNO};
        m_prompt.m_arrFileAnswers.push_back(strBad);
        Dlg().OnCommand(ID_FILE_OPEN);
        ASSERT_FALSE(m_prompt.m_arrMessages.empty());
        // With the question dropped, only what the open itself said is left.
        m_prompt.m_arrMessages.pop_front(); // the question before the open
        EXPECT_EQ(Dlg().Doc().FilePath(), m_strLine) << strBad.toStdString();
        EXPECT_EQ(Dlg().windowTitle(), TITLE + QStringLiteral(" -- ") + m_strLine);
        EXPECT_EQ(Dlg().Doc().List().GetItemCount(), 8);
        EXPECT_EQ(Dlg().Doc().Points().size(), 8);
        EXPECT_EQ(Dlg().Doc().Data().m_arrDHPT.size(), 8);
        // The flag stays raised even though the user declined to save, because the failed open
        // leaves the old document in place.
        EXPECT_EQ(Dlg().Doc().IsModified(), 1);
        // A cancelled dialog adds nothing, while each real failure adds one error that names the
        // path.
        if (strBad.isEmpty()) {
            EXPECT_TRUE(m_prompt.m_arrMessages.empty());
        } else {
            ASSERT_EQ(m_prompt.m_arrMessages.size(), 1u);
            EXPECT_TRUE(m_prompt.m_arrMessages[0].strText.contains(strBad));
            EXPECT_EQ(m_prompt.m_arrMessages[0].nType, unsigned(MB_OK | MB_ICONERROR));
        }
    }
}

// Twelve bad lines before valid data: the report counts all twelve, lists the first ten, and then
// gives the total.
TEST_F(WindowTest, LinesThatCannotBeReadAreReportedInOneMessage)
{
    QByteArray bytes;
    for (int i = 1; i <= 12; ++i)
        bytes += "bad line " + QByteArray::number(i) + "\n";
    // The valid lines follow the bad ones, so the file still opens with all eight points.
    bytes += LINE_DAT;
    Open(Write(QStringLiteral("bad.dat"), bytes));
    ASSERT_EQ(m_prompt.m_arrMessages.size(), 1u);
    const QString str = m_prompt.m_arrMessages[0].strText;
    EXPECT_TRUE(str.startsWith(QStringLiteral("12行数据无法读取，未载入:"))) << str.toStdString();
    // Each listed entry gives the line number in the file and the line's text, and the entries are
    // separated by CRLF.
    EXPECT_TRUE(str.contains(QStringLiteral("第1行数据无法读取:bad line 1\r\n")));
    EXPECT_TRUE(str.contains(QStringLiteral("第10行数据无法读取:bad line 10")));
    // The eleventh bad line lies beyond the ten that are listed, so it appears only in the total.
    EXPECT_FALSE(str.contains(QStringLiteral("第11行")));
    EXPECT_TRUE(str.contains(QStringLiteral("共12行")));
    // Unreadable lines are skipped, not loaded as empty rows: the list holds only the eight good
    // points.
    EXPECT_EQ(Dlg().Doc().List().GetItemCount(), 8);
}

TEST_F(WindowTest, NamesThatCannotBeDecodedAreReportedInOneMessage)
{
    // GB18030 with 0x80 in twelve names: the first ten are listed, after
    // the unread lines, whatever the setting Warning says.
    QByteArray bytes = "bad line\n" + QByteArray(LINE_DAT);
    // Names A003-010 to A003-021, each ending in byte 0x80, which cannot be decoded as GB18030.
    for (int i = 0; i < 12; ++i)
        bytes += "1100.000,2040.000,53.000,A003-0" + QByteArray::number(10 + i) + "a1\x80\n";
    Dlg().Doc().Settings().bWarning = 0;
    Open(Write(QStringLiteral("undecodable.dat"), bytes));
    // One message for the single unread line comes first, then one for all the undecodable names.
    ASSERT_EQ(m_prompt.m_arrMessages.size(), 2u);
    EXPECT_TRUE(m_prompt.m_arrMessages[0].strText.startsWith(QStringLiteral("1行数据无法读取")));
    QString strExpected = QStringLiteral("12个点名含无法解码的字节(已显示为\uFFFD):");
    for (int i = 0; i < 10; ++i)
        strExpected += QStringLiteral("\r\n第%1行点名含无法解码的字节(已显示为\uFFFD):A003-0%2a1\uFFFD").arg(10 + i).arg(10 + i);
    // The total follows the tenth entry, in the same form as the unread-lines report.
    strExpected += QStringLiteral("\r\n……(共12行)");
    EXPECT_EQ(m_prompt.m_arrMessages[1].strText, strExpected);
    // This report carries a warning icon, not the error icon of a failed open.
    EXPECT_EQ(m_prompt.m_arrMessages[1].nType, unsigned(MB_OK | MB_ICONWARNING));
    // 8 + 12 = 20 rows: points whose names cannot be decoded are still loaded, unlike unreadable
    // lines.
    EXPECT_EQ(Dlg().Doc().List().GetItemCount(), 20);
}

TEST_F(WindowTest, FilesThatAreNotRegularAreRefused)
{
    Open(m_strLine);
    // Every path that NonRegularFiles returns must be refused with the same reason, and the line
    // file already open must stay current.
    for (const QString& strPath : NonRegularFiles(m_dir)) {
        m_prompt.m_arrMessages.clear();
        Open(strPath);
        ASSERT_EQ(m_prompt.m_arrMessages.size(), 1u);
        // The text names the path and says it is not a regular file, separated from the heading by
        // CRLF.
        EXPECT_EQ(m_prompt.m_arrMessages[0].strText,
                  QStringLiteral("文件无法读取，未打开:\r\n%1: 不是普通文件(设备、管道或套接字),不能读取").arg(strPath));
        EXPECT_EQ(Dlg().Doc().FilePath(), m_strLine);
        EXPECT_EQ(Dlg().Doc().List().GetItemCount(), 8);
    }
}

TEST_F(WindowTest, SaveWritesTheListRowsInTheFilesFormat)
{
    OpenAndEdit();
    Dlg().OnCommand(ID_FILE_SAVE);
    EXPECT_TRUE(m_prompt.m_arrMessages.empty());
    QByteArray expected = LINE_DAT;
    // Only row 1 changes, so the expected bytes are LINE_DAT with that single line swapped.
    expected.replace("1010.000,2005.000,50.500,A001_A002-001\n", EDITED_LINE);
    // The comparison is exact, so it also checks the number format and the line ends of every row
    // that was not edited.
    EXPECT_EQ(Read(m_strLine), expected); // read with LF line ends, saved with them
    // A good save clears the modified flag.
    EXPECT_EQ(Dlg().Doc().IsModified(), 0);
    // After the save the document's points carry the list's name, so the list rows are what gets
    // written.
    EXPECT_EQ(Dlg().Doc().Points().at(1).strName, QStringLiteral("A001_A002-009"));
}

TEST_F(WindowTest, SaveKeepsTheBytesOfNamesThatCouldNotBeDecoded)
{
    // GB18030 with 0x80 and 0xFF in names: an edit of another row changes
    // only that row.
    const QByteArray bad = "1000.000,2000.000,50.000,A001\r\n"
                           "1010.000,2005.000,50.500,A001_A002-001\x80\r\n"
                           "1020.000,2010.000,51.000,A001-002\xD7\xAE\xFF\r\n"
                           "1050.000,2020.000,52.000,A002\r\n";
    const QString strPath = Write(QStringLiteral("bad.dat"), bad);
    Open(strPath);
    // The open must succeed despite the bad bytes, or the save below would write nothing.
    ASSERT_EQ(Dlg().Doc().FilePath(), strPath);
    // The open's warning about the names is dropped; nothing after this depends on how many
    // messages there are.
    m_prompt.m_arrMessages.clear();
    Dlg().Doc().List().SetItemText(0, COL_NAME, QStringLiteral("A009"));
    Dlg().Doc().SetModified(true);
    Dlg().OnCommand(ID_FILE_SAVE);
    // Exactly the original bytes except the edited name: the names that could not be decoded keep
    // their raw bytes, the valid GB18030 pair before 0xFF is kept, and CRLF stays because the file
    // used it.
    EXPECT_EQ(Read(strPath), QByteArray(bad).replace("A001\r\n", "A009\r\n"));
}

TEST_F(WindowTest, AFileThatDoesNotFitInTheMemoryAvailableIsNotOpened)
{
    Open(m_strLine);
    // Written again so the path is at hand here; the contents are the same as in SetUp.
    const QString strOther = Write(QStringLiteral("other.dat"), OTHER_DAT);
    m_prompt.m_arrMessages.clear();
    // The variable sets the memory the window takes as available for the open; the message reports
    // this value of 100 as 0 MB. It is removed straight after, so later opens see the real figure.
    qputenv("STAKORA_TEST_MEM_AVAILABLE", "100");
    Open(strOther);
    qunsetenv("STAKORA_TEST_MEM_AVAILABLE");
    ASSERT_EQ(m_prompt.m_arrMessages.size(), 1u);
    EXPECT_EQ(m_prompt.m_arrMessages[0].strText,
              QStringLiteral("文件无法读取，未打开:\r\n%1: 文件太大，可用内存不足(需要约1 MB，可用0 MB)，不能读取").arg(strOther));
    // The refused file leaves the current file and its rows untouched.
    EXPECT_EQ(Dlg().Doc().FilePath(), m_strLine);
    EXPECT_EQ(Dlg().Doc().List().GetItemCount(), 8);
}

TEST_F(WindowTest, FailingSaveReportsWhyAndKeepsTheEdits)
{
    // The target's folder is gone, or a folder stands where the file was
    // (the file changed on disk: the save asks first, and the answer is OK).
    const struct
    {
        // Breaks the save target, given the path of the line file.
        std::function<void(const QString&)> fnBreak;
        // True when the break also replaces the file on disk, which makes the save ask a question
        // before it writes.
        bool bChangedOnDisk;
        // The reason line expected between SAVE_ERROR and the path.
        QString strReason;
    } breakers[] = {
        {[this](const QString&) { Dlg().Doc().SetFilePath(Path(QStringLiteral("gone/line.dat"))); }, false,
         QStringLiteral("文件夹不存在")},
        {[](const QString& strPath) {
             // A folder takes the file's place under the same name.
             QFile::remove(strPath);
             QDir().mkdir(strPath);
         },
         true, QStringLiteral("目标是一个文件夹")},
    };
    for (const auto& breaker : breakers) {
        // A fresh recorder for each case, so message and dialog counts start at zero while the
        // same window is reused.
        m_prompt = CRecordingPrompt();
        OpenAndEdit();
        breaker.fnBreak(m_strLine);
        // The path and title are kept so the test can check that a failed save changes neither.
        const QString strPath = Dlg().Doc().FilePath();
        const QString strTitle = Dlg().windowTitle();
        Dlg().OnCommand(ID_FILE_SAVE);
        if (breaker.bChangedOnDisk) {
            ASSERT_FALSE(m_prompt.m_arrMessages.empty());
            EXPECT_TRUE(m_prompt.m_arrMessages[0].strText.contains(QStringLiteral("已被其他程序修改或替换")));
            // The changed-on-disk question is removed, so both cases then check the error in the
            // same way.
            m_prompt.m_arrMessages.pop_front();
        }
        ASSERT_EQ(m_prompt.m_arrMessages.size(), 1u);
        // The error gives SAVE_ERROR, the reason and the path, one per CRLF-separated line.
        EXPECT_EQ(m_prompt.m_arrMessages[0].strText, SAVE_ERROR + QStringLiteral("\r\n") + breaker.strReason
                                                         + QStringLiteral("\r\n") + strPath);
        // The save error has a plain OK button and no icon, unlike the open errors.
        EXPECT_EQ(m_prompt.m_arrMessages[0].nType, unsigned(MB_OK));
        EXPECT_EQ(Dlg().Doc().IsModified(), 1);
        EXPECT_EQ(Dlg().Doc().FilePath(), strPath);
        EXPECT_EQ(Dlg().windowTitle(), strTitle);
        // The edited cell survives the failure, so the user can still save somewhere else.
        EXPECT_EQ(Dlg().Doc().List().GetItemText(1, COL_NAME), QStringLiteral("A001_A002-009"));
        // Clears the folder left by the second case and rewrites line.dat, so the next case opens
        // the original again.
        QDir(m_strLine).removeRecursively();
        Write(QStringLiteral("line.dat"), LINE_DAT);
    }
}

TEST_F(WindowTest, SaveAsWritesTheChosenFileAndMakesItCurrent)
{
    OpenAndEdit();
    m_prompt.m_arrFileAnswers.push_back(QString()); // cancelled: nothing happens
    Dlg().OnCommand(ID_FILE_SAVE_AS);
    EXPECT_EQ(Dlg().Doc().FilePath(), m_strLine);
    EXPECT_EQ(Dlg().Doc().IsModified(), 1);

    m_prompt.m_arrFileAnswers.push_back(Path(QStringLiteral("gone/copy.dat"))); // cannot be written
    Dlg().OnCommand(ID_FILE_SAVE_AS);
    // The failed Save As gives one error, and the document stays tied to the old path with its
    // edits unsaved.
    ASSERT_EQ(m_prompt.m_arrMessages.size(), 1u);
    EXPECT_EQ(m_prompt.m_arrMessages[0].strText,
              SAVE_ERROR + QStringLiteral("\r\n文件夹不存在\r\n") + Path(QStringLiteral("gone/copy.dat")));
    EXPECT_EQ(Dlg().Doc().FilePath(), m_strLine);
    EXPECT_EQ(Dlg().Doc().IsModified(), 1);

    const QString strCopy = Path(QStringLiteral("copy.dat"));
    m_prompt.m_arrFileAnswers.push_back(strCopy);
    Dlg().OnCommand(ID_FILE_SAVE_AS);
    // The count is still one: a successful Save As adds no message.
    EXPECT_EQ(m_prompt.m_arrMessages.size(), 1u);
    const CRecordedMessage& dlg = m_prompt.m_arrFileDialogs.back();
    EXPECT_EQ(dlg.strText, QStringLiteral("save"));
    EXPECT_EQ(dlg.strCaption, DAT_FILTER);
    EXPECT_EQ(dlg.nType, 1u); // asks before overwriting
    // The copy holds the edit while line.dat keeps its original bytes.
    EXPECT_TRUE(Read(strCopy).contains(EDITED_LINE));
    EXPECT_EQ(Read(m_strLine), QByteArray(LINE_DAT));
    // The copy becomes the current file, the title follows it, and the flag is cleared.
    EXPECT_EQ(Dlg().Doc().FilePath(), strCopy);
    EXPECT_EQ(Dlg().windowTitle(), TITLE + QStringLiteral(" -- ") + strCopy);
    EXPECT_EQ(Dlg().Doc().IsModified(), 0);
}

TEST_F(WindowTest, MergeAppendsTheOtherFileAndKeepsPathAndTitle)
{
    // The merged points are an edit of the open file: unsaved until a save.
    Open(m_strLine);
    // other.dat is the file the merge dialog will return.
    m_prompt.m_arrFileAnswers.push_back(m_strOther);
    Dlg().OnCommand(ID_FILE_MERGE);
    EXPECT_TRUE(m_prompt.m_arrMessages.empty()); // no unsaved edits: no question
    EXPECT_EQ(m_prompt.m_arrFileDialogs.back().strCaption,
              QStringLiteral("Dat合并格式文件 (*.dat)|*.dat|All Files (*.*)|*.*||"));
    // 8 + 2 = 10 rows: other.dat's two points are appended after the line's, so row 8, the first
    // appended, is A004.
    EXPECT_EQ(Dlg().Doc().List().GetItemCount(), 10);
    EXPECT_EQ(Dlg().Doc().List().GetItemText(8, COL_NAME), QStringLiteral("A004"));
    // The test expects four entries in Stakes after the merge.
    EXPECT_EQ(Dlg().Doc().Stakes().size(), 4);
    // The path and title stay those of the open file, the merge counts as unsaved, and line.dat is
    // not touched.
    EXPECT_EQ(Dlg().Doc().FilePath(), m_strLine);
    EXPECT_EQ(Dlg().windowTitle(), TITLE + QStringLiteral(" -- ") + m_strLine);
    EXPECT_EQ(Dlg().Doc().IsModified(), 1);
    EXPECT_EQ(Read(m_strLine), QByteArray(LINE_DAT));
}

TEST_F(WindowTest, MergeWithUnsavedEditsAsksToSaveFirst)
{
    // The question names the current file and must match exactly, including its CRLF breaks.
    const QString strQuestion =
        QStringLiteral("文件%1已编辑，\r\n需先保存当前文件，才能导入合并\r\n是否保存？").arg(m_strLine);

    // Cancel: nothing happens.
    OpenAndEdit();
    m_prompt.m_arrAnswers.push_back(IDCANCEL);
    Dlg().OnCommand(ID_FILE_MERGE);
    ASSERT_EQ(m_prompt.m_arrMessages.size(), 1u);
    EXPECT_EQ(m_prompt.m_arrMessages[0].strText, strQuestion);
    EXPECT_EQ(m_prompt.m_arrMessages[0].strCaption, QStringLiteral("更改保存提示"));
    EXPECT_EQ(m_prompt.m_arrMessages[0].nType, unsigned(MB_YESNOCANCEL | MB_ICONQUESTION));
    // A cancel stops the merge before its file dialog appears, so the only dialog recorded is the
    // earlier open.
    EXPECT_EQ(m_prompt.m_arrFileDialogs.size(), 1u); // only the open
    EXPECT_EQ(Dlg().Doc().List().GetItemCount(), 8);
    EXPECT_EQ(Dlg().Doc().IsModified(), 1);
    EXPECT_EQ(Read(m_strLine), QByteArray(LINE_DAT));

    // Yes: the current file is saved, then the other one merged.
    m_prompt.m_arrAnswers.push_back(IDYES);
    m_prompt.m_arrFileAnswers.push_back(m_strOther);
    Dlg().OnCommand(ID_FILE_MERGE);
    EXPECT_TRUE(Read(m_strLine).contains(EDITED_LINE));
    EXPECT_EQ(Dlg().Doc().List().GetItemCount(), 10);
    EXPECT_EQ(Dlg().Doc().List().GetItemText(1, COL_NAME), QStringLiteral("A001_A002-009"));
    // The merge raises the flag again right after the save.
    EXPECT_EQ(Dlg().Doc().IsModified(), 1) << "the merged points are not saved yet";

    // No: merged without saving; the edits give way to the file's points
    // and come back with an undo of the merge.
    m_pDlg = std::make_unique<CTqStakoraDlg>(&m_prompt);
    m_prompt = CRecordingPrompt();
    // The Yes case saved the edit into line.dat; rewriting the file gives the No case the original
    // bytes.
    Write(QStringLiteral("line.dat"), LINE_DAT);
    OpenAndEdit();
    m_prompt.m_arrAnswers.push_back(IDNO);
    m_prompt.m_arrFileAnswers.push_back(m_strOther);
    Dlg().OnCommand(ID_FILE_MERGE);
    // No writes nothing to disk.
    EXPECT_EQ(Read(m_strLine), QByteArray(LINE_DAT));
    EXPECT_EQ(Dlg().Doc().List().GetItemCount(), 10);
    // Row 1 shows the file's name again: the merge rebuilds from what is on disk plus other.dat.
    EXPECT_EQ(Dlg().Doc().List().GetItemText(1, COL_NAME), QStringLiteral("A001_A002-001"));
    // One undo takes back the whole merge, both the rows and the edit it replaced.
    Dlg().OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(Dlg().Doc().List().GetItemCount(), 8);
    EXPECT_EQ(Dlg().Doc().List().GetItemText(1, COL_NAME), QStringLiteral("A001_A002-009"));
}

// Exit -----------------------------------------------------------------------------

struct CExitCase
{
    // Whether the file has unsaved edits when exit is asked for.
    bool bModified;
    // The scripted answer to the exit question.
    int nAnswer;
    // Whether the window is expected to close.
    bool bClosed;
    // Whether line.dat is expected to contain the edit afterwards.
    bool bSaved;
};

TEST_F(WindowTest, ExitAsksAndActsOnEveryAnswer)
{
    // An unmodified file gets an OK/Cancel question, a modified one Yes/No/Cancel, and only Yes
    // saves; Cancel keeps the window open either way.
    const CExitCase cases[] = {
        {false, IDOK, true, false},     {false, IDCANCEL, false, false}, {true, IDYES, true, true},
        {true, IDNO, true, false},      {true, IDCANCEL, false, false},
    };
    for (const CExitCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "modified " << c.bModified << ", answer " << c.nAnswer);
        // Each case starts from the original file, a fresh recorder and a new shown window, so
        // visibility tells whether the exit closed it.
        Write(QStringLiteral("line.dat"), LINE_DAT);
        m_prompt = CRecordingPrompt();
        m_pDlg = std::make_unique<CTqStakoraDlg>(&m_prompt);
        m_pDlg->show();
        if (c.bModified)
            OpenAndEdit();
        else
            Open(m_strLine);
        m_prompt.m_arrAnswers.push_back(c.nAnswer);
        Dlg().OnCommand(ID_EXIT);
        // Each case asks exactly one question and never a second one.
        ASSERT_EQ(m_prompt.m_arrMessages.size(), 1u);
        const CRecordedMessage& m = m_prompt.m_arrMessages[0];
        EXPECT_EQ(m.strText, c.bModified ? QStringLiteral("保存修改并退出软件?") : QStringLiteral("是否退出软件?"));
        EXPECT_EQ(m.strCaption, QStringLiteral("系统提示"));
        EXPECT_EQ(m.nType, unsigned((c.bModified ? MB_YESNOCANCEL : MB_OKCANCEL) | MB_ICONQUESTION));
        EXPECT_EQ(Dlg().IsClosing(), c.bClosed);
        EXPECT_EQ(Dlg().isVisible(), !c.bClosed);
        EXPECT_EQ(Read(m_strLine).contains(EDITED_LINE), c.bSaved);
    }
}

// Yes on the exit question starts a save, and when that save fails the exit is abandoned.
TEST_F(WindowTest, ExitStaysOpenWhenTheChosenSaveFails)
{
    OpenAndEdit();
    // A path inside a missing folder makes the chosen save fail.
    Dlg().Doc().SetFilePath(Path(QStringLiteral("gone/line.dat")));
    m_prompt.m_arrAnswers.push_back(IDYES);
    Dlg().OnCommand(ID_EXIT);
    // The exit question comes first, then the save error.
    ASSERT_EQ(m_prompt.m_arrMessages.size(), 2u);
    EXPECT_TRUE(m_prompt.m_arrMessages[1].strText.startsWith(SAVE_ERROR + QStringLiteral("\r\n")));
    EXPECT_FALSE(Dlg().IsClosing());
    EXPECT_TRUE(Dlg().isVisible());
    // The edits are still unsaved, so nothing is lost by staying open.
    EXPECT_EQ(Dlg().Doc().IsModified(), 1);
}

TEST_F(WindowTest, EscAndTheCloseButtonAskTheExitQuestionAndEnterDoesNothing)
{
    Dlg().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pDlg.get()));
    // Return on the list and Enter on the window produce no message and no close: neither key acts
    // as an exit.
    Dlg().m_wndList.setFocus();
    QTest::keyClick(&Dlg().m_wndList, Qt::Key_Return);
    QTest::keyClick(m_pDlg.get(), Qt::Key_Enter);
    EXPECT_TRUE(m_prompt.m_arrMessages.empty());
    EXPECT_TRUE(Dlg().isVisible());

    // Three answers in order: Escape and the first close get Cancel, the second close gets OK.
    m_prompt.m_arrAnswers = {IDCANCEL, IDCANCEL, IDOK};
    QTest::keyClick(&Dlg().m_wndList, Qt::Key_Escape);
    // close() returns false when the question is cancelled, and Escape asked the same question
    // before it.
    EXPECT_FALSE(Dlg().close());
    ASSERT_EQ(m_prompt.m_arrMessages.size(), 2u);
    EXPECT_EQ(m_prompt.Texts(), QStringList({QStringLiteral("是否退出软件?"), QStringLiteral("是否退出软件?")}));
    EXPECT_TRUE(Dlg().isVisible());
    EXPECT_TRUE(Dlg().close()); // answered OK
    EXPECT_FALSE(Dlg().isVisible());
}

// Exports -------------------------------------------------------------------------

TEST_F(WindowTest, SiWeiExportReportsSuccessOnlyWhenTheFileWasWritten)
{
    Open(m_strLine);
    const QString strGood = Path(QStringLiteral("line.med"));
    const QString strBad = Path(QStringLiteral("gone/line.med"));
    // Answers are used in order: the first export goes into the test folder, the second into a
    // missing subfolder.
    m_prompt.m_arrFileAnswers = {strGood, strBad};
    Dlg().OnCommand(ID_EXPORT_SIWEI);
    Dlg().OnCommand(ID_EXPORT_SIWEI);
    EXPECT_EQ(m_prompt.m_arrFileDialogs.back().strCaption,
              QStringLiteral("思维 格式文件 (*.med)|*.med|All Files (*.*)|*.*||"));
    // Type 1, as for Save As.
    EXPECT_EQ(m_prompt.m_arrFileDialogs.back().nType, 1u);
    ASSERT_EQ(m_prompt.m_arrMessages.size(), 2u);
    EXPECT_EQ(m_prompt.m_arrMessages[0].strText, QStringLiteral("导出成功!"));
    EXPECT_EQ(m_prompt.m_arrMessages[0].strCaption, QStringLiteral("提示"));
    EXPECT_EQ(m_prompt.m_arrMessages[0].nType, unsigned(MB_OK | MB_ICONINFORMATION));
    // The written file starts with its header line, ended by CRLF.
    EXPECT_TRUE(Read(strGood).startsWith("MED,1,8,3\r\n"));
    // The failed export shows an error instead of the success text and leaves no file.
    EXPECT_NE(m_prompt.m_arrMessages[1].strText, QStringLiteral("导出成功!"));
    EXPECT_EQ(m_prompt.m_arrMessages[1].nType, unsigned(MB_OK | MB_ICONERROR));
    EXPECT_FALSE(QFile::exists(strBad));
}

TEST_F(WindowTest, DaoHengExportReportsSuccessOnlyWhenTheFileWasWritten)
{
    Open(m_strLine);
    const QString strGood = Path(QStringLiteral("line.org"));
    const QString strBad = Path(QStringLiteral("gone/line.org"));
    // Three answers: a cancel, a writable path and a path in a missing folder.
    m_prompt.m_arrFileAnswers = {QString(), strGood, strBad};
    Dlg().OnCommand(ID_EXPORT_DAOHENG); // cancelled: nothing written, nothing said
    EXPECT_TRUE(m_prompt.m_arrMessages.empty());
    Dlg().OnCommand(ID_EXPORT_DAOHENG);
    Dlg().OnCommand(ID_EXPORT_DAOHENG);
    EXPECT_EQ(m_prompt.m_arrFileDialogs.back().strCaption,
              QStringLiteral("道亨 格式文件 (*.org)|*.org|All Files (*.*)|*.*||"));
    // (The export sorts the list, so the second one asks the sort's question first.)
    ASSERT_GE(m_prompt.m_arrMessages.size(), 2u);
    // The front message is the second export's success, since the cancelled one said nothing.
    EXPECT_EQ(m_prompt.m_arrMessages.front().strText, QStringLiteral("导出成功!"));
    EXPECT_EQ(m_prompt.m_arrMessages.front().nType, unsigned(MB_OK | MB_ICONINFORMATION));
    // The file starts with a row for the first point, A001.
    EXPECT_TRUE(Read(strGood).startsWith("0,A001,0,0,"));
    // Success is reported once, for the only export that wrote its file.
    EXPECT_EQ(m_prompt.Texts().count(QStringLiteral("导出成功!")), 1);
    // The last message is the failed export's error.
    EXPECT_EQ(m_prompt.m_arrMessages.back().nType, unsigned(MB_OK | MB_ICONERROR));
    EXPECT_FALSE(QFile::exists(strBad));
}

// Toolbar, menus, layout -----------------------------------------------------------

TEST_F(WindowTest, ToolbarHasItsNineteenEntriesWithImagesAndTooltips)
{
    // TOOLBAR_ENTRIES lists the command ids in toolbar order, with 0 for each separator, and the
    // actions must follow it one for one.
    const QList<QAction*> arrActions = Dlg().m_pToolBar->actions();
    ASSERT_EQ(arrActions.size(), TOOLBAR_ENTRY_COUNT);
    for (int i = 0; i < TOOLBAR_ENTRY_COUNT; ++i) {
        const int nId = TOOLBAR_ENTRIES[i];
        QAction* pAction = arrActions[i];
        ASSERT_EQ(pAction->isSeparator(), nId == 0) << i;
        if (nId == 0)
            continue;
        // Each action carries its command id as data, and the tooltip is set on the button widget.
        EXPECT_EQ(pAction->data().toInt(), nId);
        QWidget* pButton = Dlg().m_pToolBar->widgetForAction(pAction);
        ASSERT_NE(pButton, nullptr);
        EXPECT_FALSE(pButton->toolTip().isEmpty()) << nId;
        const QIcon icon = pAction->icon();
        // The icon renders at 32x32 and looks different when disabled and when active, so each
        // state gives visible feedback.
        const QImage normal = icon.pixmap(32, 32, QIcon::Normal).toImage();
        EXPECT_EQ(normal.size(), QSize(32, 32));
        EXPECT_NE(normal, icon.pixmap(32, 32, QIcon::Disabled).toImage()) << nId;
        EXPECT_NE(normal, icon.pixmap(32, 32, QIcon::Active).toImage()) << nId;
    }
    EXPECT_EQ(Dlg().m_pToolBar->widgetForAction(Dlg().CommandAction(ID_EXIT))->toolTip(), QStringLiteral("退 出"));
    EXPECT_EQ(Dlg().m_pToolBar->widgetForAction(Dlg().CommandAction(ID_EXPORT_SIWEI))->toolTip(),
              QStringLiteral("导出思维格式文件"));
    // ToolTipText can be asked without a window; id 0, a separator, has no tooltip.
    EXPECT_EQ(CTqStakoraDlg::ToolTipText(ID_VIEW_ZOOM_OUT), QStringLiteral("缩 小"));
    EXPECT_EQ(CTqStakoraDlg::ToolTipText(0), QString());
}

TEST_F(WindowTest, MenusCarryTheirTextsInOrder)
{
    QStringList arrMenus;
    QStringList arrItems;
    // Every menu item is flattened to "text=id", with "-" for a separator, so one string checks
    // both the texts and their order.
    for (QAction* pMenu : Dlg().menuBar()->actions()) {
        arrMenus << pMenu->text();
        for (QAction* pItem : pMenu->menu()->actions())
            arrItems << (pItem->isSeparator() ? QStringLiteral("-")
                                              : pItem->text() + u'=' + QString::number(pItem->data().toInt()));
    }
    EXPECT_EQ(arrMenus.join(u'|'), QStringLiteral("文件(&F)|处理(&P)|列表(&L)|视图(&V)|帮助(&H)"));
    // The ids are the command ids the items send; items with id 0 carry none of their own.
    EXPECT_EQ(arrItems.join(u'|'),
              QStringLiteral("打  开(Ctrl+O)=1148|保  存(Ctrl+S)=32814|另存为(Shift+Ctrl+S)=32815|导入合并(Ctrl+I)=32829|-|"
                             "导出图形...=32862|打印(Ctrl+P)...=32863|-|最近打开的文件=0|-|退  出(Esc)=2|设  置(&S)...=40005|-|导  出(F10)...=1149|导出思维数据=40011|导出GIS/CAD数据=40012|"
                             "上  移(Ctrl+↑)=32802|下  移(Ctrl+↓)=32804|-|删  除(Del)=32805|-|排  序(F4)=32807|-|"
                             "属  性=32809|-|撤销\tCtrl+Z=57643|重做\tCtrl+Y=57644|-|"
                             "查  找(Ctrl+F)=57636|查找下一个(F3)=57637|查找上一个(Shift+F3)=57638|转到行(Ctrl+G)...=57639|"
                             "全图显示(Ctrl+F5)=32786|放  大(Ctrl++)=32788|缩  小(Ctrl+-)=32789|"
                             "刷  新(F5)=32787|平  移=32798|-|"
                             "切换布局(图在上/图在左)=32817|断面图=32860|断面图在标签页中(代替平面图)=32861|-|检查结果=32850|下一条检查结果(F8)=32851|"
                             "上一条检查结果(Shift+F8)=32852|导出检查结果...=32853|"
                             "帮助文档(F1)=32819|Language=0|关于(&A)...=40009"));
}

TEST_F(WindowTest, GisExportIsEnabledOnlyWhileAFileIsOpen)
{
    // The GIS export action is disabled until a file is open.
    QAction* pGis = Dlg().CommandAction(ID_EXPORT_GIS);
    ASSERT_TRUE(pGis);
    EXPECT_EQ(pGis->text(), QStringLiteral("导出GIS/CAD数据"));
    EXPECT_FALSE(pGis->isEnabled());
    Open(m_strLine);
    EXPECT_TRUE(pGis->isEnabled());
}

TEST_F(WindowTest, ColumnWidthsShareAnEighteenthOfTheVisibleWidth)
{
    // 1800 / 18 = 100: the first column gets one share, the seven middle ones two each and the
    // last three, and 1 + 14 + 3 = 18.
    const int expected[9] = {100, 200, 200, 200, 200, 200, 200, 200, 300};
    EXPECT_EQ(CTqStakoraDlg::ColumnWidths(1800), QVector<int>(std::begin(expected), std::end(expected)));
    const QVector<int> odd = CTqStakoraDlg::ColumnWidths(1000); // integer division
    // With 1000 each width is shares × 1000 / 18 in integer division, so two shares give 111
    // rather than 2 × 55 = 110 and three give 166; the widths sum to 998, within the width.
    EXPECT_EQ(odd, QVector<int>({55, 111, 111, 111, 111, 111, 111, 111, 166}));

    // The columns fill the rows' visible width in both layouts, with a short
    // and a long list (a vertical scroll bar): no horizontal scroll bar, and
    // the last row keeps 序号 in sight.
    Dlg().resize(1800, 900);
    QApplication::processEvents();
    // The example line is long enough to need a vertical scroll bar, which narrows the viewport.
    for (const QString& strFile : {m_strLine, QStringLiteral(STAKORA_EXAMPLE_LINE)}) {
        Open(strFile);
        for (int nLayout : {1, 0}) {
            // The command toggles the layout, so it is sent only when the current layout is not
            // the one wanted.
            if (Dlg().m_bGraphAbove != nLayout)
                Dlg().OnCommand(ID_VIEW_SWITCH_LAYOUT);
            QApplication::processEvents();
            const CListCtrlCl& list = Dlg().m_wndList;
            // The first column is recomputed from the viewport's width, not the window's, after
            // each layout change.
            EXPECT_EQ(Dlg().m_wndList.columnWidth(0), CTqStakoraDlg::ColumnWidths(list.viewport()->width())[0]);
            int nSum = 0;
            for (int i = 0; i < 9; ++i)
                nSum += list.columnWidth(i);
            EXPECT_LE(nSum, list.viewport()->width()) << strFile.toStdString() << " layout " << nLayout;
            EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0) << strFile.toStdString() << " layout " << nLayout;
            Dlg().m_wndList.setFocus();
            // Ctrl+End jumps to the last row; the horizontal scroll must stay at zero, so the
            // first column remains in sight.
            QTest::keyClick(&Dlg().m_wndList, Qt::Key_End, Qt::ControlModifier);
            EXPECT_EQ(list.horizontalScrollBar()->value(), 0);
        }
    }
}

TEST_F(WindowTest, SwitchLayoutPutsTheGraphBesideTheListAndBack)
{
    QWidget* pArea = Dlg().centralWidget();
    // For H = 600 the graph above takes y 0 to 300 and the list starts at 305 with height 280: a
    // gap of 5 and a list 20 shorter than half.
    const int W = pArea->width();
    const int H = pArea->height();
    EXPECT_EQ(Dlg().m_graph.geometry(), QRect(0, 0, W, H / 2));
    EXPECT_EQ(Dlg().m_wndList.geometry(), QRect(0, H / 2 + 5, W, H / 2 - 20));
    Dlg().OnCommand(ID_VIEW_SWITCH_LAYOUT);
    EXPECT_EQ(Dlg().m_bGraphAbove, 0);
    // Side by side, the graph takes the left half and the list starts 5 past the middle, both H -
    // 5 tall.
    EXPECT_EQ(Dlg().m_graph.geometry(), QRect(0, 0, W / 2, H - 5));
    EXPECT_EQ(Dlg().m_wndList.geometry(), QRect(W / 2 + 5, 0, W / 2, H - 5));
    Dlg().OnCommand(ID_VIEW_SWITCH_LAYOUT);
    EXPECT_EQ(Dlg().m_graph.geometry(), QRect(0, 0, W, H / 2));
    EXPECT_EQ(Dlg().m_wndList.geometry(), QRect(0, H / 2 + 5, W, H / 2 - 20));
}

// The graph from the window ----------------------------------------------------------

TEST_F(WindowTest, ZoomCommandsToggleTheMouseMode)
{
    const struct
    {
        // Commands sent after the reset to pan.
        std::vector<int> arrIds;
        // The mode the graph must then report.
        int nMode;
    } cases[] = {
        {{}, 3},
        {{ID_VIEW_ZOOM_IN}, 1},
        {{ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_IN}, 3},
        {{ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_OUT}, 2},
        {{ID_VIEW_PAN, ID_VIEW_ZOOM_OUT, ID_VIEW_ZOOM_OUT}, 3},
        {{ID_VIEW_ZOOM_OUT, ID_VIEW_PAN}, 3},
    };
    // Each case starts from pan, which gives mode 3; zoom in gives 1, zoom out gives 2, and a zoom
    // command sent while its own mode is on goes back to 3.
    for (const auto& c : cases) {
        Dlg().OnCommand(ID_VIEW_PAN);
        for (int nId : c.arrIds)
            Dlg().OnCommand(nId);
        EXPECT_EQ(Dlg().m_graph.m_nMouseMode, c.nMode) << c.arrIds.size();
    }

    // Keys and toolbar buttons reach them, and the mode shows as the checked entry.
    Dlg().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pDlg.get()));
    // Ctrl+Plus and Ctrl+Minus reach the zoom commands as shortcuts, and the checked action
    // follows the mode.
    QTest::keyClick(m_pDlg.get(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(Dlg().m_graph.m_nMouseMode, 1);
    EXPECT_TRUE(Dlg().CommandAction(ID_VIEW_ZOOM_IN)->isChecked());
    EXPECT_FALSE(Dlg().CommandAction(ID_VIEW_PAN)->isChecked());
    QTest::keyClick(m_pDlg.get(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(Dlg().m_graph.m_nMouseMode, 2);
    EXPECT_TRUE(Dlg().CommandAction(ID_VIEW_ZOOM_OUT)->isChecked());
    // Both zoom commands also have toolbar buttons.
    for (int nId : {int(ID_VIEW_ZOOM_IN), int(ID_VIEW_ZOOM_OUT)})
        EXPECT_NE(Dlg().m_pToolBar->widgetForAction(Dlg().CommandAction(nId)), nullptr) << nId;
}

TEST_F(WindowTest, WheelZoomsTheGraphOnlyWhenPointsAreLoaded)
{
    auto Turn = [this]() {
        // One wheel notch, an angle delta of 120, sent to the window rather than the graph.
        QWheelEvent ev(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_pDlg.get(), &ev);
    };
    const double dEmpty = Dlg().m_graph.Scale();
    Turn();
    // With no points the wheel leaves the scale alone.
    EXPECT_EQ(Dlg().m_graph.Scale(), dEmpty);
    Open(m_strLine);
    const double dLoaded = Dlg().m_graph.Scale();
    Turn();
    // With points loaded one notch forward enlarges the scale.
    EXPECT_GT(Dlg().m_graph.Scale(), dLoaded);
}

TEST_F(WindowTest, CurrentRowMarksItsPointOnTheGraph)
{
    Open(m_strLine);
    // Row 2 of the line file lies at 1020, 2010, and selecting it marks that point.
    Dlg().m_wndList.SetSelectionMark(2);
    ASSERT_TRUE(Dlg().m_graph.HasCurPos());
    EXPECT_EQ(Dlg().m_graph.CurX(), 1020.0);
    EXPECT_EQ(Dlg().m_graph.CurY(), 2010.0);
    // A text that is not a number marks 0.
    Dlg().Doc().List().SetItemText(2, COL_X, QStringLiteral("abc"));
    EXPECT_EQ(Dlg().m_graph.CurX(), 0.0);
    EXPECT_EQ(Dlg().m_graph.CurY(), 2010.0);
    // Refilled rows have no current row: the mark goes.
    Open(m_strOther);
    EXPECT_FALSE(Dlg().m_graph.HasCurPos());
}

TEST_F(WindowTest, RefillingTheListKeepsTheMarkedRowInView)
{
    QByteArray bytes;
    for (int i = 1; i <= 300; ++i)
        bytes += QByteArray::number(1000 + 10 * i) + ".000,2000.000,50.000,A" + QByteArray::number(i).rightJustified(3, '0') + "\n";
    Open(Write(QStringLiteral("long.dat"), bytes));
    // Marking row 250 and then scrolling to the top means only the refill can bring that row back
    // into view.
    Dlg().m_wndList.SetSelectionMark(250);
    Dlg().m_wndList.scrollToTop();
    Dlg().Doc().SetModified(true);
    Dlg().OnCommand(ID_FILE_SAVE); // rebuilds and refills the list
    QApplication::processEvents();
    const QRect rc = Dlg().m_wndList.visualRect(Dlg().Doc().List().index(250, 0));
    // The row's whole rectangle must lie inside the viewport, not just touch it.
    EXPECT_TRUE(Dlg().m_wndList.viewport()->rect().contains(rc)) << rc.y() << " " << rc.height() << " " << Dlg().m_wndList.viewport()->height();
}

TEST_F(WindowTest, AboutBoxShowsTheProgramAndItsVersion)
{
    QString strTitle, strText;
    // The zero-delay timer runs inside the about box's modal loop, reads the title and the label
    // named aboutText, and closes the box so OnCommand returns.
    QTimer::singleShot(0, [&]() {
        QWidget* pBox = QApplication::activeModalWidget();
        ASSERT_NE(pBox, nullptr);
        strTitle = pBox->windowTitle();
        if (QLabel* pLabel = pBox->findChild<QLabel*>(QStringLiteral("aboutText")))
            strText = pLabel->text();
        pBox->close();
    });
    Dlg().OnCommand(ID_APP_ABOUT);
    EXPECT_EQ(strTitle, QStringLiteral("关于 TqStakora"));
    EXPECT_EQ(strText, QStringLiteral("TqStakora  V 2.0.4"));
}

TEST(QtUserPrompt, TranslatesTheClassicFilters)
{
    // Each name|pattern pair becomes "name (pattern)", "*.*" becomes "*", and the empty pair ends
    // the list.
    EXPECT_EQ(CQtUserPrompt::TranslateFilter(QStringLiteral("Dat 格式文件 (*.dat)|*.dat|All Files (*.*)|*.*||")),
              QStringList({QStringLiteral("Dat 格式文件 (*.dat)"), QStringLiteral("All Files (*)")}));
    // Semicolons between patterns become spaces, and a name without parentheses gets its patterns
    // appended.
    EXPECT_EQ(CQtUserPrompt::TranslateFilter(QStringLiteral("Text|*.txt;*.csv||")),
              QStringList({QStringLiteral("Text (*.txt *.csv)")}));
    // An empty filter still offers all files.
    EXPECT_EQ(CQtUserPrompt::TranslateFilter(QString()), QStringList({QStringLiteral("All Files (*)")}));
    // DefaultSuffix drops a leading "*." or "."; "*.*" has no suffix, so the result is empty.
    EXPECT_EQ(CQtUserPrompt::DefaultSuffix(QStringLiteral("*.org")), QStringLiteral("org"));
    EXPECT_EQ(CQtUserPrompt::DefaultSuffix(QStringLiteral(".med")), QStringLiteral("med"));
    EXPECT_EQ(CQtUserPrompt::DefaultSuffix(QStringLiteral("*.*")), QString());
}

} // namespace
