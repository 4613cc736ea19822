// The language of the window: Chinese unless the user chose English (Help →
// Language, kept in stakora.conf, or `stakora --lang en`); the real window
// and a dialog offscreen. A program of its own: English stays installed in a
// test only, and the window caches some of its texts.
#include "app/Language.h"
#include "dialogs/PntPropDlg.h"
#include "dialogs/StakoraSetup.h"
#include "files/PointListModel.h"
#include "model/Vocabulary.h"
#include "support/WindowFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSettings>
#include <QXmlStreamReader>

namespace {

// The titles of the menu bar, and the items of its last menu (Help).
QString MenuTitles(CTqStakoraDlg& dlg)
{
    QStringList arr;
    for (QAction* pMenu : dlg.menuBar()->actions())
        arr << pMenu->text();
    return arr.join(u'|');
}

QMenu* HelpMenu(CTqStakoraDlg& dlg)
{
    return dlg.menuBar()->actions().last()->menu();
}

// The Language submenu's entries, the checked one marked with *.
QString LanguageEntries(CTqStakoraDlg& dlg)
{
    QMenu* pLanguage = dlg.menuBar()->findChild<QMenu*>(QStringLiteral("language"));
    if (!pLanguage)
        return QStringLiteral("(no Language menu)");
    QStringList arr;
    for (QAction* pAction : pLanguage->actions())
        arr << pAction->text() + (pAction->isChecked() ? QStringLiteral("*") : QString());
    return pLanguage->title() + u':' + arr.join(u'|');
}

class LanguageTest : public CWindowFixture
{
protected:
    void TearDown() override
    {
        m_pDlg.reset();
        InstallUiLanguage(QLatin1String(UI_LANGUAGE_CHINESE));
    }

    // A new window in a language.
    void WindowIn(const char* pszCode)
    {
        ASSERT_TRUE(InstallUiLanguage(QLatin1String(pszCode)));
        NewWindow();
    }
};

} // namespace

TEST_F(LanguageTest, ChineseByDefaultExactlyAsEver)
{
    EXPECT_EQ(CurrentUiLanguage(), QStringLiteral("zh"));
    EXPECT_EQ(MenuTitles(Dlg()), QStringLiteral("文件(&F)|处理(&P)|列表(&L)|视图(&V)|帮助(&H)"));
    EXPECT_EQ(Dlg().CommandAction(ID_FILE_OPEN)->text(), QStringLiteral("打  开(Ctrl+O)"));
    EXPECT_EQ(Dlg().windowTitle(), QStringLiteral("泰启电力数据转换软件 V2.01"));
    EXPECT_EQ(LanguageEntries(Dlg()), QStringLiteral("Language:中文*|English"));
    // The system's locale plays no part.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    WindowIn(UI_LANGUAGE_CHINESE);
    EXPECT_EQ(Dlg().CommandAction(ID_FILE_SAVE)->text(), QStringLiteral("保  存(Ctrl+S)"));
    QLocale::setDefault(QLocale::c());
}

TEST_F(LanguageTest, EnglishMenusListAndDialog)
{
    WindowIn(UI_LANGUAGE_ENGLISH);
    EXPECT_EQ(CurrentUiLanguage(), QStringLiteral("en"));
    EXPECT_EQ(MenuTitles(Dlg()), QStringLiteral("&File|&Process|&List|&View|&Help"));
    EXPECT_EQ(Dlg().windowTitle(), QStringLiteral("TqStakora Power Line Survey Data Converter V2.01"));
    QStringList arrHelp;
    for (QAction* pItem : HelpMenu(Dlg())->actions())
        arrHelp << pItem->text();
    EXPECT_EQ(arrHelp.join(u'|'), QStringLiteral("Help Guide (F1)|Language|&About..."));
    EXPECT_EQ(LanguageEntries(Dlg()), QStringLiteral("Language:中文|English*"));
    EXPECT_EQ(Dlg().CommandAction(ID_EXPORT_DAOHENG)->text(), QStringLiteral("Export DaoHeng (F10)..."));
    EXPECT_EQ(CTqStakoraDlg::ToolTipText(ID_VIEW_ZOOM_OUT), QStringLiteral("Zoom out"));
    EXPECT_EQ(Dlg().m_wndList.model()->headerData(COL_MILEAGE, Qt::Horizontal).toString(), QStringLiteral("Mileage"));

    // Undo names the edit in English; the point's name and the data stay as they are.
    Open(m_strLine);
    ASSERT_TRUE(m_prompt.m_arrMessages.empty());
    Dlg().m_wndList.SetSelectionMark(2);
    Dlg().OnCommand(ID_LIST_MOVE_UP);
    EXPECT_EQ(Dlg().CommandAction(ID_EDIT_UNDO)->text(), QStringLiteral("Undo Move up A001-002f1w10h5t0\tCtrl+Z"));

    CStakoraSetup setup(&Dlg(), &m_prompt);
    EXPECT_EQ(setup.windowTitle(), QStringLiteral("Settings"));
    QStringList arrBoxes;
    for (QCheckBox* pBox : setup.findChildren<QCheckBox*>())
        arrBoxes << pBox->text();
    EXPECT_TRUE(arrBoxes.contains(QStringLiteral("Show point names"))) << arrBoxes.join(u'|').toStdString();
}

TEST_F(LanguageTest, TheMenuKeepsTheChoiceForTheNextStart)
{
    const QString strConfig = CTqStakoraDlg::UserConfigPath();
    EXPECT_EQ(SavedUiLanguage(strConfig), QStringLiteral("zh"));
    QMenu* pLanguage = Dlg().menuBar()->findChild<QMenu*>(QStringLiteral("language"));
    ASSERT_TRUE(pLanguage);
    pLanguage->actions().at(1)->trigger(); // English
    EXPECT_EQ(SavedUiLanguage(strConfig), QStringLiteral("en"));
    ASSERT_EQ(m_prompt.m_arrMessages.size(), 1u);
    // Said in both languages: the user may read only the one chosen.
    EXPECT_TRUE(m_prompt.m_arrMessages[0].strText.contains(QStringLiteral("所选的语言在程序下次启动时生效")));
    EXPECT_TRUE(m_prompt.m_arrMessages[0].strText.contains(QStringLiteral("takes effect at the next start")));
    // This window stays Chinese; the next one is English, as the program
    // starts it (the kept choice installed before the window is made).
    EXPECT_EQ(Dlg().CommandAction(ID_FILE_OPEN)->text(), QStringLiteral("打  开(Ctrl+O)"));
    WindowIn(SavedUiLanguage(strConfig) == QLatin1String("en") ? UI_LANGUAGE_ENGLISH : UI_LANGUAGE_CHINESE);
    EXPECT_EQ(Dlg().CommandAction(ID_FILE_OPEN)->text(), QStringLiteral("Open (Ctrl+O)"));

    // Back to Chinese: kept, and said again.
    Dlg().menuBar()->findChild<QMenu*>(QStringLiteral("language"))->actions().at(0)->trigger();
    EXPECT_EQ(SavedUiLanguage(strConfig), QStringLiteral("zh"));
    EXPECT_EQ(m_prompt.m_arrMessages.size(), 2u);
    // A value the program does not know counts as no choice.
    QSettings(strConfig, QSettings::IniFormat).setValue(QStringLiteral("ui/language"), QStringLiteral("fr"));
    EXPECT_EQ(SavedUiLanguage(strConfig), QStringLiteral("zh"));
}

TEST_F(LanguageTest, HelpOpensTheGuideOfTheWindowsLanguage)
{
    QStringList arrOpened;
    const QString strOld = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    for (const char* pszName : {"StakoraHelp.pdf", "StakoraHelp_en.pdf"})
        Write(QLatin1String(pszName), "%PDF-1.4\n");
    for (const char* pszCode : {UI_LANGUAGE_CHINESE, UI_LANGUAGE_ENGLISH}) {
        WindowIn(pszCode);
        Dlg().m_fnOpenHelp = [&arrOpened](const QString& strPath) {
            arrOpened << QFileInfo(strPath).fileName();
            return true;
        };
        Dlg().OnCommand(ID_HELP_DOC);
    }
    QDir::setCurrent(strOld);
    EXPECT_EQ(arrOpened, QStringList({QStringLiteral("StakoraHelp.pdf"), QStringLiteral("StakoraHelp_en.pdf")}));
}

TEST_F(LanguageTest, ThePropertyDialogShowsTheVocabularyInEnglishAndKeepsTheWords)
{
    ASSERT_TRUE(InstallUiLanguage(QLatin1String(UI_LANGUAGE_ENGLISH)));
    CStakePntArray stakes;
    for (const char* psz : {"J1", "J2"}) {
        POWSTAKE_PNT_PROP rec;
        rec.strName = QLatin1String(psz);
        stakes.append(rec);
    }
    CPntPropDlg dlg;
    dlg.m_pStakeProp = &stakes;
    dlg.m_nCurType = PT_ROAD;
    dlg.m_nCurStake = 1;
    dlg.m_nCurSubType = 3;
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Point Properties"));
    EXPECT_EQ(dlg.m_cbFeatureType->currentText(), QStringLiteral("Road"));
    EXPECT_EQ(dlg.m_cbSubType->currentText(), QStringLiteral("Road on a low bank"));
    EXPECT_EQ(dlg.m_cbMethod->currentText(), QStringLiteral("1-point method"));
    // What the dialog hands on is the vocabulary's own word.
    dlg.UpdateData(true);
    EXPECT_EQ(dlg.m_strFeatureType, QStringLiteral("道路"));
    EXPECT_EQ(dlg.m_strSubType, QStringLiteral("小坎路"));
    EXPECT_EQ(dlg.m_strMethod, QStringLiteral("1点法"));
    dlg.UpdateData(false);
    EXPECT_EQ(dlg.m_cbSubType->currentText(), QStringLiteral("Road on a low bank"));
}

TEST(LanguageCodes, WhatTheUserMayWrite)
{
    for (const char* psz : {"en", "EN", " en ", "en_GB", "en-US"})
        EXPECT_EQ(UiLanguageCode(QLatin1String(psz)), QStringLiteral("en")) << psz;
    for (const char* psz : {"zh", "zh_CN", "ZH"})
        EXPECT_EQ(UiLanguageCode(QLatin1String(psz)), QStringLiteral("zh")) << psz;
    for (const char* psz : {"", "fr", "eng", "english", "z"})
        EXPECT_EQ(UiLanguageCode(QLatin1String(psz)), QString()) << psz;
}

// The English texts keep what the program fills in or the user presses: every
// %1 placeholder, every key named in parentheses, a mnemonic where the source
// has one, and the line breaks of multi-line messages.
TEST(Translations, KeepPlaceholdersKeysMnemonicsAndLineBreaks)
{
    QFile file(QStringLiteral(STAKORA_TS_FILE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString strContext, strSource;
    int nMessages = 0;
    const QRegularExpression placeholder(QStringLiteral("%\\d"));
    const QRegularExpression key(QStringLiteral("\\((?:Ctrl|Shift|F\\d|Del|Esc)[^)]*\\)"));
    const auto matches = [](const QRegularExpression& re, const QString& s) {
        QStringList arr;
        for (auto it = re.globalMatch(s); it.hasNext();)
            arr << it.next().captured();
        arr.sort();
        return arr;
    };
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            strContext = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.name() == QLatin1String("source")) {
            strSource = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.name() == QLatin1String("translation")) {
            const bool bUnfinished = xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            const QString strEnglish = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            const std::string where = (strContext + u'/' + strSource).toStdString();
            ++nMessages;
            EXPECT_FALSE(bUnfinished || strEnglish.isEmpty()) << where;
            EXPECT_EQ(matches(placeholder, strEnglish), matches(placeholder, strSource)) << where;
            EXPECT_EQ(matches(key, strEnglish), matches(key, strSource)) << where;
            EXPECT_EQ(strSource.contains(QLatin1String("(&")), strEnglish.contains(u'&')) << where;
            EXPECT_EQ(strEnglish.count(u'\n'), strSource.count(u'\n')) << where;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_GT(nMessages, 200);
}
