/*
 * Implements CUserPrompt with modal Qt dialogs parented to m_pOwner, which is a QPointer and so
 * reads as null once the owner is destroyed. Message boxes decode nType in two parts: the low four
 * bits pick the buttons and the next four bits pick the icon. A click is mapped back to the ID*
 * answer codes. File dialogs turn pipe-separated filter strings into Qt name filters, and AskText
 * wraps QInputDialog.
 */
#include "app/QtUserPrompt.h"

#include "model/CheckMessage.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The context must match the QT_TRANSLATE_NOOP markers below, so that the texts lupdate collects
// are the ones found at run time.
QString Tr(const char* psz)
{
    return QCoreApplication::translate("CQtUserPrompt", psz);
}

} // namespace

// The loop runs while nPos <= size, so the text after the last '\n' is always handled, even when
// it is empty: "a\n" gives "a\n". Before each line it checks the limits. After 40 lines, or when
// adding the next line (counted at most 160 characters) would pass 4000, it appends "…" straight
// after the last kept line and stops. Example: with 3950 characters kept and a next line of 100,
// 3950 + 100 > 4000, so the text ends there.
QString CQtUserPrompt::ShownText(const QString& strText)
{
    QString strShown;
    int nLines = 0;
    qsizetype nPos = 0;
    while (nPos <= strText.size()) {
        qsizetype nEnd = strText.indexOf(u'\n', nPos);
        if (nEnd < 0)
            nEnd = strText.size();
        QStringView line = QStringView(strText).mid(nPos, nEnd - nPos);
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (nLines == SHOWN_LINES || strShown.size() + qMin<qsizetype>(line.size(), SHOWN_LINE_CHARS) > SHOWN_CHARS) {
            strShown += u'…';
            break;
        }
        if (nLines++)
            strShown += u'\n';
        strShown += OneLineText(line, SHOWN_LINE_CHARS);
        nPos = nEnd + 1;
    }
    return strShown;
}

// Passing a null pbChecked tells ShowBox to add no check box.
int CQtUserPrompt::MessageBox(const QString& strText, const QString& strCaption, unsigned nType)
{
    return ShowBox(strText, strCaption, nType, QString(), nullptr);
}

int CQtUserPrompt::MessageBoxWithCheck(const QString& strText, const QString& strCaption, unsigned nType,
                                       const QString& strCheck, bool* pbChecked)
{
    return ShowBox(strText, strCaption, nType, strCheck, pbChecked);
}

int CQtUserPrompt::ShowBox(const QString& strText, const QString& strCaption, unsigned nType,
                           const QString& strCheck, bool* pbChecked)
{
    QMessageBox box(m_pOwner);
    box.setWindowTitle(strCaption.isEmpty() ? DefaultCaption() : strCaption);
    box.setTextFormat(Qt::PlainText);
    box.setText(ShownText(strText));
    QCheckBox* pCheck = nullptr;
    if (pbChecked) {
        *pbChecked = false;
        pCheck = new QCheckBox(strCheck, &box);
        box.setCheckBox(pCheck);
    }
    // Unknown icon bits give no icon.
    switch (nType & 0xF0) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    struct CButton
    {
        QMessageBox::StandardButton button;
        const char* pszText; // source text in the prompt's translation context
        int nAnswer;
    };
    QList<CButton> arrButtons;
    // Any button code other than the three listed shows a single OK button.
    switch (nType & 0xF) {
    case MB_OKCANCEL:
        arrButtons = {{QMessageBox::Ok, QT_TRANSLATE_NOOP("CQtUserPrompt", "确定"), IDOK},
                      {QMessageBox::Cancel, QT_TRANSLATE_NOOP("CQtUserPrompt", "取消"), IDCANCEL}};
        break;
    case MB_YESNOCANCEL:
        arrButtons = {{QMessageBox::Yes, QT_TRANSLATE_NOOP("CQtUserPrompt", "是(&Y)"), IDYES},
                      {QMessageBox::No, QT_TRANSLATE_NOOP("CQtUserPrompt", "否(&N)"), IDNO},
                      {QMessageBox::Cancel, QT_TRANSLATE_NOOP("CQtUserPrompt", "取消"), IDCANCEL}};
        break;
    case MB_YESNO:
        arrButtons = {{QMessageBox::Yes, QT_TRANSLATE_NOOP("CQtUserPrompt", "是(&Y)"), IDYES},
                      {QMessageBox::No, QT_TRANSLATE_NOOP("CQtUserPrompt", "否(&N)"), IDNO}};
        break;
    default:
        arrButtons = {{QMessageBox::Ok, QT_TRANSLATE_NOOP("CQtUserPrompt", "确定"), IDOK}};
        break;
    }
    QMessageBox::StandardButtons buttons;
    for (const CButton& b : arrButtons)
        buttons |= b.button;
    box.setStandardButtons(buttons);
    // button() only returns the buttons added by setStandardButtons just above, which is why that
    // call must come first. The texts are replaced by the prompt's own translations.
    for (const CButton& b : arrButtons)
        box.button(b.button)->setText(Tr(b.pszText));
    // The default is the first button, OK or Yes. For Yes/No there is no Cancel and more than one
    // button, so Esc has no escape button to press.
    box.setDefaultButton(arrButtons.first().button);
    // Esc answers Cancel where there is one, else the only button.
    box.setEscapeButton(arrButtons.last().button == QMessageBox::Cancel || arrButtons.size() == 1
                            ? arrButtons.last().button
                            : QMessageBox::NoButton);
    // With standard buttons, exec returns the clicked button's StandardButton value, which the
    // loop below matches.
    const int nClicked = box.exec();
    if (pCheck)
        *pbChecked = pCheck->isChecked();
    for (const CButton& b : arrButtons)
        if (nClicked == b.button)
            return b.nAnswer;
    // Closed without a button: Cancel where there is one.
    return arrButtons.last().nAnswer;
}

// "Text (*.x)|*.x|All Files (*.*)|*.*||" splits into six parts. The two trailing empty parts are
// dropped, and the pairs become "Text (*.x)" and "All Files (*)". A name's own "(…)" is stripped
// and rebuilt from the patterns. A final name with no pattern part is ignored. If no pair is left,
// the dialog offers only every file.
QStringList CQtUserPrompt::TranslateFilter(const QString& strFilter)
{
    QStringList arrParts = strFilter.split(u'|');
    while (!arrParts.isEmpty() && arrParts.last().isEmpty())
        arrParts.removeLast();
    QStringList arrFilters;
    for (qsizetype i = 0; i + 1 < arrParts.size(); i += 2) {
        QString strName = arrParts.at(i).trimmed();
        QStringList arrPatterns;
        for (const QString& s : arrParts.at(i + 1).split(u';', Qt::SkipEmptyParts)) {
            const QString t = s.trimmed();
            arrPatterns << (t == QLatin1String("*.*") ? QStringLiteral("*") : t);
        }
        const qsizetype nOpen = strName.lastIndexOf(u'(');
        if (nOpen >= 0 && strName.endsWith(u')'))
            strName = strName.left(nOpen).trimmed();
        arrFilters << QStringLiteral("%1 (%2)").arg(strName, arrPatterns.join(u' '));
    }
    if (arrFilters.isEmpty())
        arrFilters << QStringLiteral("All Files (*)");
    return arrFilters;
}

// "*.dat" and ".dat" give "dat". "*.*" leaves "*", which contains '*', so the result is empty and
// the dialog adds no suffix.
QString CQtUserPrompt::DefaultSuffix(const QString& strDefExt)
{
    QString s = strDefExt.trimmed();
    if (s.startsWith(QLatin1String("*.")))
        s.remove(0, 2);
    else if (s.startsWith(u'.'))
        s.remove(0, 1);
    return s.contains(u'*') ? QString() : s;
}

QString CQtUserPrompt::FileDialog(bool bOpen, const QString& strFilter, const QString& strDefExt,
                                  bool bConfirmOverwrite)
{
    QFileDialog dlg(m_pOwner);
    dlg.setAcceptMode(bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dlg.setFileMode(bOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dlg.setWindowTitle(bOpen ? Tr(QT_TRANSLATE_NOOP("CQtUserPrompt", "打开"))
                             : Tr(QT_TRANSLATE_NOOP("CQtUserPrompt", "另存为")));
    dlg.setNameFilters(TranslateFilter(strFilter));
    dlg.setDefaultSuffix(DefaultSuffix(strDefExt));
    // The option is the inverse of bConfirmOverwrite: passing false lets Save overwrite without
    // asking.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, !bConfirmOverwrite);
    dlg.setOption(QFileDialog::ReadOnly, false);
    if (!m_strDialogFolder.isEmpty())
        dlg.setDirectory(m_strDialogFolder);
    // A cancelled dialog, or one with no chosen file, gives an empty path. Otherwise only the
    // first chosen file is returned.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    return dlg.selectedFiles().first();
}

QString CQtUserPrompt::AskText(const QString& strCaption, const QString& strLabel, const QString& strText)
{
    bool bOk = false;
    const QString str = QInputDialog::getText(m_pOwner, strCaption, strLabel, QLineEdit::Normal, strText, &bOk);
    // On cancel the result is empty, so callers cannot tell a cancel from an accepted empty entry.
    return bOk ? str : QString();
}
