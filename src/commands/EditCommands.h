// The edits of the point list as undo commands: each calls an operation of
// the document to do and its reverse to undo, and keeps only what the edit
// changed (a row, its texts, an order of the points, or for a merge the
// state it replaced).
#pragma once

#include "files/StakoraDoc.h"

#include <QUndoCommand>

class CEditCommand : public QUndoCommand
{
public:
    CEditCommand(CStakoraDoc& doc, const QString& strText) : QUndoCommand(strText), m_doc(doc) {}
    // Whether the edit counts as an unsaved change (the column-click sorts
    // only show the points in another order).
    virtual bool Modifies() const { return true; }
    // Bytes the command keeps.
    virtual qsizetype Cost() const { return 0; }

protected:
    CStakoraDoc& m_doc;
};

// 上移 / 下移: a row changes place with its neighbour.
class CMoveRowCommand : public CEditCommand
{
public:
    CMoveRowCommand(CStakoraDoc& doc, int nFrom, int nTo);
    void redo() override;
    void undo() override;

private:
    int m_nFrom;
    int m_nTo;
};

// 删除: a row goes.
class CDeleteRowCommand : public CEditCommand
{
public:
    CDeleteRowCommand(CStakoraDoc& doc, int nRow);
    void redo() override;
    void undo() override;
    qsizetype Cost() const override;

private:
    int m_nRow;
    CRowSnapshot m_row;
};

// 插入: an empty row before a row.
class CInsertRowCommand : public CEditCommand
{
public:
    CInsertRowCommand(CStakoraDoc& doc, int nRow);
    void redo() override;
    void undo() override;

private:
    int m_nRow;
    bool m_bDone = false;
    CRowSnapshot m_row;
};

// 属性: the property dialog's texts written into a row.
class CSetRowCommand : public CEditCommand
{
public:
    CSetRowCommand(CStakoraDoc& doc, int nRow, const QString (&arrTexts)[LIST_COLUMN_COUNT], quint16 nMask);
    void redo() override;
    void undo() override;
    qsizetype Cost() const override;

private:
    int m_nRow;
    QString m_arrTexts[LIST_COLUMN_COUNT];
    quint16 m_nMask;
    CRowSnapshot m_before;
};

// 排序: the sort command. Its messages are reported the first time only.
class CSortCommand : public CEditCommand
{
public:
    explicit CSortCommand(CStakoraDoc& doc);
    void redo() override;
    void undo() override;
    qsizetype Cost() const override { return m_undo.Cost(); }

private:
    bool m_bDone = false;
    CReorderUndo m_undo;
};

// A click on the 点名, X, Y or H heading: sorts or reverses, with the
// document's toggle.
class CColumnSortCommand : public CEditCommand
{
public:
    CColumnSortCommand(CStakoraDoc& doc, int nColumn);
    void redo() override;
    void undo() override;
    bool Modifies() const override { return false; }
    qsizetype Cost() const override { return m_undo.Cost(); }

private:
    int m_nColumn;
    bool m_bDone = false;
    int m_bToggleBefore = 0;
    int m_bToggleAfter = 0;
    CReorderUndo m_undo;
};

// 导入合并: the merge is done (the file read) before the command is made;
// the command keeps the state before it and exchanges the two.
class CMergeCommand : public CEditCommand
{
public:
    CMergeCommand(CStakoraDoc& doc, const QString& strPath, CDocState&& before);
    void redo() override;
    void undo() override;
    qsizetype Cost() const override { return m_state.Cost(); }

private:
    bool m_bSkipRedo = true; // the first redo: the merge is done already
    CDocState m_state;
};
