// The check results panel 检查结果: a dockable table of the check messages of
// the last load, merge, save, sort or export (序号, 点名, 类别, 说明), a filter
// by 类别, the count of each kind in its title, copying the selected entries
// and exporting them all. It only shows and chooses entries: the window
// decides what an entry does (select its row, open its properties).
#pragma once

#include "files/CheckMessageModel.h"

#include <QDockWidget>

#include <vector>

class QComboBox;
class QTableView;
class QToolButton;

class CCheckPanel : public QDockWidget
{
    Q_OBJECT
public:
    explicit CCheckPanel(QWidget* pParent = nullptr);

    CCheckMessageModel& Model() { return m_model; }
    const CCheckMessageModel& Model() const { return m_model; }
    QTableView* View() const { return m_pView; }
    QComboBox* KindBox() const { return m_pKindBox; }

    // The title for the messages: 检查结果 and the count of each kind.
    QString TitleText() const;

    // The message of the current entry, -1 when none.
    int CurrentMessage() const;
    // Makes a message the current (and selected) entry and scrolls to it,
    // without entryActivated; false when the filter hides it.
    bool SetCurrentMessage(int nMessage);
    // Goes nStep entries down (up when negative) from the current one, round
    // from the last to the first and back; from no entry, to the first (or
    // the last). False when there is no entry.
    bool Step(int nStep);
    // The messages of the selected entries, in their order.
    std::vector<int> SelectedMessages() const;
    // Puts the selected entries on the clipboard (the current one when none
    // is selected).
    void CopySelected();

signals:
    // An entry was chosen (clicked, or made current by the keys).
    void entryActivated(int nMessage);
    // An entry was opened (Enter or a double click).
    void entryOpened(int nMessage);
    // The panel's 导出 button.
    void exportRequested();

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override;

private:
    void OnMessagesReset();
    void FillKindBox();

    CCheckMessageModel m_model;
    QTableView* m_pView = nullptr;
    QComboBox* m_pKindBox = nullptr;
    QToolButton* m_pCopyButton = nullptr;
    QToolButton* m_pExportButton = nullptr;
    quint64 m_nShownGeneration = ~quint64(0);
    bool m_bQuiet = false; // the current entry changes without entryActivated
};
