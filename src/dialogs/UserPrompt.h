// The one interface through which the program shows messages and asks the
// user: message boxes and file dialogs. The window answers with real dialogs,
// the command line prints to standard error, tests script the answers and
// record every message.
#pragma once

#include <QString>

// Message box styles and answers, with the values of the classic desktop API
// so that callers read as the dialogs they stand for.
enum : unsigned
{
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
};

enum : int
{
    IDOK = 1,
    IDCANCEL = 2,
    IDYES = 6,
    IDNO = 7,
};

class CUserPrompt
{
public:
    virtual ~CUserPrompt() = default;

    // Shows a message box and returns the button chosen (IDOK for a plain message).
    virtual int MessageBox(const QString& strText, const QString& strCaption = QString(),
                           unsigned nType = MB_OK) = 0;

    // A message box with a check box under its text (strCheck, unticked at
    // first); *pbChecked tells whether it was ticked when the box closed. A
    // prompt that has no check boxes shows the plain box.
    virtual int MessageBoxWithCheck(const QString& strText, const QString& strCaption, unsigned nType,
                                    const QString& strCheck, bool* pbChecked)
    {
        (void)strCheck;
        *pbChecked = false;
        return MessageBox(strText, strCaption, nType);
    }

    // Asks for a file to open (bOpen) or a file to save. strFilter is in the
    // classic form "Text (*.ext)|*.ext|All Files (*.*)|*.*||". Returns the
    // full path, or an empty text when the user cancelled.
    virtual QString FileDialog(bool bOpen, const QString& strFilter, const QString& strDefExt,
                               bool bConfirmOverwrite)
    {
        (void)bOpen;
        (void)strFilter;
        (void)strDefExt;
        (void)bConfirmOverwrite;
        return QString();
    }

    // The folder the next file dialogs start in (empty: the dialog's own choice).
    void SetDialogFolder(const QString& strFolder) { m_strDialogFolder = strFolder; }
    const QString& DialogFolder() const { return m_strDialogFolder; }

    // Asks for a line of text, starting with strText; returns it, or an
    // empty text when the user cancelled.
    virtual QString AskText(const QString& strCaption, const QString& strLabel, const QString& strText = QString())
    {
        (void)strCaption;
        (void)strLabel;
        (void)strText;
        return QString();
    }

protected:
    QString m_strDialogFolder;
};

// Shows nothing and answers every question with OK.
class CSilentPrompt : public CUserPrompt
{
public:
    int MessageBox(const QString&, const QString& = QString(), unsigned = MB_OK) override
    {
        return IDOK;
    }
};
