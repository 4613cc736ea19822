// The find bar below the list: a point name (or part of one) to find, with
// 上一个 / 下一个 and a note when nothing is found. Enter finds the next,
// Shift+Enter the previous, Esc closes the bar.
#pragma once

#include <QToolBar>

class QLabel;
class QLineEdit;

class CFindBar : public QToolBar
{
    Q_OBJECT
public:
    explicit CFindBar(QWidget* pParent = nullptr);

    QString Text() const;
    // Shows the bar with its text selected, ready for typing.
    void Open();
    // Says that nothing holds the text (or clears the note).
    void SetNotFound(bool bNotFound);

    QLineEdit* m_edtFind = nullptr;
    QLabel* m_lblNote = nullptr;

signals:
    void findNext();
    void findPrevious();

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override;
};
