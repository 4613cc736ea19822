/*
 * Builds a fixed toolbar, neither movable nor floatable, holding a label, the search box, 上一个/下一个
 * actions, a red note label and a close action. The two actions and the box's key filter both end
 * in the findNext/findPrevious signals, so the window handles a search from any of them the same
 * way. The window answers through SetNotFound. Any edit to the text clears the note again.
 */
#include "app/FindBar.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

CFindBar::CFindBar(QWidget* pParent)
    : QToolBar(tr("查找"), pParent)
{
    setObjectName(QStringLiteral("findbar"));
    setMovable(false);
    setFloatable(false);
    addWidget(new QLabel(tr(" 查找点名: "), this));
    m_edtFind = new QLineEdit(this);
    m_edtFind->setObjectName(QStringLiteral("findtext"));
    m_edtFind->setClearButtonEnabled(true);
    m_edtFind->setMinimumWidth(220);
    m_edtFind->setMaximumWidth(360);
    // Without this filter the box would handle Enter and Esc itself and eventFilter would never
    // see them.
    m_edtFind->installEventFilter(this);
    addWidget(m_edtFind);
    // addAction connects the action's trigger straight to the signal, so clicking emits
    // findPrevious just as Shift+Enter does.
    addAction(tr("上一个"), this, &CFindBar::findPrevious);
    addAction(tr("下一个"), this, &CFindBar::findNext);
    m_lblNote = new QLabel(this);
    m_lblNote->setStyleSheet(QStringLiteral("color: #b00000; padding-left: 8px;"));
    addWidget(m_lblNote);
    addAction(tr("关闭"), this, &QWidget::hide);
    connect(m_edtFind, &QLineEdit::textChanged, this, [this]() { SetNotFound(false); });
}

QString CFindBar::Text() const
{
    return m_edtFind->text();
}

void CFindBar::Open()
{
    show();
    m_edtFind->setFocus();
    m_edtFind->selectAll();
}

void CFindBar::SetNotFound(bool bNotFound)
{
    m_lblNote->setText(bNotFound ? tr("未找到") : QString());
}

bool CFindBar::eventFilter(QObject* pObject, QEvent* pEvent)
{
    // Esc in the box closes the bar; it is not the window's exit key here.
    if (pObject == m_edtFind && pEvent->type() == QEvent::ShortcutOverride
        && static_cast<QKeyEvent*>(pEvent)->key() == Qt::Key_Escape) {
        pEvent->accept();
        return true;
    }
    if (pObject == m_edtFind && pEvent->type() == QEvent::KeyPress) {
        const auto* pKey = static_cast<QKeyEvent*>(pEvent);
        if (pKey->key() == Qt::Key_Return || pKey->key() == Qt::Key_Enter) {
            if (pKey->modifiers() & Qt::ShiftModifier)
                emit findPrevious();
            else
                emit findNext();
            // Returning true stops the line edit from also handling Enter.
            return true;
        }
        if (pKey->key() == Qt::Key_Escape) {
            hide();
            return true;
        }
    }
    return QToolBar::eventFilter(pObject, pEvent);
}
