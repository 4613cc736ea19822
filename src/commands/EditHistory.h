// The history of the edits of a document: Qt's undo stack of edit commands,
// and the document's modified flag kept in step with it. The document is
// modified when an edit that counts as a change lies between the state last
// saved (or opened) and the state shown, so undoing back to the last save
// leaves no unsaved edits, and a save can still be undone.
#pragma once

#include <QObject>
#include <QUndoStack>

class CEditCommand;
class CStakoraDoc;

class CEditHistory : public QObject
{
    Q_OBJECT
public:
    // The history keeps this many edits; older ones are forgotten.
    static constexpr int UNDO_LIMIT = 100;

    explicit CEditHistory(CStakoraDoc& doc, QObject* pParent = nullptr);
    ~CEditHistory() override;

    QUndoStack& Stack() { return m_stack; }
    const QUndoStack& Stack() const { return m_stack; }
    // Does the edit and keeps it.
    void Push(CEditCommand* pCommand);
    void Undo() { m_stack.undo(); }
    void Redo() { m_stack.redo(); }
    // The points were saved: the state shown is the file's.
    void MarkSaved() { m_stack.setClean(); Update(); }
    // A new file was opened: nothing to undo.
    void Clear() { m_stack.clear(); Update(); }

    // Bytes the kept edits hold.
    qsizetype Cost() const;

private:
    void Update();

    CStakoraDoc& m_doc;
    QUndoStack m_stack;
};
