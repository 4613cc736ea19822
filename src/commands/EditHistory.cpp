/*
 * Wraps a QUndoStack so that every index or clean change recomputes the document's modified flag,
 * and sums the bytes its commands keep.
 */
#include "commands/EditHistory.h"

#include "commands/EditCommands.h"
#include "files/StakoraDoc.h"

CEditHistory::CEditHistory(CStakoraDoc& doc, QObject* pParent)
    : QObject(pParent), m_doc(doc)
{
    // Qt applies an undo limit only while the stack is empty, which it is here.
    m_stack.setUndoLimit(UNDO_LIMIT);
    connect(&m_stack, &QUndoStack::indexChanged, this, [this](int) { Update(); });
    connect(&m_stack, &QUndoStack::cleanChanged, this, [this](bool) { Update(); });
}

CEditHistory::~CEditHistory()
{
    // The stack empties itself as it goes: nothing is to follow it then.
    m_stack.disconnect(this);
}

void CEditHistory::Push(CEditCommand* pCommand)
{
    m_stack.push(pCommand);
    Update();
}

void CEditHistory::Update()
{
    const int nClean = m_stack.cleanIndex();
    const int nNow = m_stack.index();
    // Walks the commands between the clean index and the current one, in either direction, and
    // stops at the first that Modifies, so column sorts alone leave the document unmodified. For
    // example, with clean 3 and index 5, commands 3 and 4 are checked.
    bool bModified = nClean < 0; // the saved state is no longer in the history
    for (int i = qMin(nClean, nNow); !bModified && i >= 0 && i < qMax(nClean, nNow); ++i)
        if (const auto* pCommand = dynamic_cast<const CEditCommand*>(m_stack.command(i)))
            bModified = pCommand->Modifies();
    m_doc.SetModified(bModified);
}

qsizetype CEditHistory::Cost() const
{
    qsizetype n = 0;
    for (int i = 0; i < m_stack.count(); ++i)
        if (const auto* pCommand = dynamic_cast<const CEditCommand*>(m_stack.command(i)))
            n += pCommand->Cost();
    return n;
}
